// The product editor's opening, the showing of a product, the clerk's rights
// on the form, the markups, the stock-link rule, the key colour and picture,
// the breakdown and link switches, ADD NEW PLU, NEXT and PREVIOUS.
#include "catalogue/plu_form.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <filesystem>
#include <map>

#include "app/clerk_passwords.h"
#include "app/till_activity_log.h"
#include "catalogue/plu_form_parts.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "common/key_picture.h"

using namespace plu_form_parts;

namespace {

constexpr forms::Color kMarkupGreen = 0x00FF00;
constexpr forms::Color kMarkupRed = 0x0000FF;
constexpr forms::Color kStockYellow = 0x80FFFF;
constexpr forms::Color kStockGrey = 0xE0E0E0;
// Beyond this a markup says nothing a shop can use, and its digits would
// not fit the box.
constexpr double kLargestMarkup = 1e9;

// The BUTTON COLOUR cycle, by the program-wide index.
constexpr std::array<forms::Color, 10> kKeyColours = {0xC0C0FF, 0x8080FF, 0x80C0FF, 0xC0E0FF, 0x80FFFF,
                                                      0x80FF80, 0xFFFF80, 0xFF80FF, 0xFFC0C0, 0xFFC0FF};

// Picture files are listed by these parts of their names, in this case only.
bool ListedPictureName(const std::string& name) {
  for (const char* part : {"bmp", "jpg", "JPG", "BMP"}) {
    if (name.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

PLU::PLU(forms::Application& app, Till& till) : Form(app, "PLU"), till_(&till) {
  SetDesignValues();
  WireHandlers();
}

void PLU::WireHandlers() {
  NEW_ITEM.Click = [this] { NEW_ITEM_Click(); };
  NEXT.Click = [this] { NEXT_Click(); };
  PREVIOUS.Click = [this] { PREVIOUS_Click(); };
  DELETE.Click = [this] { DELETE_Click(); };
  SAVE.Click = [this] { SAVE_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  BUTTON_COL.Click = [this] { BUTTON_COL_Click(); };
  Combo2.Change = [this] { Combo2_Change(); };
  Combo2.Click = [this] { Combo2_Change(); };
  Check1.Click = [this] { Check1_Click(); };
  Check2.Click = [this] { Check2_Click(); };
  Option7.Click = [this] { Option7_Click(); };
  Option8.Click = [this] { Option8_Click(); };
  VAT.Click = [this] { VAT_Click(); };
  Text1.KeyPress = [this](int& key_ascii) { Text1_KeyPress(key_ascii); };
  Text2.KeyPress = [this](int& key_ascii) { Text2_KeyPress(key_ascii); };
  Text4.KeyPress = [this](int& key_ascii) { Text4_KeyPress(key_ascii); };
  Text5.KeyPress = [this](int& key_ascii) { Text5_KeyPress(key_ascii); };
  Text6.KeyPress = [this](int& key_ascii) { Text6_KeyPress(key_ascii); };
  // The markups follow the cost and the prices as they are typed, so no
  // figure of another product or of an earlier price stays up.
  for (forms::TextBox* box : {&Text4, &Text5, &Text6}) box->Change = [this] { ShowMarkups(); };
  stklink.KeyPress = [this](int& key_ascii) { stklink_KeyPress(key_ascii); };
  for (forms::Control* box : {static_cast<forms::Control*>(&Combo1), static_cast<forms::Control*>(&Text3),
                              static_cast<forms::Control*>(&Text7)}) {
    box->KeyPress = [this](int& key_ascii) { MoveOnKeyPress(key_ascii); };
  }
  Textbox1.Change = [this] { Textbox1_Change(); };
  Textbox1.KeyDown = [this](int& key_code, int shift) { Textbox1_KeyDown(key_code, shift); };
  Listbox1.KeyDown = [this](int& key_code, int shift) { Listbox1_KeyDown(key_code, shift); };
  Listbox1.DblClick = [this] { Listbox1_DblClick(); };
}

db::Recordset& PLU::products() {
  if (!products_) products_.emplace(veldo().OpenRecordset("Products"));
  return *products_;
}

// --- Opening ---

void PLU::Form_Load() {
  Frame5.SetVisible(false);
  plu_change = false;
  stock_change = false;
  AppendActivityLog(*till_, "PLU MAINTANCE SCREEN OPENED  ");
  RestrictControls();
  Option9.SetValue(true);
  state().plu_adding = false;
  FillGroupList(Combo1, "Group", 100);
  FillGroupList(Combo7, "Group_B", 200);
  FillPrepLists();
  products_.reset();
  ShowIgnoringFailures();
  FillPictureList();
}

// The clerk's row decides for the whole visit. A clerk without the full
// right works only with what his partial rights allow; one without any
// right (or without a row) gets nothing of the product to change.
void PLU::RestrictControls() {
  rights_ = CurrentClerkRights();
  if (rights_.full) return;
  for (forms::Control* control : RestrictedControls(*this)) control->SetEnabled(false);
}

// The logged-on clerk's rights on products as his row grants them now.
PLU::ClerkRights PLU::CurrentClerkRights() {
  db::Recordset clerks = OpenClerkTable(media());
  const bool found = state().clerk_logged_on && FindClerkRow(clerks, state().clerk_number);
  auto right = [&](std::string_view field) { return found && clerks.Field(field).ToString() == "True"; };
  return ClerkRights{right("plu_access"), right("flag1"), right("flag2")};
}

// Entry k-1 is group k: its name, or "no_group" where there is no such row.
void PLU::FillGroupList(forms::ComboBox& list, std::string_view table, int count) {
  const std::map<int, std::string> names = NamesById(veldo(), table, "groupid", "group_name");
  list.Clear();
  for (int k = 1; k <= count; ++k) {
    const auto name = names.find(k);
    list.AddItem(name != names.end() ? name->second : "no_group");
  }
}

// Entry n is preparation set n; entry 0 ("NONE") stands for none.
void PLU::FillPrepLists() {
  const std::map<int, std::string> names = NamesById(veldo(), "Prep", "Prep_No", "prep_name");
  for (forms::ComboBox* list : {&Combo3, &Combo4, &Combo5, &Combo6}) {
    list->Clear();
    for (int n = 0; n <= 20; ++n) {
      const auto name = names.find(n);
      list->AddItem(name != names.end() ? name->second : "NONE");
    }
  }
}

// The product's picture was set as text before the list was built; it stays.
void PLU::FillPictureList() {
  const std::string shown = Combo2.Text();
  Combo2.Clear();
  Combo2.AddItem("NONE");
  for (const files::FolderEntry& entry : files::ListOwnFolder(till_->data.Resolve("IMAGE"))) {
    if (entry.name.starts_with('.') || entry.kind != files::OwnEntry::kFile) continue;
    if (ListedPictureName(entry.name)) Combo2.AddItem(entry.name);
  }
  Combo2.SetText(shown);
}

// --- Showing a product ---

// Fills the form from the product source's current row, letting the
// handlers of the switches, the VAT box and the picture list run as the
// values change. Empty (Null) fields show as empty boxes.
void PLU::ShowProductRecord() {
  db::Recordset& row = products();
  if (row.Eof() || row.Bof()) return;
  const int vat_rate = VatRate();
  Text1.SetText(basic::NumberText(row.Field("PRODUCTID")));
  var1 = basic::Val(Text1.Text());
  Text2.SetText(row.Field("ProductName").ToString());
  Combo1.SetText(row.Field("group").ToString());
  Combo7.SetText(row.Field("groupb_name").ToString());
  Text4.SetText(basic::NumberText(row.Field("cost")));
  Text5.SetText(basic::NumberText(row.Field("price1")));
  Text6.SetText(basic::NumberText(row.Field("price2")));
  Label36.SetCaption(basic::NumberText(row.Field("soh")));
  // Stock typed for the product shown before is never booked on this one.
  Text3.SetText("0");
  Text7.SetText("0");
  stklink.SetText(basic::NumberText(row.Field("main_stk_item")));
  Text17.SetText(basic::NumberText(row.Field("ratio1")));
  Text18.SetText(basic::NumberText(row.Field("ratio2")));
  ApplyStockLinkRule();
  const std::string photo = row.Field("photo").ToString();
  Combo2.SetText(photo.empty() ? "NONE" : photo);
  subtract.SetText(basic::NumberText(row.Field("amt_to_deduct")));
  cp = row.Field("cost").ToCurrency();
  p1 = row.Field("price1").ToCurrency();
  p2 = row.Field("price2").ToCurrency();
  stock_on_hand = static_cast<float>(row.Field("soh").ToDouble());
  ShowLinksAndBreakdown();
  Label25.SetCaption(basic::Val(Text18.Text()) > 1 ? "Sub Units" : "Units");
  SetTicked(VAT, IsTrue(row.Field("VAT")));
  ShowMarkup(GP1, Text5, vat_rate);
  ShowMarkup(GP2, Text6, vat_rate);
  ShowSaleOptions();
  ApplyProductRights();
}

// Steps 8, 9 and 15 to 17: the switches first (they clear their boxes when
// they tick), then the boxes from the row.
void PLU::ShowLinksAndBreakdown() {
  db::Recordset& row = products();
  const bool links = IsTrue(row.Field("link_plu_active"));
  SetTicked(Check2, links);
  Frame3.SetVisible(links);
  const bool breakdown = IsTrue(row.Field("report_breakdown"));
  SetTicked(Check1, breakdown);
  Frame2.SetVisible(breakdown);
  if (Ticked(Check1)) {
    const std::array names = {&Text9, &Text10, &Text11, &Text12, &Text13};
    const std::array units = {&unit1, &unit2, &unit3, &unit4, &unit5};
    for (int k = 1; k <= 5; ++k) {
      names[static_cast<std::size_t>(k - 1)]->SetText(row.Field("rep_descp" + std::to_string(k)).ToString());
      units[static_cast<std::size_t>(k - 1)]->SetText(basic::NumberText(row.Field("unit" + std::to_string(k))));
    }
  }
  for (forms::Control* control : LinkKindControls(*this)) control->SetVisible(links);
  if (Ticked(Check2)) {
    (row.Field("prod_item").ToString() == "False" ? Option7 : Option8).SetValue(true);
    for (int k = 1; k <= 6; ++k) {
      LinkBox(*this, k).SetText(basic::NumberText(row.Field("combo_plu" + std::to_string(k))));
      LinkQuantityBox(*this, k).SetText(basic::NumberText(row.Field("combo" + std::to_string(k) + "_minus")));
    }
  }
}

// Step 14 and steps 18 to 20.
void PLU::ShowSaleOptions() {
  db::Recordset& row = products();
  SetTicked(PRESET, IsTrue(row.Field("preset_item")));
  SetTicked(reference, IsTrue(row.Field("serial_num")));
  SetTicked(stkchkbox, IsTrue(row.Field("stock_item")));
  SetTicked(scale_check, IsTrue(row.Field("scale_item")));
  (IsTrue(row.Field("weight_embedded")) ? Weight_option : Price_option).SetValue(true);
  const bool scale_used = IsTrue(row.Field("price_embedded"));
  SetTicked(Scale_used, scale_used);
  if (scale_used) SetTicked(PRESET, true);
  // A printer the till does not have sends nothing to a kitchen: it shows
  // as none, never as the printer of the product shown before.
  const double kp = row.Field("kp").ToDouble();
  const bool known_printer = kp >= 0 && kp <= 5 && kp == static_cast<int>(kp);
  KitchenOption(*this, known_printer ? static_cast<int>(kp) : 0).SetValue(true);
  ShowStoredKeyColour();
  // A set the lists do not hold shows as none, as an unknown printer does.
  const std::array preps = {&Combo3, &Combo4, &Combo5, &Combo6};
  for (int k = 1; k <= 4; ++k) {
    const double set = row.Field("prep" + std::to_string(k)).ToDouble();
    forms::ComboBox& list = *preps[static_cast<std::size_t>(k - 1)];
    const int entry = set >= 0 && set < list.ListCount() && set == std::floor(set) ? static_cast<int>(set) : 0;
    if (list.ListCount() == 0) continue;
    list.SetListIndex(entry);
    list.SetText(list.List(entry));
  }
}

// The key as the sale screen draws it: a product without a colour of its
// own has the plain button face.
void PLU::ShowStoredKeyColour() {
  db::Recordset& row = products();
  if (row.Eof() || row.Bof()) return;
  const basic::Variant colour = row.Field("Button_color");
  BUTTON_COL.SetBackColor(colour.IsNull() ? forms::vbButtonFace : static_cast<forms::Color>(colour.ToLong()));
}

// Own stock when the link names the product itself: its stock boxes take
// input and it may break its stock down for the reports.
void PLU::ApplyStockLinkRule() {
  const bool own_stock = basic::Val(stklink.Text()) == basic::Val(Text1.Text());
  for (forms::TextBox* box : {&Text3, &Text7, &Text17, &Text18}) {
    box->SetEnabled(own_stock);
    box->SetBackColor(own_stock ? kStockYellow : kStockGrey);
  }
  Check1.SetVisible(own_stock);
  Label21.SetVisible(own_stock);
}

// A clerk with only partial rights: the ratio stays locked, the stock boxes
// follow "Adjust Stock" and the label key "Print Barcodes".
void PLU::ApplyProductRights() {
  if (rights_.full) return;
  Text17.SetEnabled(false);
  Text18.SetEnabled(false);
  Text3.SetEnabled(rights_.adjust_stock);
  Text7.SetEnabled(rights_.adjust_stock);
  Command3.SetEnabled(rights_.print_barcodes);
}

// Media row 1's VAT rate as a whole number, halves to even.
int PLU::VatRate() {
  db::Recordset media_row = media().OpenRecordset("media");
  if (media_row.Eof()) return 0;
  return basic::CInt(media_row.Field("VAT").ToCurrency());
}

// The markup of a price over the cost, net of VAT when the prices include
// it; green from 0 up, red below. The cost is taken to the four places the
// product keeps: a cost kept as 0, or a figure past any sense, gives none.
void PLU::ShowMarkup(forms::TextBox& markup, const forms::TextBox& price, int vat_rate) {
  const double cost = basic::Round(basic::Val(Text4.Text()), 4);
  double net = basic::Val(price.Text());
  if (Ticked(VAT)) net /= (vat_rate + 100) / 100.0;
  const double figure = cost == 0 ? 0 : (net - cost) / cost * 100;
  if (cost == 0 || !std::isfinite(figure) || std::fabs(figure) >= kLargestMarkup) {
    markup.SetText("");
    return;
  }
  markup.SetText(basic::Format(figure, "###.00"));
  markup.SetBackColor(basic::Val(markup.Text()) >= 0 ? kMarkupGreen : kMarkupRed);
}

void PLU::ShowMarkups() {
  const int vat_rate = VatRate();
  ShowMarkup(GP1, Text5, vat_rate);
  ShowMarkup(GP2, Text6, vat_rate);
}

// Focus, let the pending events run, then select the whole text so that
// typing replaces it.
void PLU::SelectWholeText(forms::Control& box) {
  box.TrySetFocus();
  DoEvents();
  SelectAllOf(box);
}

// --- Key colour and picture ---

void PLU::BUTTON_COL_Click() {
  Frame5.SetVisible(false);
  std::int16_t& index = state().key_colour_index;
  if (index < 0 || index > 9) return;
  BUTTON_COL.SetBackColor(kKeyColours[static_cast<std::size_t>(index)]);
  index = static_cast<std::int16_t>((index + 1) % 10);
}

// A picture name is only ever a plain file name inside IMAGE\; any other
// name counts as a missing file and leaves the key as it is.
void PLU::Combo2_Change() {
  const std::string name = Combo2.Text();
  if (name == "NONE") {
    BUTTON_COL.SetPicture(forms::Picture());
    BUTTON_COL.SetCaption("BUTTON COLOUR");
    ShowStoredKeyColour();
    return;
  }
  const std::optional<std::filesystem::path> file = KeyPictureFile(till_->data, name);
  if (!file) return;
  BUTTON_COL.SetCaption("");
  BUTTON_COL.SetPicture(forms::Picture(file->string()));
}

// --- Switches ---

void PLU::Check1_Click() {
  const bool ticked = Ticked(Check1);
  Frame2.SetVisible(ticked);
  if (!ticked) return;
  for (forms::TextBox* name : {&Text9, &Text10, &Text11, &Text12, &Text13}) name->SetText("");
  for (forms::TextBox* units : {&unit1, &unit2, &unit3, &unit4, &unit5}) units->SetText("0");
}

void PLU::Check2_Click() {
  const bool ticked = Ticked(Check2);
  Frame3.SetVisible(ticked);
  for (forms::Control* control : LinkKindControls(*this)) control->SetVisible(ticked);
  if (!ticked) return;
  Option7.SetValue(true);
  for (int k = 1; k <= 6; ++k) {
    LinkBox(*this, k).SetText("0");
    LinkQuantityBox(*this, k).SetText("0");
  }
}

void PLU::Option7_Click() {
  Frame3.SetCaption("Enter PLU numbers linked to this item with stock quantities to deduct at time of sale");
}

void PLU::Option8_Click() {
  Frame3.SetCaption("Enter PLU numbers linked to this item with stock quantities to deduct immediately as stock is entered");
}

// --- ADD NEW PLU, NEXT, PREVIOUS ---

void PLU::NEW_ITEM_Click() {
  Frame5.SetVisible(false);
  if (!rights_.full) return;
  state().plu_adding = true;
  for (forms::TextBox* box : {&Text3, &Text7, &Text17, &Text18}) {
    box->SetEnabled(true);
    box->SetBackColor(kStockYellow);
  }
  SetTicked(scale_check, false);
  Price_option.SetValue(true);
  SetTicked(Scale_used, false);
  SetTicked(Check1, false);
  Frame2.SetVisible(false);
  SetTicked(Check2, false);
  Frame3.SetVisible(false);
  ClearNewProductBoxes(LowestFreeNumber());
  // The defaults are no cost and no price yet: no markup until they are typed.
  GP1.SetText("");
  GP2.SetText("");
  SelectWholeText(Text1);
}

void PLU::ClearNewProductBoxes(double number) {
  Text1.SetText(basic::NumberText(number));
  stklink.SetText("");
  subtract.SetText("1");
  Text2.SetText("");
  Combo1.SetText(Combo1.List(0));
  Combo7.SetText(Combo7.List(0));
  for (forms::TextBox* box : {&Text4, &Text5, &Text6}) box->SetText("1");
  Label36.SetCaption("0");
  Text3.SetText("0");
  Text7.SetText("0");
  Text17.SetText("1");
  Text18.SetText("1");
  SetTicked(PRESET, true);
  SetTicked(VAT, true);
  SetTicked(stkchkbox, true);
  Option1.SetValue(true);
  Combo2.SetText("NONE");
  for (int k = 1; k <= 6; ++k) {
    LinkBox(*this, k).SetText("");
    LinkQuantityBox(*this, k).SetText("0");
  }
  for (forms::ComboBox* list : {&Combo3, &Combo4, &Combo5, &Combo6}) {
    if (list->ListCount() > 0) list->SetListIndex(0);
    list->SetText(list->List(0));
  }
}

// The lowest positive whole number no product carries, found in one read
// of the numbers rather than a look-up per number.
double PLU::LowestFreeNumber() {
  const db::FieldRows rows = veldo().ReadFields("Products", {"PRODUCTID"});
  std::vector<bool> taken(rows.size() + 2, false);
  for (const db::FieldRow row : rows) {
    const double number = row[0].ToDouble();
    if (number >= 1 && number < static_cast<double>(taken.size()) && number == std::floor(number)) {
      taken[static_cast<std::size_t>(number)] = true;
    }
  }
  std::size_t number = 1;
  while (taken[number]) ++number;
  return static_cast<double>(number);
}

void PLU::NEXT_Click() {
  Frame5.SetVisible(false);
  DropPendingProduct();
  db::Recordset& row = products();
  row.MoveNext();
  if (row.Eof()) row.MoveLast();
  ShowIgnoringFailures();
  SelectWholeText(Text1);
}

void PLU::PREVIOUS_Click() {
  Frame5.SetVisible(false);
  DropPendingProduct();
  db::Recordset& row = products();
  row.MovePrevious();
  if (row.Bof()) row.MoveFirst();
  ShowIgnoringFailures();
  SelectWholeText(Text1);
}

// Stepping goes on whatever a product's fields hold: the boxes filled so far
// stay, and the focus still returns to the number. Only a field the file
// cannot give or a value its box cannot take is passed over; any other
// failure ends the action.
void PLU::ShowIgnoringFailures() {
  try {
    ShowProductRecord();
  } catch (const db::DbError&) {
  } catch (const basic::TypeMismatchError&) {
  } catch (const basic::OverflowError&) {
  }
}

// A new product lives only in the boxes until SAVE: dropping it writes nothing.
void PLU::DropPendingProduct() {
  if (!state().plu_adding) return;
  if (products().editMode() != db::EditMode::None) products().CancelUpdate();
  state().plu_adding = false;
}

void ShowPluForm(forms::Application& app, Till& till) {
  PLU form(app, till);
  form.Show(forms::vbModal);
}
