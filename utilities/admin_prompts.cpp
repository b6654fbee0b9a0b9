/*
 * Two guard prompts: a Yes/No confirmation defaulting to No, and a masked code box whose text
 * BuiltInCodeMatches checks against the site's utilities code.
 */
#include "utilities/admin_prompts.h"

#include <string>

#include "common/built_in_codes.h"

bool AskConfirmation(forms::Form& form, std::string_view question) {
  return form.MsgBox(question, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, "Confirm") ==
         forms::vbYes;
}

bool AskAdministratorCode(forms::Form& form, const Till& till) {
  const std::string typed = form.MaskedInputBox("Enter Password", "Password Required", "0");
  return BuiltInCodeMatches(UtilitiesCode(till.site), typed);
}
