/*
 * Holds the demo shop's clerks, groups, products and modifier variants as constant tables and
 * hands them out as spans. demo_data.cpp walks these spans to fill the fresh databases, so a
 * product's place in kProducts becomes its product number and key, and each clerk and group number
 * here must already exist in the new files, or that code throws. Prices and costs are built with
 * Rand and key colours with Colour, both defined here.
 */
#include "tools/orvex-demo-data/demo_menu.h"

namespace demo {

namespace {

// Packs red into the low byte, then green, then blue. For example, Colour(255, 214, 170) is 0xFF |
// 0xD6 << 8 | 0xAA << 16 = 0xAAD6FF. Nothing masks the parts, so each is taken to be 0 to 255.
constexpr std::uint32_t Colour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | green << 8 | blue << 16;
}

// Turns rand and cents into the raw value: whole cents times 100. For example, Rand(4, 50) is (400
// + 50) * 100 = 45000, and Rand(18) is 180000.
basic::Currency Rand(std::int64_t rand, std::int64_t cents = 0) {
  return basic::Currency::FromRaw((rand * 100 + cents) * 100);
}

// SetClerks finds each number in the new clerk table and throws if it is missing. An empty
// supervisor password, as for BEN, leaves pass_auth as the new file has it.
constexpr DemoClerk kClerks[] = {
    {1, "ANNA", "1111", "9999"},  // the manager: a new till's first clerk, with every right
    {2, "BEN", "2222", ""},
};

// A product's group field must be one of these numbers, or GroupNumbered throws std::logic_error.
// The name and colour are copied into each product of the group.
constexpr DemoGroup kGroups[] = {
    {1, "HOT DRINKS", Colour(255, 214, 170)},
    {2, "COLD DRINKS", Colour(170, 220, 255)},
    {3, "BEER & CIDER", Colour(255, 236, 140)},
    {4, "WINE & SPIRITS", Colour(230, 180, 230)},
    {5, "FOOD", Colour(190, 235, 170)},
};

// Entry n (counting from 1) becomes PRODUCTID n and key n. Groups 3 and 4 have a lower price2 than
// price1, while the others keep one price.
const DemoProduct kProducts[] = {
    {"ESPRESSO", 1, Rand(18), Rand(18), Rand(4, 50), 150},
    {"DOUBLE ESPRESSO", 1, Rand(24), Rand(24), Rand(7), 150},
    {"CAPPUCCINO", 1, Rand(26), Rand(26), Rand(7, 50), 150},
    {"CAFE LATTE", 1, Rand(28), Rand(28), Rand(8), 150},
    {"FLAT WHITE", 1, Rand(27), Rand(27), Rand(7, 80), 120},
    {"HOT CHOCOLATE", 1, Rand(28), Rand(28), Rand(8, 50), 80},
    {"ROOIBOS TEA", 1, Rand(18), Rand(18), Rand(3), 100},
    {"CHAI LATTE", 1, Rand(29), Rand(29), Rand(8, 50), 80},
    {"COLA", 2, Rand(18), Rand(18), Rand(8, 50), 48},
    {"LEMONADE", 2, Rand(22), Rand(22), Rand(6), 60},
    {"ORANGE JUICE", 2, Rand(24), Rand(24), Rand(9), 40},
    {"SPARKLING WATER", 2, Rand(16), Rand(16), Rand(6, 50), 48},
    {"STILL WATER", 2, Rand(15), Rand(15), Rand(5, 50), 48},
    {"ICED TEA", 2, Rand(24), Rand(24), Rand(7), 40},
    {"GINGER BEER", 2, Rand(22), Rand(22), Rand(9, 50), 48},
    {"MILKSHAKE", 2, Rand(38), Rand(38), Rand(12), 40},
    {"DRAUGHT LAGER", 3, Rand(35), Rand(28), Rand(12), 100},
    {"DRAUGHT ALE", 3, Rand(38), Rand(30), Rand(13, 50), 100},
    {"PILSNER", 3, Rand(32), Rand(26), Rand(11, 50), 72},
    {"WHEAT BEER", 3, Rand(42), Rand(34), Rand(16), 48},
    {"STOUT", 3, Rand(40), Rand(32), Rand(15), 48},
    {"IPA", 3, Rand(45), Rand(36), Rand(17, 50), 48},
    {"APPLE CIDER", 3, Rand(36), Rand(29), Rand(13), 48},
    {"PEAR CIDER", 3, Rand(36), Rand(29), Rand(13), 48},
    {"HOUSE RED", 4, Rand(45), Rand(36), Rand(14), 60},
    {"HOUSE WHITE", 4, Rand(45), Rand(36), Rand(14), 60},
    {"ROSE", 4, Rand(45), Rand(36), Rand(14), 40},
    {"SPARKLING WINE", 4, Rand(55), Rand(44), Rand(18), 30},
    {"GIN & TONIC", 4, Rand(52), Rand(42), Rand(16), 60},
    {"WHISKY", 4, Rand(48), Rand(39), Rand(15), 60},
    {"VODKA & MIXER", 4, Rand(46), Rand(37), Rand(13, 50), 60},
    {"RUM & COLA", 4, Rand(46), Rand(37), Rand(13, 50), 60},
    {"TOASTED SANDWICH", 5, Rand(55), Rand(55), Rand(18), 30},
    {"CHICKEN WRAP", 5, Rand(72), Rand(72), Rand(26), 25},
    {"BEEF BURGER", 5, Rand(95), Rand(95), Rand(36), 25},
    {"VEGGIE BURGER", 5, Rand(89), Rand(89), Rand(30), 20},
    {"FRIES", 5, Rand(32), Rand(32), Rand(8), 60},
    {"NACHOS", 5, Rand(68), Rand(68), Rand(22), 20},
    {"CHEESECAKE", 5, Rand(45), Rand(45), Rand(14), 16},
    {"MUFFIN", 5, Rand(26, 50), Rand(26, 50), Rand(8), 24},
};

// LARGE (modifier 1) and EXTRA SHOT (modifier 2) on the coffees.
const DemoVariant kVariants[] = {
    {1003, "LARGE CAPPUCCINO", 1, Rand(32), Rand(32), Rand(9, 50)},
    {1004, "LARGE CAFE LATTE", 1, Rand(34), Rand(34), Rand(10)},
    {1005, "LARGE FLAT WHITE", 1, Rand(33), Rand(33), Rand(9, 80)},
    {1006, "LARGE HOT CHOCOLATE", 1, Rand(34), Rand(34), Rand(10, 50)},
    {1008, "LARGE CHAI LATTE", 1, Rand(35), Rand(35), Rand(10, 50)},
    {2003, "CAPPUCCINO +SHOT", 1, Rand(32), Rand(32), Rand(9, 50)},
    {2004, "CAFE LATTE +SHOT", 1, Rand(34), Rand(34), Rand(10)},
    {2005, "FLAT WHITE +SHOT", 1, Rand(33), Rand(33), Rand(9, 80)},
};

}  // namespace

// Each span views a namespace-scope array, so it stays valid for the whole run.
std::span<const DemoClerk> Clerks() { return kClerks; }
std::span<const DemoGroup> Groups() { return kGroups; }
std::span<const DemoProduct> Products() { return kProducts; }
std::span<const DemoVariant> Variants() { return kVariants; }

}  // namespace demo
