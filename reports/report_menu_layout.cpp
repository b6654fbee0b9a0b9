// The report menu as designed: four columns of five keys, light blue, with a
// line dividing the left half. Places and sizes in twips.
#include <array>

#include "platform/forms/color.h"
#include "reports/report_menu.h"

namespace {

// Left edges of the columns and tops of the rows. Steps of 2040 and 1200 against a 2055 by 1215
// key make neighbours overlap by 15 twips: column 0 ends at 600 + 2055 = 2655, past column 1's
// 2640.
constexpr std::array kColumns = {600, 2640, 4680, 6720};
constexpr std::array kRows = {360, 1560, 2760, 3960, 5160};
constexpr int kKeyWidth = 2055;
constexpr int kKeyHeight = 1215;
constexpr forms::Color kLightBlue = 0xFFC0C0;

// Every key gets the same size, graphical style, colour and bold 12-point font. Column must be 0
// to 3 and row 0 to 4, the indices of kColumns and kRows.
void PlaceKey(forms::CommandButton& key, std::string caption, int column, int row) {
  key.SetCaption(std::move(caption));
  key.Move(kColumns[static_cast<std::size_t>(column)], kRows[static_cast<std::size_t>(row)], kKeyWidth,
           kKeyHeight);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(kLightBlue);
  key.SetFontName("MS Sans Serif");
  key.SetFontSize(12);
  key.SetFontBold(true);
}

}  // namespace

void Reports::SetDesignValues() {
  SetCaption("REPORTS");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  PlaceKey(XPLU, "X PLU", 0, 0);
  PlaceKey(ZPLU, "Z PLU", 1, 0);
  PlaceKey(Command2, "PAID OUT REPORT", 2, 0);
  // Keys with an empty caption take their cells like the rest and show as blank keys.
  PlaceKey(find_rcpt, "", 3, 0);
  PlaceKey(XFIN, "X FINANCIAL", 0, 1);
  PlaceKey(ZFIN, "Z FINANCIAL", 1, 1);
  PlaceKey(Stock, "STOCK", 2, 1);
  PlaceKey(Command7, "", 3, 1);
  PlaceKey(X2PLU, "X2 PLU", 0, 2);
  PlaceKey(Z2plu, "Z2 PLU", 1, 2);
  PlaceKey(Command1, "TAB BALANCES", 2, 2);
  PlaceKey(Command8, "", 3, 2);
  PlaceKey(x2FIN, "X2 FINANCIAL", 0, 3);
  PlaceKey(z2financial, "Z2 FINANCIAL", 1, 3);
  PlaceKey(Command3, "PLU DUMP", 2, 3);
  PlaceKey(Command9, "", 3, 3);
  PlaceKey(Command4, "JNL VIEW", 0, 4);
  PlaceKey(jnl, "", 1, 4);
  PlaceKey(Command10, "", 2, 4);
  PlaceKey(Command5, "EXIT", 3, 4);
  // EXIT's font is set after PlaceKey, which would otherwise overwrite it with the shared MS Sans
  // Serif 12.
  Command5.SetFontName("Arial");
  Command5.SetFontSize(14.25f);

  // A vertical line at x 4680 from y 360 to 6360.
  Line1.Move(4680, 360, 15, 6000);
  // The 15-twip-wide label shows as the line once black; its x 4680 is also the third column's
  // left edge.
  Line1.SetBackColor(forms::vbBlack);
}
