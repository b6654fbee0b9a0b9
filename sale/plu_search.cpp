// PLU SEARCH: every product in a sorted list by name and price, a search
// box that selects the first entry beginning with what is typed, a letter
// keyboard, UP, DOWN, SELECT and QUIT. SELECT rings the product up as if
// its number had been typed.
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

constexpr std::string_view kPriceOpening = " -  [R ";
constexpr std::string_view kPriceClosing = " ]";
constexpr std::string_view kEntrySeparator = "-  [";

constexpr int kSearchDigitKeys = 10;
constexpr int kSearchDashKey = 10;
constexpr int kSearchFirstLetterKey = 11;
constexpr int kSearchLastLetterKey = 36;
constexpr int kSearchSpaceKey = 37;
constexpr int kSearchBackKey = 38;

// "COLA -  [R 12.50 ]"; a product without a price shows none. Made in one
// string: the list is built of 100,000 of them at a time.
std::string SearchEntry(const basic::Variant& name, const basic::Variant& price) {
  const std::string price_text = price.IsNull() ? "" : basic::Format(price.ToCurrency(), "###.00");
  std::string entry;
  const bool text = name.kind() == basic::Variant::Kind::String;
  const std::string other_name = text ? std::string() : name.ToString();
  const std::string& name_text = text ? name.AsString() : other_name;
  entry.reserve(name_text.size() + kPriceOpening.size() + price_text.size() + kPriceClosing.size());
  entry.append(name_text).append(kPriceOpening).append(price_text).append(kPriceClosing);
  return entry;
}

// The search text after letter key `index`; unchanged for the blank keys.
std::string WithLetterKey(std::string text, int index) {
  if (index < kSearchDigitKeys) return text + static_cast<char>('0' + index);
  if (index == kSearchDashKey) return text + '-';
  if (index >= kSearchFirstLetterKey && index <= kSearchLastLetterKey) return text + static_cast<char>(index + 54);
  if (index == kSearchSpaceKey) return text + ' ';
  if (index == kSearchBackKey && !text.empty()) {
    // The letter keys type ASCII; a typed letter may be longer in UTF-8.
    std::size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    text.erase(last);
  }
  return text;
}

}  // namespace

void Form1::Command19_Click() {
  const SaleState& s = state();
  Timer1.SetEnabled(false);
  if (!s.clerk_logged_on) {
    RefuseForWantOfClerk("CLERK LOGON REQUIRED");
    return;
  }
  if (s.pay_out_mode) {
    SelectEntryText();
    return;
  }
  List1.Clear();
  Frame2.SetVisible(true);
  FillSearchList();
  Text3.SetText("");
  Text3.TrySetFocus();
}

// Every product, in table order; the list sorts them.
void Form1::FillSearchList() {
  std::vector<std::string> entries;
  till().veldo().ForEachRow("Products", {"ProductName", "price1"},
                            [&entries](db::FieldRow product) { entries.push_back(SearchEntry(product[0], product[1])); });
  List1.AddItems(std::move(entries));
}

void Form1::Text3_Change() { List1.SelectString(0, Text3.Text()); }

void Form1::Command31_Click(int index) { Text3.SetText(WithLetterKey(Text3.Text(), index)); }

void Form1::Command29_Click() {
  List1.TrySetFocus();
  SendKeys("{UP}");
}

void Form1::Command30_Click() {
  List1.TrySetFocus();
  SendKeys("{DOWN}");
}

void Form1::Command26_Click() {
  Frame2.SetVisible(false);
  info.TrySetFocus();
}

void Form1::Command28_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  const std::string entry = List1.Text();
  if (entry.empty()) {
    Text3.SetText("");
    Text3.TrySetFocus();
    return;
  }
  SelectSearchEntry(entry);
}

// The entry's name and price name the product: the first in table order
// with exactly that name and that level-1 price. One that is no longer
// there is not found, never another product.
void Form1::SelectSearchEntry(const std::string& entry) {
  const std::size_t separator = entry.find(kEntrySeparator);
  if (separator == std::string::npos || separator < 1) {
    Text3.SetText("");
    return;
  }
  const std::string name = entry.substr(0, separator - 1);
  const std::size_t price_start = separator + kPriceOpening.size() - 1;
  const std::size_t price_length = entry.size() - price_start - kPriceClosing.size();
  const std::string price_text = entry.size() >= price_start + kPriceClosing.size()
                                     ? entry.substr(price_start, price_length)
                                     : std::string();
  std::optional<double> product_number;
  if (basic::IsNumeric(price_text)) {
    db::Recordset products = till().veldo().OpenRecordset("Products");
    products.FindFirst({{"ProductName", db::CompareOp::Like, basic::Variant(name)},
                        {"price1", db::CompareOp::Equal, basic::Variant(basic::CCur(basic::Val(price_text)))}});
    if (!products.NoMatch()) product_number = products.Field("PRODUCTID").ToDouble();
  }
  if (!product_number) {
    MsgBox("PLU NOT FOUND");
    Text3.SetText("");
    Text3.TrySetFocus();
    return;
  }
  info.SetText(basic::NumberText(*product_number));
  Frame2.SetVisible(false);
  std::int16_t typed_code = -3;
  RingUpItem(typed_code);
}
