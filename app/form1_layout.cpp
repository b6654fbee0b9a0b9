// The sale screen as designed: the key pages on the left, the sale grid, the
// entry box and the function keys on the right. Places and sizes in twips.
#include "app/form1.h"
#include "app/form1_layout.h"

using form1_layout::PlaceColouredKey;
using form1_layout::PlaceKey;
using form1_layout::UseFont;

namespace {

constexpr int kKeySize = 975;  // the square keys on the right
constexpr int kPitch = 960;    // keys overlap their neighbours by one line
constexpr int kBottomRow = 9600;
constexpr forms::Color kLightYellow = 0x80FFFF;

}  // namespace

void Form1::SetDesignValues() {
  SetTag(kVersionTag);
  SetKeyPreview(true);
  SetWindowState(forms::vbMaximized);
  Move(0, 0, kDesignWidth, kDesignHeight);
  LayOutProductKeys();
  LayOutPageKeys();
  LayOutSaleArea();
  LayOutRightKeys();
  LayOutKeypad();
  LayOutTenderKeys();
  LayOutSelectOption();
  LayOutKeyboard();
  LayOutSearch();
  LayOutFoodPreparation();
  LayOutFunctionKeys();
  List2.SetVisible(false);
  Timer1.SetInterval(5000);
}

// Forty product keys in four columns of ten, a fifth column for the tab
// keys, the group-search keys over the product keys and two columns of
// group keys.
void Form1::LayOutProductKeys() {
  constexpr int kColumns[] = {0, 1560, 3120, 4680};
  for (int k = 0; k < 40; ++k) {
    const int left = kColumns[k / 10];
    const int top = (k % 10) * kPitch;
    PlaceColouredKey(Command1[k], "", left, top, 1575, kKeySize, forms::vbButtonFace, 9.75f);
    PlaceColouredKey(Command35[k], "", left, top, 1575, kKeySize, forms::vbButtonFace, 9.75f);
    Command35[k].SetVisible(false);
  }
  for (int k = 40; k < 50; ++k) {
    PlaceColouredKey(Command1[k], "", 6240, (k - 40) * kPitch, 1695, kKeySize, forms::vbButtonFace, 9.75f);
    Command1[k].SetVisible(false);
  }
  for (int k = 0; k < 20; ++k) {
    PlaceColouredKey(Command32[k], "", k < 10 ? 6240 : 7320, (k % 10) * kPitch, 1095, kKeySize,
                     forms::vbButtonFace, 10);
  }
}

// The bottom row: page keys, the back-office menus and the tab keys.
void Form1::LayOutPageKeys() {
  PlaceKey(Command5, "HOME", 0, kBottomRow, 1575, kKeySize);
  PlaceKey(Command15, " PG UP", 1560, kBottomRow, 855, kKeySize, 9.75f);
  PlaceKey(Command16, "PG DN", 2400, kBottomRow, 855, kKeySize, 9.75f);
  PlaceKey(Command7, "REPORTS", 3240, kBottomRow, 1455, kKeySize);
  PlaceKey(Command13, "SETTINGS", 4680, kBottomRow, 1575, kKeySize);
  PlaceKey(Command33, " PG  UP", 6240, kBottomRow, 1095, kKeySize, 9.75f);
  PlaceKey(Command34, "   PG   Dn", 7320, kBottomRow, 1095, kKeySize, 9.75f);
  PlaceKey(Command14, "OPEN TAB", 8400, kBottomRow, 1455, kKeySize);
  PlaceKey(Command27, "SAVE TAB", 9840, kBottomRow, 1335, kKeySize);
  PlaceKey(Command11, "TAB PRINT ", 11160, kBottomRow, 1095, kKeySize, 9.75f);
}

// The sale grid, the entry box over the password box, and the amount
// display that covers the grid after a tender.
void Form1::LayOutSaleArea() {
  grid.Move(8400, 0, 6855, 3375);
  grid.SetFixedCols(0);

  info.Move(8400, 3360, 6855, 495);
  UseFont(info, 13.5f, "MS Sans Serif");
  info.SetBackColor(kLightYellow);

  Text2.Move(12600, 3360, 2655, 495);
  UseFont(Text2, 13.5f, "MS Sans Serif");
  Text2.SetPasswordChar("*");
  Text2.SetVisible(false);

  PlaceKey(Command22, "", 8400, 0, 6855, 975, 24);
  PlaceKey(Command21, "", 8400, 960, 6855, 2415, 57.75f);
  Command22.SetVisible(false);
  Command21.SetVisible(false);
}

// The note keys, the modifier keys and the sale control keys.
void Form1::LayOutRightKeys() {
  const char* notes[] = {"R10", "R20", "R50", "R100", "R200"};
  for (int i = 0; i < 5; ++i) {
    PlaceColouredKey(Command17[i], notes[i], 8400 + i * kPitch, 3840, kKeySize, kKeySize, forms::vbButtonFace);
    PlaceColouredKey(Command12[i], "Modifier" + std::to_string(i + 1), 8400, 4800 + i * kPitch, kKeySize,
                     kKeySize, forms::RGB(255, 192, 192), 9.75f);
  }
  PlaceKey(Command3, "CLEAR", 9360, 4800, kKeySize, kKeySize);
  PlaceKey(Command4, "X", 10320, 4800, kKeySize, kKeySize, 18);
  PlaceKey(Correction, "CORR", 11280, 4800, kKeySize, kKeySize);
  PlaceKey(Command6, "VOID", 12240, 5760, kKeySize, kKeySize);
  PlaceKey(Refund1, "REFUND", 13200, 5760, kKeySize, kKeySize);

  PlaceKey(Command8, "PLU", 12240, 4800, kKeySize, kKeySize);
  PlaceKey(Command19, "PLU SEARCH", 13200, 4800, kKeySize, kKeySize, 9.75f);
  PlaceKey(Command24, "TEXT", 12240, 6720, kKeySize, kKeySize);
  PlaceKey(Command20, "PRICE SHIFT ", 13200, 6720, kKeySize, kKeySize, 9.75f);
  Command20.SetTag("0");
  PlaceKey(buffprint, "BUFFER PRINT", 12240, 7680, kKeySize, kKeySize, 9.75f);
  PlaceKey(Command18, "FUNCTION", 13200, 7680, kKeySize, kKeySize, 9.75f);

  PlaceKey(Command23, "  CLERK   ID", 14160, 3840, 1095, kKeySize);
  PlaceKey(CancelSale, "Cancel Sale", 14160, 4800, 1095, kKeySize, 9.75f);
  PlaceKey(PO, "PO", 14160, 5760, 1095, kKeySize);
  PlaceKey(Command25, "PRICE O/R", 14160, 6720, 1095, kKeySize, 9.75f);
  PlaceKey(Command9, " NO  SALE", 14160, 7680, 1095, kKeySize);
  PlaceKey(Command10, "SUB TOTAL", 14160, 8640, 1095, kKeySize, 9.75f);
}

// 7 8 9 / 4 5 6 / 1 2 3 / 0 . 00. The point key was a picture; without one
// its caption shows the point.
void Form1::LayOutKeypad() {
  for (int digit = 1; digit <= 9; ++digit) {
    const int column = (digit - 1) % 3;
    const int row = 2 - (digit - 1) / 3;
    PlaceKey(Command2[digit], std::to_string(digit), 9360 + column * kPitch, 5760 + row * kPitch, kKeySize,
             kKeySize, 18);
  }
  PlaceKey(Command2[0], "0", 9360, 8640, kKeySize, kKeySize, 18);
  PlaceKey(Command2[11], ".", 10320, 8640, kKeySize, kKeySize, 18);
  PlaceKey(Command2[10], "00", 11280, 8640, kKeySize, kKeySize, 18);
}

void Form1::LayOutTenderKeys() {
  PlaceKey(EFT, "EFT", 12240, 8640, kKeySize, kKeySize);
  PlaceKey(CreditCard, "CREDIT CARD", 13200, 8640, kKeySize, kKeySize, 9.75f);
  PlaceKey(Voucher, "VOUCHER", 12240, kBottomRow, kKeySize, kKeySize, 9.75f);
  PlaceKey(tip, "TIP", 13200, kBottomRow, kKeySize, kKeySize);
  PlaceKey(Cash, "CASH", 14160, kBottomRow, 1095, kKeySize, 14.25f);
}
