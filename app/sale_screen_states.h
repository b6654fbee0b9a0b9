// Which keys may act in which state of the sale screen: the one place that
// says so. A key asks here instead of testing the sale's flags itself; where
// the table lets it act, the key's own rules (an amount typed, a sale open)
// still decide what it does. While a password is awaited the guard decides
// (app/password_guard.cpp): the waiting key's next press checks it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The state a key finds the sale screen in. Several can hold at once; the
// first that holds, in this order, is the screen's state.
enum class SaleScreenState {
  kNoClerk,           // nobody is logged on
  kPasswordAwaited,   // a guarded key waits for its supervisor password
  kChoosingAccount,   // OPEN TAB pressed and no account opened yet: the account
                      // keys show, or a free tab's name is being typed
  kOnScreenKeyboard,  // the on-screen keyboard waits for a text line or a reason
  kPayOut,            // a pay out is armed
  kAccountOpen,       // an account's sale is open
  kReady,             // a clerk, with a sale open or none
};
inline constexpr std::size_t kSaleScreenStates = 7;

// What a key does, as far as its right to act goes.
enum class SaleKeyKind {
  // Writes a line or readies one: an item by product key, by a number typed
  // and Enter or PLU, by barcode or by PLU SEARCH's SELECT; a tender of any
  // kind and SUB TOTAL; a discount; VOID, REFUND, CORR, X, a modifier, PRICE
  // O/R; TEXT and its line; a pay out; NO SALE; Cancel Sale.
  kWritesLine,
  // A product key while the account keys show: it chooses the account.
  kChoosesAccount,
};
inline constexpr std::size_t kSaleKeyKinds = 2;

// What the sale screen shows and holds, as the states are told apart.
struct SaleScreenFacts {
  bool clerk_logged_on = false;
  bool password_awaited = false;
  bool tab_open = false;
  // An account's sale has lines from its opening line on.
  bool sale_active = false;
  bool keyboard_up = false;
  bool pay_out_mode = false;
};

SaleScreenState SaleScreenStateOf(const SaleScreenFacts& facts);

// The state as if no password were awaited: what a key the waiting request
// does not hold finds (the guard decides only for the key that waits).
SaleScreenState SaleScreenStateBesidesPassword(const SaleScreenFacts& facts);

// True when a key of `kind` may act in `state`.
bool KeyMayAct(SaleKeyKind kind, SaleScreenState state);

// The one refusal of every key that writes a line while OPEN TAB waits for
// an account: no line may reach an account the clerk did not choose.
inline constexpr std::string_view kChooseAccountFirst = "Choose an account first....or....SAVE TAB";
