// The EXIT sends of the clerk and food-preparation editors.
#include "backoffice/clerk_setup.h"
#include "backoffice/food_prep.h"

// The staged files leave with the exchange's next pass.
void CLERK::SendStagedClerks() { clerk_change = false; }

void food_prep::SendStagedPrepSets() { prep_change = false; }
