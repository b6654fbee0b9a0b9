// The keys of the sale screen that a supervisor password can lock, each by
// the password flag of its own BUTTONS.INF record. `authorize` holds the
// code of the key whose password is awaited (0: none).
#pragma once

#include <array>
#include <cstdint>

// The box the awaited password is typed into: the sale screen's password
// box, or the amount box of the "Function Keys" frame (the discount keys).
enum class PasswordBox { kText2, kText5 };

struct GuardedKey {
  std::uint8_t code;          // its `authorize` value
  int button_record;          // the BUTTONS.INF record carrying its flag
  PasswordBox box;
  // The key refuses at once, before anything else, while another key waits,
  // and leaves that key waiting.
  bool early_sequence_check;
};

inline constexpr GuardedKey kRefundKey{1, 3, PasswordBox::kText2, true};
inline constexpr GuardedKey kVoidKey{2, 2, PasswordBox::kText2, true};
inline constexpr GuardedKey kCancelSaleKey{3, 8, PasswordBox::kText2, true};
inline constexpr GuardedKey kPriceOverrideKey{4, 20, PasswordBox::kText2, false};
inline constexpr GuardedKey kPriceShiftKey{5, 7, PasswordBox::kText2, true};
inline constexpr GuardedKey kPayOutKey{6, 11, PasswordBox::kText2, false};
inline constexpr GuardedKey kBufferPrintKey{7, 5, PasswordBox::kText2, true};
inline constexpr GuardedKey kNoSaleKey{8, 10, PasswordBox::kText2, true};
inline constexpr GuardedKey kFunctionKey{9, 54, PasswordBox::kText2, false};
inline constexpr GuardedKey kDiscount1Key{10, 50, PasswordBox::kText5, false};
inline constexpr GuardedKey kDiscount2Key{11, 51, PasswordBox::kText5, false};
inline constexpr GuardedKey kPercentDiscountKey{12, 52, PasswordBox::kText5, false};
inline constexpr GuardedKey kRandDiscountKey{13, 53, PasswordBox::kText5, false};

inline constexpr std::array<GuardedKey, 13> kGuardedKeys = {
    kRefundKey,      kVoidKey,      kCancelSaleKey,      kPriceOverrideKey, kPriceShiftKey,
    kPayOutKey,      kBufferPrintKey, kNoSaleKey,        kFunctionKey,      kDiscount1Key,
    kDiscount2Key,   kPercentDiscountKey, kRandDiscountKey};

// The key of an `authorize` code; nullptr for 0 and unknown codes.
inline const GuardedKey* GuardedKeyOfCode(std::uint8_t code) {
  for (const GuardedKey& key : kGuardedKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// The order in which a card swipe ending in each box looks for the waiting
// key. The till has always tried Cancel Sale first.
inline constexpr std::array<std::uint8_t, 9> kText2SwipeOrder = {3, 1, 2, 5, 6, 4, 7, 8, 9};
inline constexpr std::array<std::uint8_t, 4> kText5SwipeOrder = {10, 11, 12, 13};
