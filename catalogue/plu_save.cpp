// SAVE on the product editor: the boxes checked one after another (the first
// that fails gets its message and its correction), then the product written,
// its stock adjusted, a production item's links deducted and, on the master
// till, its transfer line queued, all in one transaction. The change log, the
// stock amendment section and the staged files follow the commit, so they
// never tell of a change that was not stored.
#include <array>
#include <cmath>

#include "backoffice/clerk_right.h"
#include "catalogue/plu_form.h"
#include "catalogue/plu_form_parts.h"
#include "common/product_number.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/files/plain_file_name.h"

using namespace plu_form_parts;

namespace {

// Stock and link quantities are Singles counted to three decimals: beyond
// this a typed figure is taken as a mistake, not as stock.
constexpr double kLargestQuantity = 99999999;

bool IsQuantity(std::string_view text) {
  return basic::IsNumeric(text) && std::fabs(basic::Val(text)) <= kLargestQuantity;
}

bool IsWholeNumber(std::string_view text) {
  return basic::IsNumeric(text) && basic::Val(text) == std::floor(basic::Val(text));
}

// The first entry equal to the box's text, letter case counting; -1 for none.
int ChosenEntry(const forms::ComboBox& list) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) == list.Text()) return i;
  }
  return -1;
}

// A cooking instruction typed instead of chosen counts as its entry, or as none.
std::int16_t PrepSet(const forms::ComboBox& list) {
  if (list.ListIndex() >= 0 && list.List(list.ListIndex()) == list.Text()) {
    return static_cast<std::int16_t>(list.ListIndex());
  }
  return static_cast<std::int16_t>(std::max(ChosenEntry(list), 0));
}

// Counters a save fills with 0 when they hold nothing.
constexpr std::array<const char*, 13> kZeroFilledCounters = {
    "price_or",      "z2sales_or", "z2qtyP1",        "z2qtyP2",     "z2qty_or",      "price_or_qty", "z2sales_p3",
    "price3",        "sales_today_p3", "qty_sold_p3", "subsidy_price", "subsidy_percent", "free_per_day"};

}  // namespace

void PLU::SAVE_Click() {
  plu_change = true;
  SaveValues values;
  try {
    values.posid = PosId();
    Frame5.SetVisible(false);
    if (!SaveAllowed()) return;
    if (!BoxesFilled()) {
      ReportSaveFailure();
      return;
    }
    if (!GroupsValid(values) || !NameValid() || !NumbersValid() || !LinkNumbersValid(values) || !PictureValid()) {
      return;
    }
    KeepProductNumber();
    values.adding = state().plu_adding;
    Text2.SetText(basic::UCase(Text2.Text()));
    const std::optional<double> number = ProductNumberOf(Text1.Text());
    if (!number) {
      RefuseProductNumber();
      return;
    }
    values.number = *number;
    CommitProduct(values);
  } catch (const db::DbError& error) {
    CancelPendingRow();
    if (error.code() == db::error_code::kDuplicateKey) {
      RefuseDuplicateNumber();
    } else {
      ReportSaveFailure();
    }
    return;
  } catch (const std::exception&) {
    CancelPendingRow();
    ReportSaveFailure();
    return;
  }
  FinishSave(values);
}

// Rights are checked here too, as the clerk's row grants them now, not only
// by the disabled keys: a new product needs the full right, a change at
// least one of the partial ones.
bool PLU::SaveAllowed() {
  rights_ = CurrentClerkRights();
  const bool allowed =
      rights_.full || (!state().plu_adding && (rights_.adjust_stock || rights_.print_barcodes));
  if (!allowed) MsgBox(kNoRightMessage);
  return allowed;
}

bool PLU::BoxesFilled() {
  return basic::Val(Text1.Text()) != 0 && basic::Val(stklink.Text()) != 0 && !Text2.Text().empty();
}

bool PLU::GroupsValid(SaveValues& values) {
  for (auto [list, number] : {std::pair{&Combo1, &values.group_number}, std::pair{&Combo7, &values.groupb_number}}) {
    const int entry = ChosenEntry(*list);
    if (entry < 0) {
      MsgBox("Please choose a valid group");
      list->TrySetFocus();
      list->SetText(list->List(0));
      return false;
    }
    *number = entry + 1;
  }
  return true;
}

// Only a name the clerk may change is checked: a clerk with a partial
// right saves the stored name as it is, whatever it holds.
bool PLU::NameValid() {
  if (!rights_.full) return true;
  struct Refusal {
    const char* character;
    const char* message;
  };
  constexpr std::array refusals = {Refusal{",", "Comma not allowed in PLU name"},
                                   Refusal{"#", "HASH sign not allowed in PLU name"},
                                   Refusal{"'", "Apostrophy not allowed in PLU name"},
                                   Refusal{"\"", "Inverted Commas not allowed in PLU name"}};
  for (const Refusal& refusal : refusals) {
    if (Text2.Text().find(refusal.character) != std::string::npos) {
      return RefuseBox(Text2, refusal.message, "", true);
    }
  }
  return true;
}

// Every box is tested whether its frame is shown or not.
bool PLU::NumbersValid() {
  if (!IsQuantity(Text3.Text())) {
    return RefuseBox(Text3, "Please enter a numeric value in the Stock Addition field", "", true);
  }
  if (!CostValid()) return false;
  for (int k = 1; k <= 5; ++k) {
    if (!basic::IsNumeric(UnitBox(*this, k).Text())) {
      return RefuseBox(UnitBox(*this, k), "Please enter a numeric value in the Unit" + std::to_string(k) + " field",
                       "0", false);
    }
  }
  // The ratio is kept as a whole number: a fraction would add stock by one
  // ratio and sell it by another.
  if (!IsWholeNumber(Text17.Text()) || !IsWholeNumber(Text18.Text())) {
    MsgBox("Please enter a numeric value in the Unit / Sub Unit field");
    SelectFocusedText();
    return false;
  }
  if (basic::Val(Text17.Text()) < 1) Text17.SetText("1");
  if (basic::Val(Text18.Text()) < 1) Text18.SetText("1");
  for (int k = 1; k <= 6; ++k) {
    if (!IsQuantity(LinkQuantityBox(*this, k).Text())) {
      return RefuseBox(LinkQuantityBox(*this, k),
                       "Please enter a numeric value in the minus " + std::to_string(k) + " field", "1", false);
    }
  }
  if (!IsQuantity(subtract.Text())) {
    return RefuseBox(subtract, "Please enter a numeric value in the 'Quantity to Deduct' field", "1", false);
  }
  if (!IsQuantity(Text7.Text())) {
    return RefuseBox(Text7, "Please enter a numeric value in the 'Sub Units' field for stock adjustment", "1", false);
  }
  return true;
}

// As the name: a clerk who may not change the cost saves it as stored.
bool PLU::CostValid() {
  if (!rights_.full) return true;
  if (!basic::IsNumeric(Text4.Text())) {
    return RefuseBox(Text4, "Please enter a numeric value in the Cost Price field", "", true);
  }
  // The cost is kept to four places: what would be kept as 0 is a cost of 0.
  if (basic::Variant(Text4.Text()).ToCurrency() == basic::Currency()) {
    return RefuseBox(Text4, "Cost Price cannot be zero...", "1", false);
  }
  // A cost below zero would turn every markup and the cost of sales around.
  if (basic::Val(Text4.Text()) < 0) return RefuseBox(Text4, "Cost price must be greater than zero...", "1", false);
  return true;
}

// A refused box: its message, its correction, and the focused text selected.
bool PLU::RefuseBox(forms::TextBox& box, std::string_view message, const char* correction, bool focus) {
  MsgBox(message);
  box.SetText(correction);
  if (focus) box.TrySetFocus();
  SelectFocusedText();
  return false;
}

// The stock link and, while links are on, the linked PLUs name products by
// the product-number rule (a linked PLU of 0, or left empty, is none), so
// that no number a till cannot hold is stored or sent to the other tills. A
// refused box keeps its text, selected, for the clerk to mend. A clerk
// without the full right cannot change them and saves them as stored.
bool PLU::LinkNumbersValid(SaveValues& values) {
  values.stock_link = basic::Val(stklink.Text());
  for (int k = 1; k <= 6; ++k) {
    values.linked_plus[static_cast<std::size_t>(k - 1)] = basic::Val(LinkBox(*this, k).Text());
  }
  if (!rights_.full) return true;
  const std::optional<double> link = ProductNumberOf(stklink.Text());
  if (!link) return RefuseNumber(stklink, "Please enter a PLU number in the STOCK LINK field");
  values.stock_link = *link;
  if (!Ticked(Check2)) return true;
  for (int k = 1; k <= 6; ++k) {
    forms::TextBox& box = LinkBox(*this, k);
    const std::optional<double> linked = ProductNumberOrNoneOf(box.Text());
    if (!linked) {
      return RefuseNumber(box, "Please enter a PLU number, or 0 for none, in the linked PLU " + std::to_string(k) +
                                   " field");
    }
    values.linked_plus[static_cast<std::size_t>(k - 1)] = *linked;
  }
  return true;
}

// The message; the box keeps its text, focused and selected.
bool PLU::RefuseNumber(forms::TextBox& box, std::string_view message) {
  MsgBox(message);
  box.TrySetFocus();
  SelectFocusedText();
  return false;
}

// A picture is named by a plain file name in IMAGE\, never by a path.
bool PLU::PictureValid() {
  const std::string& name = Combo2.Text();
  if (name.empty() || name == "NONE" || files::IsPlainFileName(name)) return true;
  MsgBox("Please choose a valid picture file");
  Combo2.SetText("NONE");
  Combo2.TrySetFocus();
  return false;
}

// A product's number cannot be changed on the form.
void PLU::KeepProductNumber() {
  if (state().plu_adding || basic::Val(Text1.Text()) == var1) return;
  MsgBox("PLU number cannot be changed....defaulting to initial value!!!");
  Text1.SetText(basic::NumberText(var1));
}

void PLU::CommitProduct(SaveValues& values) {
  db::Transaction transaction(veldo());
  db::Recordset& row = products();
  if (values.adding) {
    row.AddNew();
  } else {
    row.Edit();
  }
  WriteProductFields(row, values);
  GatherProductChanges(row, values);
  WriteLinkAndOptionFields(row, values);
  row.Update();
  row.FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(values.number));
  values.found_after_save = !row.NoMatch();
  if (values.found_after_save && IsTrue(row.Field("link_plu_active")) && IsTrue(row.Field("prod_item")) &&
      (values.units_added > 0 || values.sub_units_added > 0)) {
    values.production_links_missing = DeductProductionStock(values.units_added, values.sub_units_added);
  }
  if (values.found_after_save && values.posid == 1) QueueProductTransfer(0, row);
  transaction.Commit();
}

// Block A: from the number to the cooking instructions, and the stock.
void PLU::WriteProductFields(db::Recordset& row, SaveValues& values) {
  row.SetField("PRODUCTID", values.number);
  row.SetField("ProductName", Text2.Text());
  row.SetField("group", Combo1.Text());
  row.SetField("groupb_name", Combo7.Text());
  row.SetField("cost", Text4.Text());
  row.SetField("price1", Text5.Text());
  row.SetField("price2", Text6.Text());
  row.SetField("preset_item", Ticked(PRESET));
  row.SetField("VAT", Ticked(VAT));
  row.SetField("serial_num", Ticked(reference));
  row.SetField("stock_item", Ticked(stkchkbox));
  row.SetField("group_number", static_cast<std::int16_t>(values.group_number));
  row.SetField("groupb_num", static_cast<std::int16_t>(values.groupb_number));
  // The plain button face is no colour of the product's own.
  if (BUTTON_COL.BackColor() == forms::vbButtonFace) {
    row.SetField("Button_color", basic::Variant::Null());
  } else {
    row.SetField("Button_color", static_cast<std::int32_t>(BUTTON_COL.BackColor()));
  }
  row.SetField("photo", Combo2.Text());
  row.SetField("amt_to_deduct", static_cast<float>(basic::Val(subtract.Text())));
  Label25.SetCaption(basic::Val(Text18.Text()) > 1 ? "Sub Units" : "Units");
  const std::array preps = {&Combo3, &Combo4, &Combo5, &Combo6};
  for (int k = 1; k <= 4; ++k) {
    row.SetField("prep" + std::to_string(k), static_cast<std::uint8_t>(PrepSet(*preps[static_cast<std::size_t>(k - 1)])));
  }
  WriteStockOnHand(row, values);
  for (const char* counter : kZeroFilledCounters) {
    if (row.Field(counter).IsNull()) row.SetField(counter, std::int32_t{0});
  }
}

// Units count ratio2 sub units each; sub units count only where a unit has
// more than one. A clerk without a stock right adds nothing. A save that
// adds nothing leaves the stock as stored (a figure a sale by weight left
// with more places included); one that adds is rounded to three decimals by
// value, as the posting rounds: through Format a Single keeps only seven
// digits, which cut 10000.125 to 10000.12.
void PLU::WriteStockOnHand(db::Recordset& row, SaveValues& values) {
  const bool may_adjust = rights_.full || rights_.adjust_stock;
  const double ratio = basic::Val(Text18.Text());
  const double units = may_adjust ? basic::Val(Text3.Text()) : 0;
  const double sub_units = may_adjust && ratio > 1 ? basic::Val(Text7.Text()) : 0;
  values.units_added = static_cast<float>(units);
  values.sub_units_added = static_cast<float>(sub_units);
  const double added = units * ratio + sub_units;
  float soh = static_cast<float>(row.Field("soh").ToDouble());
  values.stock_added = added != 0;
  if (values.stock_added) soh = static_cast<float>(basic::RoundHalfAway(basic::DecimalValue(soh) + added, 3));
  row.SetField("soh", soh);
  Label36.SetCaption(basic::NumberText(soh));
  values.new_soh = soh;
}

// Block B: the stock link and ratio, the switches, the kitchen printer, and
// the breakdown and links only while they are switched on.
void PLU::WriteLinkAndOptionFields(db::Recordset& row, const SaveValues& values) {
  row.SetField("main_stk_item", values.stock_link);
  row.SetField("ratio1", basic::Val(Text17.Text()));
  row.SetField("ratio2", basic::Val(Text18.Text()));
  row.SetField("report_breakdown", Ticked(Check1));
  row.SetField("link_plu_active", Ticked(Check2));
  row.SetField("scale_item", Ticked(scale_check));
  row.SetField("weight_embedded", !Price_option.Value());
  row.SetField("price_embedded", Ticked(Scale_used));
  if (Ticked(Scale_used)) {
    SetTicked(PRESET, true);
    row.SetField("preset_item", true);
  }
  for (int kp = 0; kp <= 5; ++kp) {
    if (KitchenOption(*this, kp).Value()) row.SetField("kp", static_cast<std::int16_t>(kp));
  }
  if (Ticked(Check1)) {
    for (int k = 1; k <= 5; ++k) {
      forms::TextBox& name = BreakdownNameBox(*this, k);
      if (name.Text().empty()) name.SetText(" ");
      name.SetText(basic::LeftChars(name.Text(), 20));
      row.SetField("rep_descp" + std::to_string(k), name.Text());
      row.SetField("unit" + std::to_string(k), basic::Val(UnitBox(*this, k).Text()));
    }
  }
  if (Ticked(Check2)) {
    row.SetField("prod_item", Option7.Value() ? "False" : "True");
    for (int k = 1; k <= 6; ++k) {
      row.SetField("combo_plu" + std::to_string(k), values.linked_plus[static_cast<std::size_t>(k - 1)]);
      row.SetField("combo" + std::to_string(k) + "_minus",
                   static_cast<float>(basic::Val(LinkQuantityBox(*this, k).Text())));
    }
  }
}

// After the commit: the change log and the printed section, the form ready
// for the next change, the success message, then what went wrong after the
// product was stored, told as such and not as a failed save.
void PLU::FinishSave(const SaveValues& values) {
  const bool logged = LogProductChanges(values);
  if (values.stock_section) PrintStockAmendment(*values.stock_section);
  Text3.SetText("0");
  Text7.SetText("0");
  if (values.adding) var1 = basic::Val(Text1.Text());
  state().plu_adding = false;
  if (values.found_after_save) RememberSavedValues();
  MsgBox("Database Updated successfully...");
  for (int missing = 0; missing < values.production_links_missing; ++missing) {
    MsgBox("One of the production PLUs is not found....");
  }
  if (!values.found_after_save) MsgBox("PLU NOT FOUND");
  if (!logged || !StageProductTransfer()) MsgBox("Path not found...most likely for update files");
  Text1.TrySetFocus();
  DoEvents();
  SendKeys("{HOME}+{END}");
}

// The next save compares with what this one stored.
void PLU::RememberSavedValues() {
  const db::Recordset& row = products();
  cp = row.Field("cost").ToCurrency();
  p1 = row.Field("price1").ToCurrency();
  p2 = row.Field("price2").ToCurrency();
  stock_on_hand = static_cast<float>(row.Field("soh").ToDouble());
}

void PLU::CancelPendingRow() {
  if (products_ && products_->editMode() != db::EditMode::None) products_->CancelUpdate();
}

// The new product's number is taken. The form shows the stored product
// again, so that no later SAVE writes the refused values over it.
void PLU::RefuseDuplicateNumber() {
  MsgBox("You have entered a duplicate PLU number");
  state().plu_adding = false;
  ShowProductRecord();
  Text1.TrySetFocus();
  DoEvents();
  SendKeys("{HOME}+{END}");
}

void PLU::ReportSaveFailure() {
  if (Text1.Text().empty() || stklink.Text().empty()) {
    MsgBox("PLU /STK LINK Number cannot be blank");
  } else {
    MsgBox("Duplicate PLU Number or Blank Fields or Incorrect Field Value or No Printer Installed");
  }
  Text1.TrySetFocus();
  DoEvents();
  SendKeys("{HOME}+{END}");
}

void PLU::SelectFocusedText() {
  DoEvents();
  SendKeys("{HOME}+{END}");
}

std::uint8_t PLU::PosId() {
  db::Recordset media_row = media().OpenRecordset("media");
  if (media_row.Eof()) return 0;
  const std::int32_t posid = media_row.Field("posid").ToLong();
  return posid >= 0 && posid <= 255 ? static_cast<std::uint8_t>(posid) : 0;
}
