// The level the open sale is held at, kept beside SALE.NEW as it changes
// (sale/sale_level.h), and taken up again by a restart and a recall.
#include "app/form1.h"
#include "app/till_activity_log.h"
#include "sale/sale_level.h"
#include "tabs/parked_sale_files.h"

namespace {

constexpr forms::Color kLightOrange = 0x8FCFFF;  // red 255, green 207, blue 143

}  // namespace

// The happy hour's shift (Tag "2") holds the sale whatever EAT IN did to the
// mode, as CheckHappyHour keeps level 2 under it; TAKE AWAY's shift shows
// no Tag of its own. The PRICE SHIFT key's shift is the clerk's armed mode.
// The level in effect stays until the next item looks again, and the close
// posts the whole sale at it, also after EAT IN ended the mode. A shift
// keyed for one item inside a sale (Tag "3") ends with its item: the item's
// lines are kept with the level the sale goes on at.
SaleLevel Form1::SaleLevelNow() const {
  const SaleState& s = state();
  const std::string& tag = Command20.Tag();
  if (tag == "2") return {s.price_shift_mode, true, s.price2_in_effect};
  if (tag == "3") return {};
  const bool take_away = tag == "0" || (s.eat_in_state == 2 && s.take_away_price2);
  if (s.price_shift_mode && take_away) return {true, false, s.price2_in_effect};
  return {false, false, s.price2_in_effect};
}

// Before lines go to SALE.NEW; false when the level could not be kept, and
// the lines are then not written.
bool Form1::KeepSaleLevel(const std::vector<SaleRecord>& lines) {
  const SaleLevelKeeper::Kept kept =
      sale_level_.Keep(*till().data.Folder(), SaleNewPath(till().data), SaleLevelPath(till().data), SaleLevelNow(), lines);
  if (kept == SaleLevelKeeper::Kept::kNotOwnFile) {
    (void)AppendActivityLog(till(), "SALE.LVL is not a regular file: left alone  ");
  }
  return kept != SaleLevelKeeper::Kept::kFailed;
}

// A key changed the level of the open sale: kept now, or else with the
// next line written.
void Form1::KeepLevelOfOpenSale() {
  if (state().sale_active && IsFileThere(SaleNewPath(till().data))) (void)KeepSaleLevel({});
}

// A restart or a recall goes on at `level`.
void Form1::HoldSaleLevel(const SaleLevel& level) {
  SaleState& s = state();
  sale_level_.Found(level);
  if (level == SaleLevel{}) return;
  s.price_shift_mode = level.price_shift_on;
  s.price2_in_effect = level.price2_in_effect;
  if (level.happy_hour) {
    Command20.SetCaption("PRICE SHIFT ACTIVE");
    Command20.SetTag("2");
  }
  if (level.price2_in_effect) grid.SetBackColor(kLightOrange);
}

// The restart: the record's level where it is this sale's, else what the
// lines tell.
void Form1::HoldRebuiltSaleLevel(const std::vector<SaleRecord>& lines, const SaleFigures& figures) {
  const std::optional<SaleLevel> kept = sale_level_.Restore(SaleLevelPath(till().data), lines);
  HoldSaleLevel(kept ? *kept : figures.take_away_level ? TakeAwayLevel() : SaleLevel{});
  sale_level_.Settle(SaleLevelPath(till().data), lines);
}
