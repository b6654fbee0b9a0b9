// The sale lines of a rung-up item, in file order: [VOID or REFUND], the
// item line, [its follow-on line], [the product-number line], VAT, ITEMS;
// then what follows once they are on the disk: the customer display and the
// food-preparation choices.
#include <optional>

#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/forms/text_utf8.h"
#include "printing/pole_display.h"
#include "sale/ring_up_call.h"
#include "sale/shown_amount.h"

namespace {

constexpr int kPoleTextLength = 19;

// The customer display shows 19 characters of a longer line.
std::string PoleText(const std::string& text) {
  if (forms::CharCount(text) < kPoleTextLength + 1) return text;
  return forms::CharSlice(text, 0, kPoleTextLength);
}

// "3   X  COKE" shows as "3 X COKE".
std::string QuantityPoleText(const std::string& description) {
  const std::size_t blank = description.find(' ');
  const std::size_t mark = description.find("X  ");
  const std::string quantity = description.substr(0, blank);
  const std::string name = mark == std::string::npos ? "" : description.substr(mark + 3);
  return PoleText(quantity + " X " + name);
}

}  // namespace

// Row `row` of the grid as a sale line.
SaleRecord Form1::GridRowRecord(int row, std::int16_t printer, std::uint8_t barcode_flag) const {
  SaleRecord line;
  line.code = basic::NumberText(basic::Val(grid.TextMatrix(row, 0)));
  line.description = grid.TextMatrix(row, 1);
  line.quantity = static_cast<float>(basic::Val(grid.TextMatrix(row, 2)));
  const std::optional<basic::Currency> amount = ShownAmount(grid.TextMatrix(row, 3));
  if (!amount) throw basic::OverflowError();
  line.amount = *amount;
  line.clerk_no = state().clerk_number;
  line.printer = printer;
  line.barcode_flag = barcode_flag;
  return line;
}

void Form1::RecordItemLines(RingUpCall& call) {
  SaleState& s = state();
  const SaleProduct& product = *call.product;
  // Decided before the multiplier lost its sign: a quantity of -1 is a
  // quantity line like any other.
  const bool exactly_one = !call.quantity_line;
  // The VOID or REFUND marker stands above the item row.
  call.first_row = (exactly_one ? s.grid_row : s.grid_row - 1) - (call.voided || call.refunded ? 1 : 0);
  if (!exactly_one) {
    const int quantity_row = s.grid_row - 1;
    call.records.push_back(GridRowRecord(quantity_row, product.kp, call.barcode_flag));
    s.k_printer = static_cast<std::uint8_t>(product.kp);
    call.pole_text = QuantityPoleText(grid.TextMatrix(quantity_row, 1));
  }
  if (exactly_one) {
    call.records.push_back(GridRowRecord(s.grid_row, product.kp, call.barcode_flag));
    s.k_printer = static_cast<std::uint8_t>(product.kp);
    call.pole_text = PoleText(grid.TextMatrix(s.grid_row, 1));
  } else {
    call.records.push_back(GridRowRecord(s.grid_row, 0, call.barcode_flag));
  }
  call.line_amount = call.records.back().amount;
  if (call.print_plu_number == "YES") call.records.push_back(ProductNumberRecord(product.NumberText()));

  SaleRecord vat;
  vat.code = "0";
  vat.description = "VAT";
  vat.amount = s.sale_vat;
  vat.clerk_no = s.clerk_number;
  vat.barcode_flag = call.barcode_flag;
  call.records.push_back(vat);
  SaleRecord items = vat;
  items.description = "ITEMS";
  items.amount = basic::Currency::FromInt(s.sale_item_count);
  call.records.push_back(items);
}

void Form1::ShowItemOnPoleDisplay(RingUpCall& call) {
  if (!state().pole_display_open) return;
  // A display that does not answer must not stop the sale.
  (void)ShowOnPoleDisplay(MSComm1, call.pole_text, basic::NumberText(call.line_amount));
}

// The product's first food-preparation set opens the choice frame.
void Form1::OfferFoodPreparation(const SaleProduct& product) {
  // SKIP moves on through the same product's sets. Choices still offered for
  // an earlier item are given up.
  Frame4.SetVisible(false);
  item_prep_sets_ = product.prep;
  prep_choice_row_ = state().grid_row;
  for (std::size_t n = 0; n < product.prep.size(); ++n) {
    if (product.prep[n] == 0) continue;
    Frame4.SetVisible(true);
    Text4.SetText("");
    state().prep_counter = static_cast<std::uint8_t>(n + 1);
    try {
      ShowPreparationSet(product.prep[n]);
    } catch (const db::DbError& error) {
      // The item is in the sale; only its choices cannot be offered.
      Frame4.SetVisible(false);
      state().prep_counter = 5;
      MsgBox(std::string("The preparation choices could not be read: ") + error.what());
    }
    return;
  }
}
