#include "backoffice/cash_declare.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "common/money_text.h"
#include "platform/basic/currency.h"
#include "platform/basic/format.h"
#include "platform/basic/val.h"
#include "platform/forms/keys.h"
#include "reports/report_page.h"

namespace {

constexpr std::string_view kNotNumeric = "Only Numeric values are allowed......";

// Face values in ten-thousandths of a rand, row by row.
constexpr std::array<std::int64_t, Cash_Declare::kDenominations> kFaceValues = {
    100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000};

// Beyond what any drawer holds, and far inside what Currency can add up.
constexpr double kLargestAmount = 1e12;

// An amount as a box reads, by its leading number; nothing when it is too
// large to be counted.
std::optional<basic::Currency> DeclaredAmountOf(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= kLargestAmount) return std::nullopt;
  return basic::CCur(value);
}

basic::Currency BoxAmount(const forms::TextBox& box) {
  return DeclaredAmountOf(basic::Val(box.Text())).value_or(basic::Currency());
}

}  // namespace

Cash_Declare::Cash_Declare(forms::Application& app, Till& till) : Form(app, "Cash_Declare"), till_(&till) {
  SetDesignValues();
  Text1.On(&forms::TextBox::KeyPress, [this](int index, int& key_ascii) { Text1_KeyPress(index, key_ascii); });
  Text3.KeyPress = [this](int& key_ascii) { Text3_KeyPress(key_ascii); };
  Text4.KeyPress = [this](int& key_ascii) { Text4_KeyPress(key_ascii); };
  Command1.Click = [this] { Command1_Click(); };
}

// The 1c count box has the focus: its text is selected for typing over.
void Cash_Declare::Form_Load() {
  DoEvents();
  SendKeys("{Home}+{End}");
}

void Cash_Declare::Text1_KeyPress(int index, int& key_ascii) {
  if (key_ascii != forms::vbKeyReturn) return;
  forms::TextBox& count = Text1(index);
  const std::optional<basic::Currency> value =
      basic::IsNumeric(count.Text())
          ? DeclaredAmountOf(basic::Val(count.Text()) * basic::Currency::FromRaw(kFaceValues[static_cast<std::size_t>(index)]).ToDouble())
          : std::nullopt;
  if (!value) {
    RefuseNumber(count);
    return;
  }
  Text2(index).SetText(MoneyText(*value));
  MoveToNextBox();
  AddUpCash();
}

// CREDIT CARDS and VOUCHERS are only checked; EXIT reads them.
void Cash_Declare::TypedTotal_KeyPress(forms::TextBox& box, int& key_ascii) {
  if (key_ascii != forms::vbKeyReturn) return;
  if (basic::IsNumeric(box.Text()) && DeclaredAmountOf(basic::Val(box.Text()))) {
    MoveToNextBox();
    return;
  }
  RefuseNumber(box);
}

void Cash_Declare::RefuseNumber(forms::TextBox& box) {
  MsgBox(kNotNumeric);
  box.SetText("0");
  DoEvents();
  box.SelectAll();
}

void Cash_Declare::MoveToNextBox() {
  SendKeys("{Tab}");
  DoEvents();
  SendKeys("{Home}+{End}");
  DoEvents();
}

// The cash total adds the values as the boxes show them.
void Cash_Declare::AddUpCash() {
  basic::Currency total;
  for (int row = 0; row < kDenominations; ++row) total += BoxAmount(Text2(row));
  Text2(kDenominations).SetText(MoneyText(total));
}

// The three boxes count as they read, whether confirmed with Enter or not.
void Cash_Declare::Command1_Click() {
  till_->state.cash_declared = true;
  declared_ = {BoxAmount(Text2(kDenominations)), BoxAmount(Text3), BoxAmount(Text4)};
  PrintCashDeclaration(*till_, declared_);
  Unload();
}

void PrintCashDeclaration(Till& till, const CashDeclaration& declared) {
  ReportPage page(till);
  if (page.mode() == PrinterMode::narrow_58mm) page.printer().SetFontSize(7);
  const int amount_x = page.Pick(3000, 1800, 5000);
  page.Print(ReportPage::Blanks(15));
  page.Print(ReportPage::Blanks(page.Pick(14, 7, 11)) + "CASH DECLARATION REPORT");
  page.Print(ReportPage::Blanks(16));
  page.PrintStay("CASH");
  page.PrintMoneyAt(amount_x, declared.cash);
  page.PrintStay("CREDIT CARD");
  page.PrintMoneyAt(amount_x, declared.card);
  page.PrintStay(page.Pick<std::string_view>("VOUCHERS / OTHER MEDIA", "VOUCHER/OTHER MEDIA", "VOUCHERS / OTHER MEDIA"));
  page.PrintMoneyAt(amount_x, declared.voucher);
  page.Print(ReportPage::Blanks(19));
  page.Print(ReportPage::Blanks(19));
  page.Print(ReportPage::Blanks(page.Pick(19, 13, 11)) + "*** END OF REPORT ***");
  page.Print(ReportPage::Blanks(19));
  page.Print(ReportPage::Blanks(19));
}

CashDeclaration ShowCashDeclaration(forms::Application& app, Till& till) {
  Cash_Declare declaration(app, till);
  declaration.Show(forms::vbModal);
  return declaration.Declared();
}
