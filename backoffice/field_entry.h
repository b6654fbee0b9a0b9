// Field entry on the back-office forms: an entry box acts on Enter alone.
// After the box has normalised its text, the focus moves on as with Tab,
// pending events run, and the whole text of the box now focused is selected.
#pragma once

#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

inline constexpr int kEnterKey = 13;

// Pending events run, then the focused box's whole text is selected.
void SelectFocusedBox(forms::Form& form);

// Tab to the next control, then SelectFocusedBox.
void MoveOnAndSelect(forms::Form& form);
