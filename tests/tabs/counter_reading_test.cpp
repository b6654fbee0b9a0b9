// Sales rung up from generated key sequences. After every key, SALE.NEW
// read from disk as the start reads it gives the counter's figures, counts
// and CORR target, and the counter's own reading of the lines, and each grid
// row showing a line shows it as a reading of the file does. The same keys
// are pressed in a copy of the shop at the counter with no restart and no
// recall between them, and whatever each copy leaves open is closed; the
// sale open at the end is also closed after a park and a recall, and after
// the program ended without a word and started again. Every way closes the
// same (the postings per product and level, the media, clerk and account
// totals, the journal, SALE.OLD and the receipt copies). Refusals belong to
// the sequences too: every message is answered; so do writes of SALE.NEW
// reported failed after their lines reached it. Part payments of every
// tender, tips, pay outs, accounts, text lines, clicks on any row, guarded
// keys, the clock passing through a happy hour, parks and recalls and
// restarts in the middle of a sale are keys like any other.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/tabs/counter_key_sequence.h"
#include "tests/tabs/counter_world.h"

namespace {

using namespace counter_reading;

// One seed in three reads its vouchers' references.
Shop Seeded(Shop shop, unsigned seed) {
  shop.voucher_references = seed % 3 == 0;
  return shop;
}

// Rings the seeds' sales three ways and compares their closes with the
// same keys closed at the counter with no restart and no recall: parked,
// recalled and closed, and closed after the program ended without a word,
// each after the restarts and recalls the seed draws on the way. Every key
// kind is pressed.
void RingSeeds(unsigned first, unsigned last, Shop unseeded) {
  std::array<int, kKinds> seen{};
  int round_trips = 0;
  for (unsigned seed = first; seed <= last && !::testing::Test::HasFatalFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Shop shop = Seeded(unseeded, seed);
    common_test::TempDataDir shop_dir;
    Build(shop_dir, shop, seed % 2 == 1);
    if (::testing::Test::HasFatalFailure()) return;
    const basic::TestClock opening = close_test::SaleClock();

    // Parked, recalled and closed; the invariant after every key.
    World parked(shop_dir, opening);
    parked.Start();
    KeySequence keys(parked, seed, shop, seen, true);
    keys.Ring(40);
    if (::testing::Test::HasFatalFailure()) return;
    Program& program = *parked.program;
    GiveUpArmedKeys(program);
    const bool open = program.till.state.sale_active && parked.dir.Exists("SALE.NEW");
    const Shown rung = ShownOf(program, parked.dir, shop.disk_faults);
    // The program killed here: its files as they are.
    World killed(parked.dir, parked.clock);
    bool round_trip = false;
    const bool account = open && program.till.state.tab_open;
    if (open) {
      // A sale money was taken on, or an account's, stays at the counter.
      round_trip = keys.ParkAndRecall();
      if (round_trip) {
        EXPECT_EQ(ShownOf(program, parked.dir, shop.disk_faults), rung) << "recalled";
        ExpectCounterIsTheDisk(program, parked.dir, "the recall");
        ++round_trips;
      } else {
        ASSERT_TRUE(program.form.SaleSoFarNow().tendered || program.till.state.tab_open ||
                    program.till.state.pay_out_mode)
            << "parked and recalled\n" << rung << LastMessage(program);
        ASSERT_TRUE(program.till.state.sale_active);
      }
      killed.Start();
      if (account) {
        // Set aside: nothing to close.
        ASSERT_TRUE(killed.set_aside);
        ASSERT_FALSE(killed.program->till.state.sale_active);
      } else {
        ASSERT_TRUE(killed.program->till.state.sale_active);
        EXPECT_EQ(ShownOf(*killed.program, killed.dir, shop.disk_faults), rung) << "after a restart";
        ExpectCounterIsTheDisk(*killed.program, killed.dir, "a restart");
        CloseTheSale(*killed.program);
      }
    }
    CloseWhatIsOpen(program);

    // The same keys at the counter, with no restart between them.
    World counter(shop_dir, opening);
    counter.Start();
    KeySequence(counter, seed, shop, seen, false, false).Ring(40);
    GiveUpArmedKeys(*counter.program);
    ASSERT_EQ(ShownOf(*counter.program, counter.dir, shop.disk_faults), rung) << "the same keys again after " << keys.Log();
    CloseWhatIsOpen(*counter.program);

    // The close posts the whole sale at the level in effect; a recall takes
    // the level the lines tell, which they cannot always tell (a TAKE AWAY
    // ended by EAT IN, a product alike on both levels).
    EXPECT_EQ(Books(program, parked.dir, round_trip), Books(*counter.program, counter.dir, round_trip))
        << (round_trip ? "parked and recalled" : "closed") << " after " << keys.Log();
    if (open && !account) {
      EXPECT_EQ(Books(*killed.program, killed.dir), Books(*counter.program, counter.dir))
          << "after a restart after " << keys.Log();
    }
  }
  EXPECT_GE(round_trips, 1) << "sequences leave a sale open to park";
}

// The generator presses every kind of key, and meets what they lead to: a
// password typed right and wrong, a pay out paid and one cancelled, an
// account opened, saved and reopened, a happy hour started and ended
// inside a sale, each tender taken as a part payment, a voucher read by
// its reference.
TEST(CounterReading, EveryKeyKindIsPressed) {
  const Shop unseeded{.levels_alike = true, .guarded = true, .happy_hour = true};
  std::array<int, kKinds> seen{};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const Shop shop = Seeded(unseeded, seed);
    common_test::TempDataDir shop_dir;
    Build(shop_dir, shop, false);
    World world(shop_dir, close_test::SaleClock());
    world.Start();
    KeySequence(world, seed, shop, seen, false).Ring(40);
  }
  for (int kind = 0; kind < kKinds; ++kind) EXPECT_GT(seen[static_cast<std::size_t>(kind)], 0) << "key kind " << kind;
}

TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_1) { RingSeeds(1, 3, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_2) { RingSeeds(4, 6, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_3) { RingSeeds(7, 9, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_4) { RingSeeds(10, 12, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_5) { RingSeeds(13, 15, {}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents_1) { RingSeeds(21, 23, {.levels_alike = true}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents_2) { RingSeeds(24, 26, {.levels_alike = true}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents_3) { RingSeeds(27, 29, {.levels_alike = true}); }
TEST(CounterReading, ProductsNamedAsTheSalesOwnLines_1) { RingSeeds(31, 33, {.words = true}); }
TEST(CounterReading, ProductsNamedAsTheSalesOwnLines_2) { RingSeeds(34, 36, {.words = true}); }
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk_1) {
  RingSeeds(41, 43, {.levels_alike = true, .disk_faults = true});
}
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk_2) {
  RingSeeds(44, 46, {.levels_alike = true, .disk_faults = true});
}
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk_3) {
  RingSeeds(47, 49, {.levels_alike = true, .disk_faults = true});
}
TEST(CounterReading, GuardedKeysAskTheirPassword_1) { RingSeeds(51, 53, {.guarded = true}); }
TEST(CounterReading, GuardedKeysAskTheirPassword_2) { RingSeeds(54, 56, {.guarded = true}); }
TEST(CounterReading, AHappyHourHoldsTheSaleAtItsLevel_1) { RingSeeds(61, 63, {.happy_hour = true}); }
TEST(CounterReading, AHappyHourHoldsTheSaleAtItsLevel_2) { RingSeeds(64, 66, {.happy_hour = true}); }
TEST(CounterReading, AHappyHourHoldsTheSaleAtItsLevel_3) { RingSeeds(67, 69, {.guarded = true, .happy_hour = true}); }

}  // namespace
