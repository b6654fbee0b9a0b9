// The till's intake of the files in its IN folder. Until it is built the
// exchange step of tills 2 to 9 only keeps the exchange timer running.
#include "app/form1.h"

void Form1::RunSlaveIntake() { Timer1.SetEnabled(true); }
