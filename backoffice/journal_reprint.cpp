// PRINT of the journal viewer: the file it listed last, whole, under the
// store header and the banner of its mode, a star line after each sale.
#include "backoffice/journal_reprint.h"

#include <array>
#include <limits>

#include "backoffice/jnl_view.h"
#include "platform/basic/format.h"
#include "platform/basic/rounding.h"
#include "platform/basic/trim.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "printing/printer_not_chosen.h"
#include "reports/report_page.h"

namespace {

constexpr int kBands = 7;
using Offsets = std::array<int, kBands>;

// Offsets by band: standard_80mm, narrow_58mm, generic_text.
constexpr Offsets kStandardFromZero = {0, -100, -200, -300, -400, -500, -600};
constexpr Offsets kNarrowFromZero = {-30, -100, -180, -260, -330, -410, -490};
constexpr Offsets kGenericFromZero = {200, 0, -160, -300, -400, -500, -600};
constexpr Offsets kStandardBelowZero = {0, -100, -200, -300, -400, -500, -600};
constexpr Offsets kNarrowBelowZero = {-75, -150, -220, -300, -380, -460, -540};
constexpr Offsets kGenericBelowZero = {40, -100, -200, -300, -400, -600, -700};

// 0 for a magnitude below 1, then one band for each power of ten reached:
// a band holds its lower bound (1, 10 ... 100000).
std::size_t BandOf(basic::Currency magnitude) {
  std::size_t band = 0;
  std::int64_t bound = basic::Currency::kScale;
  while (band + 1 < kBands && magnitude.raw() >= bound) {
    ++band;
    bound *= 10;
  }
  return band;
}

bool IsInformationOrText(const SaleRecord& record) {
  const double code = basic::Val(record.code);
  return code == -1 || code == -2;
}

bool IsTenderLine(const std::string& description) {
  return description == "CHANGE" || description == "CASH" || description == "SUBTOTAL";
}

// The running item count, as a whole number that fits the sale state.
std::int16_t ItemCountOf(basic::Currency amount) {
  const double rounded = basic::Round(amount.ToDouble());
  if (rounded > std::numeric_limits<std::int16_t>::max() || rounded < std::numeric_limits<std::int16_t>::min()) {
    return 0;
  }
  return static_cast<std::int16_t>(rounded);
}

// Prints the records of one file; `closing` follows the two lines after
// an "Item Count".
class JournalPrinter {
 public:
  JournalPrinter(ReportPage& page, SaleState& state) : page_(page), state_(state) {}

  void PrintLines(const std::vector<JournalLine>& lines) {
    for (const JournalLine& line : lines) {
      if (closing_ >= 1 && ++closing_ == 4) {
        page_.Print(std::string(page_.Pick<std::size_t>(71, 67, 40), '*'));
        closing_ = 0;
      }
      page_.printer().SetFontBold(false);
      if (!line.record) {
        page_.Print(DamagedLineText(line.line_number));
        continue;
      }
      PrintRecord(*line.record);
    }
  }

 private:
  void PrintRecord(const SaleRecord& record) {
    const std::string& description = record.description;
    if (description == "VAT") {
      state_.sale_vat = record.amount;
      return;
    }
    if (description == "ITEMS") {
      state_.sale_item_count = ItemCountOf(record.amount);
      return;
    }
    if (description == "Item Count") closing_ = 1;
    if (IsTenderLine(description)) {
      page_.printer().SetFontBold(true);
      page_.Print();
    }
    PrintDescription(description);
    if (record.quantity > 1 || record.quantity < -1) {
      page_.Print();
    } else if (!IsInformationOrText(record)) {
      page_.PrintAt(JournalAmountX(record.amount, page_.mode()), basic::Format(record.amount, "###.00"));
      if (record.amount >= basic::Currency()) page_.printer().SetFontBold(false);
    }
    if (IsInformationOrText(record)) page_.Print();
  }

  // 58 mm paper cuts descriptions to 22 characters; the receipt number
  // stands at 1200 and the closing line loses the seconds of its time.
  void PrintDescription(const std::string& description) {
    if (page_.mode() != PrinterMode::narrow_58mm) {
      page_.PrintStayAt(0, description);
    } else if (closing_ == 3) {
      page_.PrintStayAt(0, description.size() > 3 ? description.substr(0, description.size() - 3) : "");
    } else if (closing_ == 2) {
      page_.PrintStayAt(1200, std::string(basic::Trim(description)));
    } else {
      page_.PrintStayAt(0, basic::LeftChars(description, 22));
    }
  }

  ReportPage& page_;
  SaleState& state_;
  int closing_ = 0;
};

}  // namespace

int JournalAmountX(basic::Currency amount, PrinterMode mode) {
  const bool below_zero = amount < basic::Currency();
  const std::size_t band = BandOf(below_zero ? -amount : amount);
  if (below_zero) {
    return Pick(mode, 3650, 2500, 5150) + Pick(mode, kStandardBelowZero, kNarrowBelowZero, kGenericBelowZero)[band];
  }
  return Pick(mode, 3700, 2500, 5200) + Pick(mode, kStandardFromZero, kNarrowFromZero, kGenericFromZero)[band];
}

void jnl_view::Command8_Click() {
  SaleState& state = till_->state;
  if (state.sale_active) return;
  const bool journal = Mode() == JournalMode::journal;
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.printer().SetFontSize(page.mode() == PrinterMode::narrow_58mm ? 7 : 9);
  page.Print();
  page.Print(ReportPage::Blanks(page.Pick(27, 19, 14)) + (journal ? "!!! JOURNAL !!!" : "!!! REPRINT !!!"));
  page.Print();
  const std::optional<std::filesystem::path> file = FindJournalFile(till_->data, Mode(), state.find_jnl1);
  const std::optional<std::vector<JournalLine>> lines = file ? ReadJournalLines(*file) : std::nullopt;
  if (!file) {
    MsgBox(journal ? "Journal File Does Not Exist...." : "RECEIPT Does Not Exist....");
  } else if (!lines) {
    MsgBox(journal ? "Journal File Cannot Be Read...." : "RECEIPT Cannot Be Read....");
  } else {
    JournalPrinter(page, state).PrintLines(*lines);
    state.sale_vat = basic::Currency();
    state.sale_item_count = 0;
  }
  // The header and banner of a missing file go out too, as a short page.
  const std::string device = page.printer().DeviceName();
  const print::JobStatus status = page.EndDoc();
  if (!status.ok()) MsgBox(ReportNotPrinted("The journal", device, state.receipt_printer_name, status.error()));
}
