/*
 * The selection runs after DoEvents, so the focus has already moved.
 */
#include "backoffice/field_entry.h"

void SelectFocusedBox(forms::Form& form) {
  form.DoEvents();
  form.SendKeys("{Home}+{End}");
}

void MoveOnAndSelect(forms::Form& form) {
  form.SendKeys("{Tab}");
  SelectFocusedBox(form);
}
