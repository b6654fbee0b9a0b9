// The "FILE TRANSFER" frame of the editors that send staged files: hidden
// until a send, with its eight status lines (line k-1 for POS k) top down.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/label.h"

void LayOutTransferFrame(forms::Frame& frame, forms::ControlArray<forms::Label>& lines, int left, int top, int width,
                         int height);
