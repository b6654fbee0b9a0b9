// The demo shop: a small cafe and bar with two clerks and forty products on
// the first key page, for trying the till out.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/basic/currency.h"

namespace demo {

inline constexpr std::string_view kStoreName = "THE CORNER CAFE";
inline constexpr std::string_view kReceiptFooter = "THANK YOU - COME AGAIN";
// The CUPS queue the demo prints its receipts and reports on; scripts/run.sh
// sets it up.
inline constexpr std::string_view kDemoPrinter = "orvex-demo";

struct DemoClerk {
  int number;
  std::string_view name;
  std::string_view logon_password;      // typed at CLERK ID
  std::string_view supervisor_password; // empty: authorises nothing
};

struct DemoGroup {
  int number;
  std::string_view name;
  std::uint32_t key_colour;  // Windows colour (&HBBGGRR) of its products' keys
};

struct DemoProduct {
  std::string_view name;
  int group;
  basic::Currency price1;  // the normal price
  basic::Currency price2;  // the happy-hour price
  basic::Currency cost;    // what one costs the shop, below both prices net of VAT
  float stock;             // units on hand
};

// A variant that a modifier key rings up: modifier k, then the key of
// product n, rings up product 1000 x k + n. Variants keep no stock.
struct DemoVariant {
  int number;
  std::string_view name;
  int group;
  basic::Currency price1;
  basic::Currency price2;
  basic::Currency cost;
};

// The captions of the five modifier keys; a blank key rings nothing.
inline constexpr std::string_view kModifierCaptions[] = {"LARGE", "EXTRA SHOT", " ", " ", " "};

std::span<const DemoClerk> Clerks();
std::span<const DemoGroup> Groups();
// In key order: product n is key n of the first page.
std::span<const DemoProduct> Products();
// The variants of the hot drinks under the first two modifier keys.
std::span<const DemoVariant> Variants();

}  // namespace demo
