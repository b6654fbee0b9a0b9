// The cash declaration as designed: a row per denomination with its count
// and value, the three totals below, EXIT at the bottom right. Twips.
#include <array>

#include "backoffice/cash_declare.h"

namespace {

// Indexed by row in the same order as kFaceValues in cash_declare.cpp, so caption i labels face
// value i.
constexpr std::array<const char*, Cash_Declare::kDenominations> kCaptions = {
    "1c", "2c", "5c", "10c", "20c", "50c", "R1", "R2", "R5", "R10", "R20", "R50", "R100", "R200"};

void PlaceHeading(forms::Label& label, const char* caption, int left) {
  label.SetCaption(caption);
  label.Move(left, 120, 2055, 375);
  label.SetFontSize(12);
  label.SetFontBold(true);
}

// Each box starts at "0", so a row never confirmed adds zero to the totals.
void PlaceBox(forms::TextBox& box, int left, int top, int width, int height) {
  box.Move(left, top, width, height);
  box.SetAlignment(forms::vbCenter);
  box.SetText("0");
}

// The caption column at 1800 and the box column at 6240 are fixed, so only the top differs among
// the three totals.
void PlaceTotal(forms::Label& label, const char* caption, forms::TextBox& box, int top) {
  label.SetCaption(caption);
  label.Move(1800, top, 3135, 375);
  label.SetFontSize(12);
  label.SetFontBold(true);
  PlaceBox(box, 6240, top, 2535, 405);
  box.SetFontSize(12);
  box.SetFontBold(true);
}

}  // namespace

void Cash_Declare::SetDesignValues() {
  SetCaption("CASH DECLARATION");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  PlaceHeading(Label1, "CURRENCY", 1080);
  PlaceHeading(Label2, "QUANTITY", 3960);
  PlaceHeading(Label3, "TOTAL", 6480);
  for (int row = 0; row < kDenominations; ++row) {
    // Rows sit 480 twips apart from 960: row 13 tops at 960 + 480 × 13 = 7200 and ends at 7605,
    // before the CASH total at 7920.
    const int top = 960 + 480 * row;
    Label4(row).SetCaption(kCaptions[static_cast<std::size_t>(row)]);
    Label4(row).Move(1080, top, 1335, 375);
    Label4(row).SetFontSize(12);
    Label4(row).SetFontBold(true);
    PlaceBox(Text1(row), 4200, top, 855, 375);
    PlaceBox(Text2(row), 6600, top, 1815, 405);
    Text2(row).SetFontSize(9.75f);
    Text2(row).SetFontBold(true);
  }
  // Text2(14), the box past the last denomination row, holds the cash total that AddUpCash fills.
  PlaceTotal(Label5, "CASH", Text2(kDenominations), 7920);
  PlaceTotal(Label6, "CREDIT CARDS", Text3, 8400);
  PlaceTotal(Label7, "VOUCHERS", Text4, 8880);

  Command1.SetCaption("EXIT");
  // EXIT stands right of the value column, which ends at 6600 + 1815 = 8415, with its top level
  // with row 6 (960 + 480 × 6 = 3840).
  Command1.Move(8880, 3840, 2415, 855);
  Command1.SetFontSize(18);
  Command1.SetFontBold(true);
}
