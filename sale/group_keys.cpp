// The group keys, the group-search keys, their page keys and HOME. A group
// key fills the hidden group list with the names of the group's products,
// and the product keys then show that list.
#include "app/form1.h"

namespace {

constexpr std::uint8_t kLastGroupPage = 4;
constexpr int kGroupsPerPage = 20;

}  // namespace

// The names of the group's products in table order, duplicates included.
void Form1::FillGroupList(int group) {
  SaleState& s = state();
  s.group_list_mode = true;
  s.key_page = 0;
  List2.Clear();
  db::Recordset products = till().veldo().OpenRecordset(
      "Products", {{"group_number", db::CompareOp::Equal, basic::Variant(std::int32_t{group})}});
  for (; !products.Eof(); products.MoveNext()) List2.AddItem(products.Field("ProductName").ToString());
  LoadSaleKeys();
  info.SetText("");
  SelectEntryText();
}

void Form1::Command32_Click(int index) {
  if (!state().clerk_logged_on) {
    RefuseKeyWithoutClerk();
    return;
  }
  FillGroupList(state().group_page * kGroupsPerPage + index + 1);
}

// The group-search keys are labelled with the groups from group 1 on,
// whatever the group page, so each lists the group it names.
void Form1::Command35_Click(int index) {
  if (!state().clerk_logged_on) {
    RefuseForWantOfClerk("CLERK LOGON REQUIRED");
    return;
  }
  FillGroupList(index + 1);
}

void Form1::Command33_Click() {
  SaleState& s = state();
  if (!s.clerk_logged_on) {
    RefuseKeyWithoutClerk();
    return;
  }
  if (s.group_page > 0) --s.group_page;
  LoadSaleKeys();
  SelectEntryText();
}

void Form1::Command34_Click() {
  SaleState& s = state();
  if (!s.clerk_logged_on) {
    RefuseKeyWithoutClerk();
    return;
  }
  if (s.group_page < kLastGroupPage) ++s.group_page;
  LoadSaleKeys();
  SelectEntryText();
}

void Form1::Command5_Click() {
  SaleState& s = state();
  s.group_list_mode = false;
  s.key_page = 0;
  s.group_page = 0;
  LoadSaleKeys();
  SelectEntryText();
}
