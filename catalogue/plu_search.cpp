// PLU SEARCH on the product editor: every product as a line "NAME -  [number]"
// in a sorted list, the first line beginning with the typed text selected as
// it is typed, and Enter or a double click showing the chosen product.
// Nothing is written.
#include <string>
#include <vector>

#include "catalogue/plu_form.h"
#include "catalogue/plu_form_parts.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

using namespace plu_form_parts;

namespace {

constexpr std::string_view kNumberOpening = "-  [";

}  // namespace

void PLU::Command2_Click() {
  Frame5.SetVisible(true);
  Textbox1.TrySetFocus();
  Listbox1.Clear();
  std::vector<std::string> lines;
  veldo().ForEachRow("Products", {"ProductName", "PRODUCTID"}, [&lines](db::FieldRow row) {
    std::string line = row[0].ToString();
    line.append(" ").append(kNumberOpening).append(basic::NumberText(row[1])).append("]");
    lines.push_back(std::move(line));
  });
  Listbox1.AddItems(std::move(lines));
  Textbox1.SetText("");
  Textbox1.TrySetFocus();
}

// The first line after the first that begins with the text, any letter
// case; the first line only when no later one does.
void PLU::Textbox1_Change() { Listbox1.SelectString(0, Textbox1.Text()); }

void PLU::Textbox1_KeyDown(int& key_code, int shift) {
  (void)shift;
  if (key_code == forms::vbKeyEscape) {
    CloseSearch();
  } else if (key_code == forms::vbKeyReturn) {
    key_code = 0;
    ChooseSearchEntry();
    SelectWholeText(Text5);
  } else if (key_code == forms::vbKeyUp || key_code == forms::vbKeyDown) {
    const bool up = key_code == forms::vbKeyUp;
    key_code = 0;
    Listbox1.TrySetFocus();
    SendKeys(up ? "{UP}" : "{DOWN}");
  }
}

void PLU::Listbox1_KeyDown(int& key_code, int shift) {
  (void)shift;
  if (key_code == forms::vbKeyReturn) {
    key_code = 0;
    ChooseSearchEntry();
    SelectWholeText(Text1);
  } else if (key_code == forms::vbKeyEscape) {
    CloseSearch();
  }
}

void PLU::Listbox1_DblClick() {
  Listbox1.TrySetFocus();
  SendKeys("{ENTER}");
}

void PLU::CloseSearch() {
  Frame5.SetVisible(false);
  Text1.TrySetFocus();
}

// The chosen line goes into the search box, whose typing step then runs on
// the whole line; the line chosen stays the one selected, also where it is
// the beginning of a later line ("COKE -  [1]" and "COKE -  [12]").
void PLU::ChooseSearchEntry() {
  const int chosen = Listbox1.ListIndex();
  Textbox1.SetText(Listbox1.Text());
  if (chosen >= 0 && Listbox1.ListIndex() != chosen) Listbox1.SetListIndex(chosen);
  PickSearchResult();
  ShowProductRecord();
}

// Puts the product source on the product of the list's selected line.
void PLU::PickSearchResult() {
  const std::string line = Listbox1.Text();
  if (Listbox1.ListIndex() < 0) {
    Textbox1.SetText("");
    Textbox1.TrySetFocus();
    Frame5.SetVisible(false);
    return;
  }
  const std::size_t opening = line.find(kNumberOpening);
  if (opening == std::string::npos) return;
  const std::size_t start = opening + kNumberOpening.size();
  const std::string number = line.size() > start ? line.substr(start, line.size() - start - 1) : std::string();
  products().FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(basic::Val(number)));
  Frame5.SetVisible(false);
}
