// The entry box's own keys: Enter after a typed code, and the Ctrl+D that a
// keyboard-wedge scanner sends after the code it typed (";" and the code).
#include "app/form1.h"

namespace {

constexpr int kEnter = 13;
constexpr int kScannerEnd = 4;  // Ctrl+D
// What RingUpItem is told the code in `info` is.
constexpr std::int16_t kTypedCode = -3;
constexpr std::int16_t kScannedCode = -1;

}  // namespace

// The key is not taken away: it reaches `info` as usual.
void Form1::info_KeyPress(int& key_ascii) {
  if (key_ascii != kEnter && key_ascii != kScannerEnd) return;
  if (SaleScreenStateNow() == SaleScreenState::kNoClerk) {
    RefuseWithExchangeBetweenSales("CLERK LOGON REQUIRED..");
    return;
  }
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  info.TrySetFocus();
  info.SelectAll();
  std::int16_t item_ref = key_ascii == kEnter ? kTypedCode : kScannedCode;
  RingUpItem(item_ref);
}

// The exchange stands still while the refusal is shown, and runs again
// between sales.
void Form1::RefuseWithExchangeBetweenSales(std::string_view message) {
  Timer1.SetEnabled(false);
  RefuseForWantOfClerk(message);
  if (!state().sale_active) Timer1.SetEnabled(true);
}
