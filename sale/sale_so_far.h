// The open sale as its lines tell it, read one line at a time, and each
// key's decision about a line: may it stand after the sale so far, and what
// does it count as (an item, a void, a refund, a price override, a discount
// on which row, a correction of which item). The keys decide from these
// functions at the counter, and every reader of lines from elsewhere (a
// recalled parked sale, the rebuild of an open sale at the start) reads its
// lines through SaleLineReader, which calls the very same functions. The
// grid is only a view of the lines.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/guarded_keys.h"
#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "sale/discount_figures.h"
#include "sale/held_units.h"
#include "sale/product_lookup.h"

// What CORR would take back, as the sale's last line leaves it.
enum class CorrectionTarget {
  kNothing,     // nothing to take back: the press does nothing
  kNoProduct,   // the last line names no product (a discount): "PLU NOT FOUND... "
  kItem,        // the last item, once
};

// The last item of the sale as CORR finds it.
struct LastItem {
  std::string code;      // as its item line carries it
  std::string name;      // the item line's description
  float quantity = 0;    // the item line's quantity
  // The line amount stands on the "@" unit-price line under the item line.
  bool unit_price_row = false;
  std::string unit_price_text;
  // Preparation or text lines stand below the item.
  bool text_lines_below = false;
  basic::Currency amount;  // the line amount
  // It counted once, not by its quantity (CountsOnce): CORR takes back what
  // it counted.
  bool counted_once = false;
};

// The figures the sale screen keeps of an open sale, as its lines give them.
struct SaleFigures {
  basic::Currency balance_due;  // tenders taken off
  basic::Currency sale_vat;     // the ring-up's running VAT, never a file's figure
  std::int16_t sale_item_count = 0;
  std::uint8_t void_count = 0;
  basic::Currency void_amount;  // negative, as the void lines show it
  std::uint8_t refund_count = 0;
  basic::Currency refund_amount;  // negative
  // The lines hold the sale at price level 2 as TAKE AWAY does: the last
  // item that tells a level was rung unmarked at price 2, where TAKE AWAY
  // gives level 2.
  bool take_away_level = false;
};

// A row of the sale screen that shows an amount, as the sale's lines
// number them (SUBTOTAL keeps one empty row above its line): the row a
// clerk clicks is the discount key's input, what it may be given on the
// lines' decision.
struct AmountRow {
  int row = 0;
  basic::Currency amount;
  // What a discount given on it is given on: an item's amount or a
  // SUBTOTAL; nothing for the rows no discount is given on.
  std::optional<DiscountedRow> discounted;
};

struct SaleSoFar : SaleFigures {
  bool tendered = false;          // a tender or a tip was taken on it
  // Whole units of each product the lines hold, as the VOID key counts them.
  HeldUnits held;
  CorrectionTarget correction = CorrectionTarget::kNothing;
  LastItem last_item;
  // The last item line is a void or refund line: CORR does nothing until an
  // item is sold again, whatever line came after it.
  bool last_item_taken_back = false;
  // The amounts of the rows a discount may be given on, by what the row is.
  std::array<std::set<basic::Currency>, 3> discountable;
  // The rows showing an amount, in row order, and the row the next line
  // shows on.
  std::vector<AmountRow> amount_rows;
  int next_row = 1;
};

// The row `row` shows, when it shows an amount.
const AmountRow* AmountRowAt(const SaleSoFar& sale, int row);

// CORR: whether it takes the sale's last item back, as the lines leave it.
// A second press does nothing, whatever refused key came between.
inline bool CorrectionTakesItemBack(const SaleSoFar& sale) { return sale.correction == CorrectionTarget::kItem; }

// --- Item entry (by number, key or scan; quantity and "@" line; open price;
// weighed), VOID and REFUND -------------------------------------------------

enum class TakenBack { kNone, kVoid, kRefund };
enum class TakeBackProblem { kNone, kNotHeld, kCountFull };

// The units of product `code` the sale holds.
double HeldUnitsOf(const SaleSoFar& sale, const std::string& code);

// Why an item taken back (`quantity` negative) may not stand: a VOID of more
// than the sale holds of the product (no account open), or a void or refund
// past what the sale's counters (bytes) can count.
TakeBackProblem TakeBackRefusal(const SaleSoFar& sale, TakenBack taken_back, const std::string& code, float quantity,
                                bool tab_open);
// The key's message for it.
std::string_view TakeBackMessage(TakeBackProblem problem, TakenBack taken_back);

// A fixed-price product's unit price that none of its price levels gives is
// a price override, wherever the price came from (the PRICE O/R key, an
// in-store barcode): it wants PRICE O/R's limits, right and guard. An unset
// price 2 (0) is no level.
bool PriceAsksOverride(const SaleProduct& product, basic::Currency unit_price);
// Whether an item at `unit_price` is priced from its product (a level of a
// fixed-price product): a weighed one then counts once, whatever its
// weight, however the price was keyed.
bool PricedFromProduct(const SaleProduct& product, basic::Currency unit_price);

// Whether an item counts once in the sale's item count whatever its
// quantity: a weighed product priced from its product.
bool CountsOnce(const SaleProduct& product, bool priced_from_product);

// The marks an item's description carries after the product's name: what
// its price was made with, and what the close posts it by.
inline constexpr std::string_view kOverrideMark = "[O/R]";
inline constexpr std::string_view kPriceLevel2Mark = "[P2]";

// The mark the ring-up writes: "[O/R]" on every item PRICE O/R priced,
// whatever its price and product, else "[P2]" while the price shift is on.
inline std::string_view ItemMark(bool price_override_armed, bool price_shift_on) {
  if (price_override_armed) return kOverrideMark;
  return price_shift_on ? kPriceLevel2Mark : std::string_view();
}
// The mark a line's description ends with, as the close posts it.
inline bool MarkedOverride(std::string_view description) { return description.ends_with(kOverrideMark); }
inline bool MarkedLevel2(std::string_view description) { return description.ends_with(kPriceLevel2Mark); }

struct ItemFigures {
  basic::Currency amount;  // the line amount, as the PRICE cell shows it
  basic::Currency sale_vat;
  std::int16_t item_count = 0;
};

// What `quantity` units (negative when taken back) at `unit_price` make of
// the sale's amount, VAT and item count. A weighed item priced from its
// product counts once whatever its weight. Throws basic::OverflowError for
// an amount no sale line can carry.
ItemFigures FiguresOfItem(basic::Currency sale_vat, std::int16_t item_count, basic::Currency vat_rate,
                          const SaleProduct& product, basic::Currency unit_price, float quantity,
                          bool priced_from_product);

// --- CORR ---------------------------------------------------------------

struct ReversalFigures {
  // CORRECTION, [the copy of the item line], the reversed line, [VAT], ITEMS.
  std::vector<SaleRecord> lines;
  // The item line is copied with its quantity, then its "@" line reversed.
  bool two_lines = false;
  basic::Currency sale_vat;
  std::int16_t item_count = 0;
};

// The lines and figures of taking `item` of `product` back.
ReversalFigures ReversalOf(const LastItem& item, const SaleProduct& product, basic::Currency sale_vat,
                           std::int16_t item_count, basic::Currency vat_rate, std::int16_t clerk);

// --- The discount keys, on a line or on SUBTOTAL ------------------------------

struct DiscountDecision {
  std::optional<std::string_view> refusal;
  DiscountFigures figures;
  std::vector<SaleRecord> lines;  // the discount line and its VAT line
  std::string shown_value;        // "10%" or "4.50"
};

// A discount of `kind` given on a row showing `row_amount` (nothing: a cell
// that holds no amount), with `value` the percentage or the rands typed in
// cents (nothing: more than Currency holds).
DiscountDecision DecideDiscount(DiscountKind kind, std::optional<basic::Currency> value,
                                std::optional<basic::Currency> row_amount,
                                DiscountedRow row, basic::Currency sale_vat, basic::Currency vat_rate,
                                basic::Currency balance_due);

// --- Reading lines ------------------------------------------------------

struct SaleLineRules {
  // The product of a number; nothing when there is none (or not known).
  std::function<std::optional<SaleProduct>(double number)> find_product;
  basic::Currency vat_rate;  // in percent
  // The words of the tender lines that lower the amount due.
  std::vector<std::string> tender_words = {"CASH", "EFT", "CARD", "VOUCHER"};
  // The percentages of %DISC1 and %DISC2.
  double disc1_percentage = 0;
  double disc2_percentage = 0;
  // TAKE AWAY sells at level 2 (the take-away price option).
  bool take_away_price2 = false;
  // Outside input: a line no key writes refuses the sale. Otherwise (the
  // till's own file) every line is taken as written.
  bool strict = false;
  // Strict: the clerk the lines are written out for, as the keys write them.
  std::int16_t clerk = 0;
};

// What a line read counts as, beyond the sale's figures: everything the
// lines read so far were made with.
struct LineCounted {
  // The guarded keys the lines were made with: for each, the keys any one
  // of which could have made it (a percentage may be %DISC1's or the %
  // Discount key's).
  std::vector<std::vector<GuardedKey>> keys;
  bool needs_clerk = false;  // a refund or a price override
};

// Where a strict reading hands the lines as the keys write them, one by one
// as they are worked out: those read, with the running VAT and ITEMS lines
// worked out from them in place of the file's own. Only outside input is
// written out again; the lines are not kept by the reader, so a big sale is
// never held twice over.
using WrittenLineSink = std::function<void(SaleRecord&& line)>;

// Reads a sale's lines in order, each through the decision of the key that
// writes it, in time linear in the lines.
class SaleLineReader {
 public:
  explicit SaleLineReader(SaleLineRules rules, WrittenLineSink written = {})
      : rules_(std::move(rules)), written_(std::move(written)) {}

  // Reads `line`; `next` is the line after it (nothing at the end). Strict:
  // the reason a line refuses the sale (the reader is then spent).
  std::optional<std::string> Read(const SaleRecord& line, const SaleRecord* next);
  // After the last line: what the sale still lacks.
  std::optional<std::string> Finish();

  const SaleSoFar& sale() const { return sale_; }
  const LineCounted& counted() const { return counted_; }

 private:
  struct Pending;
  struct PriceDecision;
  std::optional<std::string> ReadItemLine(const SaleRecord& line);
  std::optional<std::string> ReadPriceLine(const SaleRecord& line);
  std::optional<std::string> Settle(const SaleRecord& item_line, basic::Currency unit_price, basic::Currency amount,
                                    const SaleRecord* price_line);
  void JudgeLevel(const SaleProduct& product, basic::Currency level, bool marked_level2,
                  PriceDecision& decision) const;
  std::optional<PriceDecision> DecidePrice(const SaleProduct& product, const SaleRecord& item_line,
                                           basic::Currency shown_price, basic::Currency amount, float quantity) const;
  std::string WriteItem(const SaleRecord& item_line, const SaleProduct& product, std::string_view mark,
                        const SaleRecord* price_line);
  std::optional<std::string> ReadCorrection(const SaleRecord& line);
  std::optional<std::string> ReadCorrectionLine(const SaleRecord& line);
  std::optional<std::string> ReadDiscount(const SaleRecord& line, const SaleRecord* next);
  std::optional<std::string> ReadInformationLine(const SaleRecord& line);
  std::optional<std::string> ReadTotalLine(const SaleRecord& line);
  void ReadOtherLine(const SaleRecord& line);
  void UseKeys(std::vector<GuardedKey> keys);
  void UseDiscountKeys(DiscountKind kind, double shown);
  void TakeLevelOfVat(basic::Currency filed_vat);
  void MarkDiscountable(DiscountedRow row);
  // The product of a code, as the last product looked up holds it: valid
  // until the next look-up.
  const std::optional<SaleProduct>& Product(const std::string& code) const;
  void Write(const SaleRecord& line);
  void Write(SaleRecord&& line);
  void WriteRunningLines();

  SaleLineRules rules_;
  SaleSoFar sale_;
  LineCounted counted_;
  WrittenLineSink written_;
  TakenBack marker_ = TakenBack::kNone;
  std::optional<SaleRecord> quantity_line_;  // an item waiting for its "@" line
  int line_row_ = 0;         // the row the line being read shows on
  bool reading_again_ = false;  // the line is read again: its row is counted
  std::vector<SaleRecord> reversal_due_;     // CORR's lines still to come, as filed
  std::vector<SaleRecord> reversal_written_;  // the same as the key writes them
  // The last item's description as the file has it (strict rewrites it).
  std::string filed_item_name_;
  std::string last_item_line_code_;  // the code of the item line just read
  std::int16_t kitchen_printer_ = 0;  // the last item's, as text lines carry it
  // The other level that gives the last item's amount with another VAT, for
  // the running VAT line after it to choose.
  struct OtherLevel {
    basic::Currency sale_vat;
    bool shifted = false;
    std::optional<bool> take_away;
  };
  std::optional<OtherLevel> other_level_;
  // The figures CORR's lines leave once all are read, and whether its
  // product carries VAT: worked out with its lines at CORRECTION.
  struct Reversed {
    basic::Currency sale_vat;
    std::int16_t item_count = 0;
    bool vat = false;
  };
  Reversed reversed_;
  // The product last looked up, by code: an item's checks and its figures
  // ask for it in turn, and the catalogue is read once.
  mutable std::optional<std::pair<std::string, std::optional<SaleProduct>>> last_product_;
  // The running lines the keys write after what was read last.
  struct Running {
    bool vat = false;
    bool items = false;
    std::int16_t clerk = 0;
    std::uint8_t barcode_flag = 0;
  };
  std::optional<Running> running_;
};

// The lines of a whole sale read through SaleLineReader, not strict: the
// sale's figures as the keys gave them.
SaleSoFar ReadSaleSoFar(const std::vector<SaleRecord>& lines, const SaleLineRules& rules);

// Whether the sale is an account's (a tab, a table or a room): its first line
// is the opening line the tab keys write. The start sets such a sale aside,
// and it is never parked or recalled.
bool IsAccountSale(const std::vector<SaleRecord>& lines);

// Whether the line shows as a row of the sale screen: the running VAT and
// ITEMS lines and the receipt's product-number lines do not.
bool ShowsAsGridRow(const SaleRecord& line);
// Whether the line is SUB TOTAL's, which shows one empty row above it.
bool IsSubtotalLine(const SaleRecord& line);
// The row `line` shows on when the rows before it leave `next_row` the next
// free one, and `next_row` moved past it; nothing for a line that shows no
// row. The rows of a sale read again, as the reading numbers them.
std::optional<int> TakeGridRow(const SaleRecord& line, double code, int& next_row);
// The line's code as a number (NaN when it is none), and the two checks
// above given it: a long sale works it out once a line, not at each check.
double LineCodeOf(const SaleRecord& line);
bool ShowsAsGridRow(const SaleRecord& line, double code);
bool IsSubtotalLine(const SaleRecord& line, double code);
