#pragma once

// Everything a form's code needs: the application, forms, every control,
// control arrays, the VB constants and the simulated user input.
#include "platform/forms/application.h"
#include "platform/forms/check_box.h"
#include "platform/forms/color.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/errors.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/keys.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
