// The product editor as designed: the product's boxes in the left column,
// its switches and kitchen printer in the middle, its key and cooking
// instructions on the right, breakdown, links and labels below, the keys
// along the bottom. Places and sizes in twips.
#include <array>
#include <initializer_list>

#include "catalogue/plu_form.h"

namespace {

// Captions start here and boxes at kBoxLeft, which leaves 2460 twips for the 2400-wide captions.
constexpr int kLabelLeft = 240;
constexpr int kBoxLeft = 2700;
constexpr int kRowTop = 240;
// With boxes 405 high, each 600-twip row leaves 195 twips between boxes.
constexpr int kRowStep = 600;
constexpr int kBoxHeight = 405;
constexpr forms::Color kStockYellow = 0x80FFFF;

// Row 0 starts at 240, and row 4 at 240 + 4 × 600 = 2640; the captions, boxes and side labels of a
// row all take their top from here, so they line up.
int RowTop(int row) { return kRowTop + row * kRowStep; }

// The caption sits 60 twips below the row top and is 300 high, so it ends at 360, inside the
// 405-high box beside it.
void PlaceCaption(forms::Label& label, std::string caption, int left, int top, int width) {
  label.SetCaption(std::move(caption));
  label.Move(left, top + 60, width, 300);
}

// Every key placed here gets the graphical style and a bold caption; the back colours later set on
// BUTTON_COL and the bottom keys go onto keys styled this way.
void PlaceKey(forms::CommandButton& key, std::string caption, int left, int top, int width, int height) {
  key.SetCaption(std::move(caption));
  key.Move(left, top, width, height);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetFontBold(true);
}

void PlaceCheck(forms::CheckBox& box, std::string caption, int left, int top, int width) {
  box.SetCaption(std::move(caption));
  box.Move(left, top, width, 375);
}

void PlaceOption(forms::OptionButton& option, std::string caption, int left, int top, int width) {
  option.SetCaption(std::move(caption));
  option.Move(left, top, width, 330);
}

// Each Contain call below comes before the moves of its controls, which then take small offsets
// such as 120 that place them inside the frame.
void Contain(forms::Control& frame, std::initializer_list<forms::Control*> controls) {
  for (forms::Control* control : controls) control->SetContainer(frame);
}

}  // namespace

// The form has no control box, opens maximized and gets the design size before its controls are
// placed: the left column, then the middle and right columns, then the lower frames, then the
// bottom keys and hidden overlays.
void PLU::SetDesignValues() {
  SetCaption("PLU MAINTENANCE");
  SetControlBox(false);
  SetWindowState(forms::vbMaximized);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);
  PlaceFieldBoxes();
  PlaceSwitches();
  PlaceLinkFrames();
  PlaceKeysAndFrames();
}

void PLU::PlaceFieldBoxes() {
  struct Row {
    forms::Label* label;
    const char* caption;
    forms::TextBox* box;
    int width;
  };
  const std::array rows = {
      Row{&Label1, "PLU NUMBER", &Text1, 2400},      Row{&Label2, "PLU NAME", &Text2, 4200},
      Row{&Label5, "COST PRICE (EXCL VAT)", &Text4, 1500}, Row{&Label6, "PRICE 1", &Text5, 1500},
      Row{&Label7, "PRICE2", &Text6, 1500},          Row{&Label8, "STOCK LINK", &stklink, 2400},
      Row{&Label9, "QTY TO DEDUCT", &subtract, 1500}, Row{&Label10, "Stock Adjustment", &Text3, 900},
      Row{&Label13, "STOCK RATIO", &Text17, 600},
  };
  // Maps each table row to its grid row and skips rows 2 and 3, which the group combos take below;
  // rows[2], the cost, goes to row 4 at top 2640.
  const std::array places = {0, 1, 4, 5, 6, 7, 8, 9, 10};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PlaceCaption(*rows[i].label, rows[i].caption, kLabelLeft, RowTop(places[i]), 2400);
    rows[i].box->Move(kBoxLeft, RowTop(places[i]), rows[i].width, kBoxHeight);
  }
  // Fourteen characters fit the 14 digits that ProductNumberOf accepts.
  Text1.SetMaxLength(14);
  Text2.SetMaxLength(30);
  PlaceCaption(Label3, "MAIN GROUP", kLabelLeft, RowTop(2), 2400);
  Combo1.Move(kBoxLeft, RowTop(2), 3000, kBoxHeight);
  // GroupsValid refuses a save whose text matches no list entry, so a prompt left here is refused
  // unless the list holds that exact text.
  Combo1.SetText("Select Main Group");
  PlaceCaption(Label4, "SUB GROUP", kLabelLeft, RowTop(3), 2400);
  Combo7.Move(kBoxLeft, RowTop(3), 3000, kBoxHeight);
  Combo7.SetText("Select Sub Group");
  // The markup boxes sit beside PRICE 1 and PRICE2 (rows 5 and 6), locked and out of the tab
  // order.
  for (auto [label, markup, row] : {std::tuple{&gp_1, &GP1, 5}, std::tuple{&gp_2, &GP2, 6}}) {
    PlaceCaption(*label, "MU%", 4400, RowTop(row), 600);
    markup->Move(5000, RowTop(row), 1300, kBoxHeight);
    markup->SetLocked(true);
    markup->SetTabStop(false);
  }
  subtract.SetText("1");
  // Row 9 holds the adjustment as Text3 units plus Text7 sub units, and row 10 the ratio Text17
  // unit = Text18 sub units; with 2 units, 5 sub units and a ratio of 12, WriteStockOnHand adds 2
  // × 12 + 5 = 29.
  PlaceCaption(Label11, "Units", 3650, RowTop(9), 700);
  Text7.Move(4400, RowTop(9), 900, kBoxHeight);
  PlaceCaption(Label12, "Sub Units", 5350, RowTop(9), 1200);
  PlaceCaption(Label14, "Unit  =", 3350, RowTop(10), 800);
  Text18.Move(4200, RowTop(10), 600, kBoxHeight);
  PlaceCaption(Label15, "Sub Units", 4850, RowTop(10), 1200);
  for (forms::TextBox* box : {&Text3, &Text7, &Text17, &Text18}) box->SetBackColor(kStockYellow);
  // These starting values are ones NumbersValid accepts: nothing to add, and a ratio of 1 to 1.
  Text3.SetText("0");
  Text7.SetText("0");
  Text17.SetText("1");
  Text18.SetText("1");
  // WriteStockOnHand sets Label36 to the stored stock, and WriteProductFields changes Label25 to
  // "Sub Units" when the ratio is above 1.
  PlaceCaption(Label16, "STOCK ON HAND", kLabelLeft, RowTop(11), 2400);
  Label36.Move(kBoxLeft, RowTop(11) + 60, 1500, 300);
  Label25.Move(4300, RowTop(11) + 60, 1200, 300);
  Label25.SetCaption("Units");
}

void PLU::PlaceSwitches() {
  constexpr int left = 7000;
  // The switches stand 420 twips apart, from 240 to 2340.
  PlaceCheck(PRESET, "PRESET ITEM", left, 240, 3400);
  PlaceCheck(VAT, "VAT", left, 660, 3400);
  PlaceCheck(stkchkbox, "STOCK ITEM", left, 1080, 3400);
  PlaceCheck(reference, "Prompt for REF", left, 1500, 3400);
  PlaceCheck(Scale_used, "Use Scale", left, 1920, 3400);
  PlaceCheck(scale_check, "PRICE by WEIGHT/ LENGTH", left, 2340, 3400);
  Text14.Move(left, 2760, 900, kBoxHeight);
  Text14.SetText("kg");
  PlaceCaption(Label17, "Units", left + 1000, 2760, 800);

  Frame4.SetCaption("Barcode Type");
  Frame4.Move(left, 3240, 3500, 1150);
  Contain(Frame4, {&Label20, &Price_option, &Weight_option});
  PlaceCaption(Label20, "Embedded Code", 120, 240, 3000);
  PlaceOption(Price_option, "Price", 120, 640, 1500);
  PlaceOption(Weight_option, "Weight", 1700, 640, 1500);

  Frame1.SetCaption("Kitchen Printer ");
  Frame1.Move(left, 4500, 3500, 1800);
  Contain(Frame1, {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6});
  const std::array options = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6};
  const std::array captions = {"NONE", "KP1", "KP2", "KP3", "KP4", "KP5"};
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The first three options form a column at 120 and the last three a column at 1800; Option5 (i
    // = 4) goes to 1800, 300 + 1 × 450 = 750.
    PlaceOption(*options[i], captions[i], i < 3 ? 120 : 1800, 300 + static_cast<int>(i % 3) * 450, 1500);
  }

  PlaceCaption(Label19, "IMAGE FILE", 11000, 240, 3000);
  Combo2.Move(11000, 600, 4000, kBoxHeight);
  Combo2.SetSorted(true);
  Combo2.SetText("NONE");
  // A save stores this back colour as the product's button colour, or Null when it equals the
  // plain button face.
  PlaceKey(BUTTON_COL, " BUTTON COLOUR", 11000, 1080, 4000, 1800);
  BUTTON_COL.SetBackColor(0xC0C0FF);
  PlaceCaption(Label18, "SELECT COOKING INSTRUCTION", 11000, 3100, 4000);
  const std::array preps = {&Combo3, &Combo4, &Combo5, &Combo6};
  for (std::size_t i = 0; i < preps.size(); ++i) {
    // The four cooking-instruction combos stand 450 apart, from 3450 to 4800. PrepSet saves text
    // that matches no entry, such as NONE when the list lacks it, as entry 0.
    preps[i]->Move(11000, 3450 + static_cast<int>(i) * 450, 4000, kBoxHeight);
    preps[i]->SetText("NONE");
  }
}

void PLU::PlaceLinkFrames() {
  // Check1 has no caption of its own; Label21 beside it names it.
  PlaceCheck(Check1, "", kLabelLeft, 7500, 300);
  PlaceCaption(Label21, "Enable PLU Report Breakdown", kLabelLeft + 360, 7440, 4000);
  Frame2.SetCaption("PLU Report Breakdown");
  Frame2.Move(kLabelLeft, 7900, 5000, 2500);
  Frame2.SetVisible(false);
  Contain(Frame2, {&Label22, &Label23, &Text9, &Text10, &Text11, &Text12, &Text13, &unit1, &unit2, &unit3, &unit4,
                   &unit5, &Label24});
  PlaceCaption(Label22, "Description", 120, 180, 2000);
  PlaceCaption(Label23, "Sub Unit", 3000, 180, 1000);
  const std::array names = {&Text9, &Text10, &Text11, &Text12, &Text13};
  const std::array units = {&unit1, &unit2, &unit3, &unit4, &unit5};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The five breakdown rows run from 540 to 540 + 4 × 360 = 1980, inside the 2500-high frame.
    const int top = 540 + static_cast<int>(i) * 360;
    names[i]->Move(120, top, 2700, 330);
    units[i]->Move(3000, top, 900, 330);
    units[i]->SetText("0");
  }
  Label24.SetCaption("sub units to be from lowest to highest");
  Label24.Move(4000, 540, 900, 1700);

  PlaceCheck(Check2, "This is a Combo / Production  PLU", 5500, 7440, 4400);
  PlaceOption(Option7, "", 5500, 7850, 300);
  PlaceCaption(Label44, "Combo PLU", 5800, 7790, 1700);
  PlaceOption(Option8, "", 7600, 7850, 300);
  PlaceCaption(Label46, "Production Item", 7900, 7790, 2000);
  // These four controls, which LinkKindControls also lists, start hidden, as do Frame2 and Frame3.
  for (forms::Control* control : {static_cast<forms::Control*>(&Option7), static_cast<forms::Control*>(&Option8),
                                  static_cast<forms::Control*>(&Label44), static_cast<forms::Control*>(&Label46)}) {
    control->SetVisible(false);
  }
  Frame3.SetCaption("Enter PLU numbers linked to this item together with the quantities to deduct");
  Frame3.Move(5500, 8200, 5200, 2200);
  Frame3.SetVisible(false);
  const std::array links = {&combo_plu1, &combo_plu2, &combo_plu3, &combo_plu4, &combo_plu5, &combo_plu6};
  const std::array quantities = {&combo_qty1, &combo_qty2, &combo_qty3, &combo_qty4, &combo_qty5, &combo_qty6};
  for (int k = 1; k <= 6; ++k) {
    // Links 1 to 3 go in the left column and 4 to 6 at 2640; link 5 sits at 2640, 600 + 1 × 450 =
    // 1050.
    const int left = k <= 3 ? 120 : 2640;
    const int top = 600 + ((k - 1) % 3) * 450;
    forms::TextBox& link = *links[static_cast<std::size_t>(k - 1)];
    forms::TextBox& quantity = *quantities[static_cast<std::size_t>(k - 1)];
    Contain(Frame3, {&link, &minus_label(k), &quantity});
    link.Move(left, top, 1100, 330);
    // The caption is placed 60 above the row, and PlaceCaption adds 60 back, so "minus" lines up
    // with its boxes.
    PlaceCaption(minus_label(k), "minus", left + 1150, top - 60, 650);
    quantity.Move(left + 1800, top, 700, 330);
    quantity.SetText("0");
  }

  Frame7.SetCaption("Print Barcode Label");
  Frame7.Move(10900, 7440, 4200, 2900);
  Contain(Frame7, {&Option9, &Option10, &Check3, &Label26, &Text15, &Command3});
  PlaceOption(Option9, "Barcode Label", 120, 300, 2600);
  PlaceOption(Option10, "Shelf Edge Label", 120, 650, 2600);
  PlaceCheck(Check3, "( rotate label 180 )", 120, 1000, 3000);
  PlaceCaption(Label26, "Quantity", 120, 1400, 1100);
  Text15.Move(1300, 1400, 800, 375);
  Text15.SetText("1");
  PlaceKey(Command3, "Print Label", 120, 1950, 2400, 750);
}

void PLU::PlaceKeysAndFrames() {
  const std::array keys = {&NEW_ITEM, &PREVIOUS, &NEXT, &DELETE, &SAVE, &Command2, &Command1};
  const std::array captions = {"ADD NEW PLU", "PREVIOUS", "NEXT", "DELETE", "SAVE", "PLU SEARCH", "EXIT"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Seven keys 2000 wide, 2150 apart: the last, EXIT, starts at 240 + 6 × 2150 = 13140.
    PlaceKey(*keys[i], captions[i], 240 + static_cast<int>(i) * 2150, 10560, 2000, 800);
    keys[i]->SetBackColor(0xFFC0C0);
  }

  Frame5.SetCaption("PLU SEARCH.....Press ESC to exit this screen");
  Frame5.Move(2000, 600, 11400, 9600);
  // The search overlay starts hidden, and SAVE_Click hides it again.
  Frame5.SetVisible(false);
  Contain(Frame5, {&Textbox1, &Listbox1});
  Textbox1.Move(240, 360, 10900, 450);
  Listbox1.Move(240, 960, 10900, 8400);
  Listbox1.SetSorted(true);

  Frame6.SetCaption("FILE TRANSFER");
  Frame6.Move(3000, 1800, 9000, 5000);
  Frame6.SetVisible(false);
  // Label38(8) is the top line at 360 and Label38(1) the lowest at 360 + 7 × 540 = 4140.
  for (int line = 8; line >= 1; --line) {
    Label38(line).SetContainer(Frame6);
    Label38(line).Move(240, 360 + (8 - line) * 540, 8500, 450);
  }
}
