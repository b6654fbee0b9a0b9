// The discount keys of the "Function Keys" frame: % Discount and Rand
// Discount take the value typed into `Text5`, %DISC1 and %DISC2 the
// percentages on their Tags. Each may be locked by a supervisor password,
// typed into `Text5` too, so the value typed first is kept aside meanwhile.
#include "app/form1.h"
#include "platform/db/db_error.h"
#include "platform/basic/currency.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/discount_figures.h"
#include "sale/shown_amount.h"

namespace {

constexpr int kPriceCol = 3;
// `infoback` holds these when the key is not locked: `Text5` keeps its text.
constexpr std::string_view kPercentUnguarded = "-2";
constexpr std::string_view kRandUnguarded = "-1";

}  // namespace

void Form1::Command48_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  const bool asks_password = KeyAsksPassword(kPercentDiscountKey);
  KeepTypedDiscount(asks_password, kPercentUnguarded);
  if (!PasswordGuardLetsThrough(kPercentDiscountKey, asks_password)) return;
  ReopenDiscountEntry(kPercentUnguarded);
  if (RefusedWithNothingRungUp()) return;
  if (!basic::IsNumeric(Text5.Text())) return RefuseDiscountValue(" Please enter a numeric value as a percentage...");
  const double percentage = basic::Val(Text5.Text());
  if (const auto refusal = PercentageRefusal(percentage)) return RefuseDiscountValue(*refusal);
  GivePercentageDiscount(basic::CCur(percentage));
}

void Form1::disc1_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  const bool asks_password = KeyAsksPassword(kDiscount1Key);
  if (!PasswordGuardLetsThrough(kDiscount1Key, asks_password)) return;
  ReopenDiscountEntry({});
  if (RefusedWithNothingRungUp()) return;
  const double percentage = basic::Val(disc1.Tag());
  if (const auto refusal = PercentageRefusal(percentage)) return RefuseDiscountValue(*refusal);
  GivePercentageDiscount(basic::CCur(percentage));
}

void Form1::disc2_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  const bool asks_password = KeyAsksPassword(kDiscount2Key);
  if (!PasswordGuardLetsThrough(kDiscount2Key, asks_password)) return;
  ReopenDiscountEntry({});
  if (RefusedWithNothingRungUp()) return;
  const double percentage = basic::Val(disc2.Tag());
  if (const auto refusal = PercentageRefusal(percentage)) return RefuseDiscountValue(*refusal);
  GivePercentageDiscount(basic::CCur(percentage));
}

void Form1::disc3_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  const bool asks_password = KeyAsksPassword(kRandDiscountKey);
  KeepTypedDiscount(asks_password, kRandUnguarded);
  if (!PasswordGuardLetsThrough(kRandDiscountKey, asks_password)) return;
  ReopenDiscountEntry(kRandUnguarded);
  if (!basic::IsNumeric(Text5.Text())) return RefuseDiscountValue(" Please enter a numeric RAND value...");
  if (RefusedWithNothingRungUp()) return;
  const bool price_was_current = grid.Col() == kPriceCol;
  grid.SetCol(kPriceCol);
  if (price_was_current) {
    std::optional<AmountRow> row;
    try {
      row = DiscountedLineRow();
    } catch (const db::DbError& error) {
      return RefuseDiscountValue(std::string("The discount could not be given: ") + error.what());
    }
    const std::optional<basic::Currency> line_amount = row ? std::optional(row->amount) : std::nullopt;
    if (const auto refusal = RandRefusal(Text5.Text(), line_amount)) return RefuseDiscountValue(*refusal);
    AddDiscountLine(DiscountKind::kRands, *line_amount);
  }
  CloseFunctionFrame();
}

// A locked key's first press keeps what was typed: the password goes into
// the same box.
void Form1::KeepTypedDiscount(bool asks_password, std::string_view unguarded_mark) {
  SaleState& s = state();
  if (!asks_password) {
    s.infoback = std::string(unguarded_mark);
  } else if (s.authorize == 0) {
    s.infoback = Text5.Text();
    Text5.SetText("");
  }
}

// An empty mark: the key ignores what `Text5` holds.
void Form1::ReopenDiscountEntry(std::string_view unguarded_mark) {
  const SaleState& s = state();
  Text6.SetText("");
  Text6.SetVisible(false);
  Text5.SetPasswordChar("");
  if (unguarded_mark.empty()) {
    Text5.SetText("");
  } else if (s.infoback != unguarded_mark) {
    Text5.SetText(s.infoback);
  }
  Text5.TrySetFocus();
}

bool Form1::RefusedWithNothingRungUp() {
  if (state().balance_due != basic::Currency{}) return false;
  MsgBox("No items have been rung up...");
  Text5.SetText("");
  Frame5.SetVisible(false);
  SelectEntryText();
  ApplyTimerRule();
  return true;
}

void Form1::RefuseDiscountValue(std::string_view message) {
  MsgBox(message);
  Text5.SetText("");
}

// The PRICE column becomes current: the discount is given on that cell's row.
void Form1::GivePercentageDiscount(basic::Currency percentage) {
  grid.SetCol(kPriceCol);
  AddDiscountLine(DiscountKind::kPercentage, percentage);
  CloseFunctionFrame();
}

void Form1::CloseFunctionFrame() {
  Frame5.SetVisible(false);
  SelectEntryText();
}
