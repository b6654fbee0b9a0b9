/*
 * Lays out a hidden FILE TRANSFER frame with eight label lines spaced evenly inside it.
 */
#include "backoffice/transfer_frame.h"

namespace {

constexpr int kLines = 8;
constexpr int kMargin = 240;
constexpr int kLineHeight = 450;

}  // namespace

void LayOutTransferFrame(forms::Frame& frame, forms::ControlArray<forms::Label>& lines, int left, int top, int width,
                         int height) {
  frame.SetCaption("FILE TRANSFER");
  frame.Move(left, top, width, height);
  frame.SetVisible(false);
  // For example, a height of 4200 gives (4200 - 360 - 240) / 8 = 450 between lines.
  const int step = (height - 360 - kMargin) / kLines;
  for (int line = 0; line < kLines; ++line) {
    lines(line).SetContainer(frame);
    lines(line).Move(kMargin, 360 + line * step, width - 2 * kMargin, kLineHeight);
  }
}
