// The two prompts that guard the destructive data utilities and the imports.
// Each caller decides the order it asks them in and what a refusal shows.
#pragma once

#include <string_view>

#include "app/till.h"
#include "platform/forms/form.h"

// Yes/No under the title "Confirm", No the default key (Enter answers No).
// True for Yes.
bool AskConfirmation(forms::Form& form, std::string_view question);

// Asks for the administrator code (SITE.INI UTILITIES_CODE) in a masked box
// that starts with "0". True only for the code exactly as set: no blank is
// trimmed, no number is read, so " 5027" and "05027" are refused; Cancel is
// refused too. Shows nothing on a refusal.
bool AskAdministratorCode(forms::Form& form, const Till& till);
