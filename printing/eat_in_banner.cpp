/*
 * Prints the banner centred by character count, with a font size and offset for each layout.
 */
#include "printing/eat_in_banner.h"

#include "platform/print/utf8_text.h"

void PrintEatInBanner(print::Printer& printer, PrinterMode mode, const std::string& caption) {
  printer.SetFontSize(mode == PrinterMode::narrow_58mm ? 11 : 14);
  const double step = mode == PrinterMode::generic_text ? 300 : 100;
  const double offset = mode == PrinterMode::narrow_58mm ? 0 : 300;
  const double length = static_cast<double>(print::Utf8Length(caption));
  // Centres over 20 characters, counting the caption only: "EAT IN" (6 characters) on 80 mm gives
  // 100 x 14 / 2 + 300 = 1000.
  printer.SetCurrentX(step * (20 - length) / 2 + offset);
  printer.Print("* * " + caption + " * * ");
  printer.Print(std::string(22, ' '));
}
