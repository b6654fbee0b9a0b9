// The product keys, their page keys and the modifier keys. A product key
// rings up the product of its place on the current page (or in the group
// list), or picks a tab while the keys show tabs.
#include "app/form1.h"
#include "sale/modifier_key_colours.h"

namespace {

constexpr std::uint8_t kLastProductPage = 4;
constexpr std::uint8_t kFirstTabPage = 10;
constexpr std::uint8_t kSecondTabPage = 11;
constexpr int kTabsPerPage = 50;

}  // namespace

void Form1::Command1_Click(int index) {
  const SaleState& s = state();
  Timer1.SetEnabled(false);
  if (Frame1.Visible() || Frame4.Visible()) {
    MsgBox("Enter details on pop up box first");
    return;
  }
  const SaleScreenState now = SaleScreenStateNow();
  if (now == SaleScreenState::kNoClerk) {
    RefuseForWantOfClerk("CLERK LOGON REQUIRED");
    return;
  }
  if (now == SaleScreenState::kPasswordAwaited) {
    MsgBox("Password Required....");
    Text2.TrySetFocus();
    return;
  }
  if (s.pay_out_mode) {
    SelectEntryText();
    return;
  }
  if (KeyMayAct(SaleKeyKind::kChoosesAccount, now)) {
    PickTab(index);
    return;
  }
  std::int16_t item_ref = static_cast<std::int16_t>(index);
  RingUpItem(item_ref);
}

// A tab key: the tab of the key's place on the tab page opens; outside a
// sale the grid starts afresh for it.
void Form1::PickTab(int index) {
  SaleState& s = state();
  s.tab_index = static_cast<std::int16_t>(s.key_page == kSecondTabPage ? index + kTabsPerPage : index);
  if (!s.sale_active) {
    ResetSaleGrid();
    grid.SetTopRow(1);
    s.grid_row = 1;
    ResetSaleState(1);
  }
  OpenTabAccount();
}

void Form1::Command15_Click() {
  SaleState& s = state();
  if (s.key_page > 9 && s.tab_open) {
    LoadTabKeys(kFirstTabPage);
    return;
  }
  if (s.key_page > 0) --s.key_page;
  LoadSaleKeys();
  SelectEntryText();
}

void Form1::Command16_Click() {
  SaleState& s = state();
  if (s.key_page > 9 && s.tab_open) {
    LoadTabKeys(kSecondTabPage);
    return;
  }
  if (s.key_page < kLastProductPage) ++s.key_page;
  LoadSaleKeys();
  SelectEntryText();
}

void Form1::Command12_Click(int index) {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  if (SaleScreenStateNow() == SaleScreenState::kNoClerk) {
    RefuseKeyWithoutClerk();
    return;
  }
  const std::int16_t offset = static_cast<std::int16_t>(1000 * (index + 1));
  if (s.modifier_offset > 999 && s.modifier_offset == offset) {
    Command12[index].SetBackColor(kModifierBaseColour);
    s.modifier_offset = 0;
    SelectEntryText();
    return;
  }
  if (s.modifier_offset > 999) {
    for (int key = 0; key <= 4; ++key) Command12[key].SetBackColor(kModifierBaseColour);
  }
  Command12[index].SetBackColor(kModifierActiveColour);
  s.modifier_offset = offset;
  SelectEntryText();
}

// The refusal of the modifier, group and group page keys: the exchange
// timer stays off through it and runs again outside a sale.
void Form1::RefuseKeyWithoutClerk() {
  Timer1.SetEnabled(false);
  RefuseForWantOfClerk("CLERK LOGON REQUIRED");
  if (!state().sale_active) Timer1.SetEnabled(true);
}
