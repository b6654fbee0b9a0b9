#include "tools/orvex-demo-data/demo_menu.h"

namespace demo {

namespace {

constexpr std::uint32_t Colour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | green << 8 | blue << 16;
}

basic::Currency Rand(std::int64_t rand, std::int64_t cents = 0) {
  return basic::Currency::FromRaw((rand * 100 + cents) * 100);
}

constexpr DemoClerk kClerks[] = {
    {1, "ANNA", "1111", "9999"},  // the manager: a new till's first clerk, with every right
    {2, "BEN", "2222", ""},
};

constexpr DemoGroup kGroups[] = {
    {1, "HOT DRINKS", Colour(255, 214, 170)},
    {2, "COLD DRINKS", Colour(170, 220, 255)},
    {3, "BEER & CIDER", Colour(255, 236, 140)},
    {4, "WINE & SPIRITS", Colour(230, 180, 230)},
    {5, "FOOD", Colour(190, 235, 170)},
};

const DemoProduct kProducts[] = {
    {"ESPRESSO", 1, Rand(18), Rand(18)},
    {"DOUBLE ESPRESSO", 1, Rand(24), Rand(24)},
    {"CAPPUCCINO", 1, Rand(26), Rand(26)},
    {"CAFE LATTE", 1, Rand(28), Rand(28)},
    {"FLAT WHITE", 1, Rand(27), Rand(27)},
    {"HOT CHOCOLATE", 1, Rand(28), Rand(28)},
    {"ROOIBOS TEA", 1, Rand(18), Rand(18)},
    {"CHAI LATTE", 1, Rand(29), Rand(29)},
    {"COLA", 2, Rand(18), Rand(18)},
    {"LEMONADE", 2, Rand(22), Rand(22)},
    {"ORANGE JUICE", 2, Rand(24), Rand(24)},
    {"SPARKLING WATER", 2, Rand(16), Rand(16)},
    {"STILL WATER", 2, Rand(15), Rand(15)},
    {"ICED TEA", 2, Rand(24), Rand(24)},
    {"GINGER BEER", 2, Rand(22), Rand(22)},
    {"MILKSHAKE", 2, Rand(38), Rand(38)},
    {"DRAUGHT LAGER", 3, Rand(35), Rand(28)},
    {"DRAUGHT ALE", 3, Rand(38), Rand(30)},
    {"PILSNER", 3, Rand(32), Rand(26)},
    {"WHEAT BEER", 3, Rand(42), Rand(34)},
    {"STOUT", 3, Rand(40), Rand(32)},
    {"IPA", 3, Rand(45), Rand(36)},
    {"APPLE CIDER", 3, Rand(36), Rand(29)},
    {"PEAR CIDER", 3, Rand(36), Rand(29)},
    {"HOUSE RED", 4, Rand(45), Rand(36)},
    {"HOUSE WHITE", 4, Rand(45), Rand(36)},
    {"ROSE", 4, Rand(45), Rand(36)},
    {"SPARKLING WINE", 4, Rand(55), Rand(44)},
    {"GIN & TONIC", 4, Rand(52), Rand(42)},
    {"WHISKY", 4, Rand(48), Rand(39)},
    {"VODKA & MIXER", 4, Rand(46), Rand(37)},
    {"RUM & COLA", 4, Rand(46), Rand(37)},
    {"TOASTED SANDWICH", 5, Rand(55), Rand(55)},
    {"CHICKEN WRAP", 5, Rand(72), Rand(72)},
    {"BEEF BURGER", 5, Rand(95), Rand(95)},
    {"VEGGIE BURGER", 5, Rand(89), Rand(89)},
    {"FRIES", 5, Rand(32), Rand(32)},
    {"NACHOS", 5, Rand(68), Rand(68)},
    {"CHEESECAKE", 5, Rand(45), Rand(45)},
    {"MUFFIN", 5, Rand(26, 50), Rand(26, 50)},
};

}  // namespace

std::span<const DemoClerk> Clerks() { return kClerks; }
std::span<const DemoGroup> Groups() { return kGroups; }
std::span<const DemoProduct> Products() { return kProducts; }

}  // namespace demo
