// PostSale: a closed sale's lines into the product, group, sub-group, stock
// and discount totals, then its files moved on.
#include <string>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/till_activity_log.h"
#include "common/amount_limit.h"
#include "common/day_codes.h"
#include "common/veldo_tables.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "tender/close_posting.h"
#include "tender/money_field.h"
#include "tender/product_posting.h"
#include "tender/sale_files.h"
#include "tender/sale_postings.h"
#include "tender/stock_moves.h"

namespace {

// The "@  " line under an item sold in a quantity other than 1.
bool IsFollowOnLine(const SaleRecord& record) {
  return basic::Val(record.code) == 0 && record.description.starts_with("@");
}

}  // namespace

void Form1::PostSale() {
  SaleState& s = state();
  s.day_code = JournalDayCode(till().clock.Now());
  const std::optional<SaleFileContents> sale = ReadSaleFile(SaleNewPath(till().data));
  if (!sale) return;
  db::Transaction transaction(till().veldo());
  BookSalePostings(till().media(), till().data, PostSaleLines(sale->records));
  transaction.Commit();
  FinishCommittedWork(PendingPrintouts::kLeave);
  db::Recordset media = till().media().OpenRecordset("media");
  const int receipt_number = media.Field("receipt_number").ToLong() + (s.tab_open ? 1 : 0);
  (void)CloseSaleFiles(receipt_number, false);
}

// Writes veldo.mdb only; what the lines book in media.mdb comes back for the
// caller to book (tender/sale_postings.h).
SalePostings Form1::PostSaleLines(const std::vector<SaleRecord>& records) {
  SalePostings postings;
  for (std::size_t index = 0; index < records.size();) index = PostSaleLine(records, index, postings);
  return postings;
}

// Posts the line at `index`; the index of the next line not yet posted.
std::size_t Form1::PostSaleLine(const std::vector<SaleRecord>& records, std::size_t index,
                                SalePostings& postings) {
  const SaleRecord& line = records[index];
  if (const std::optional<DiscountPosting> discount = DiscountPostingOf(line)) postings.discounts.push_back(*discount);
  const double code = basic::Val(line.code);
  if (!(code > 0)) return index + 1;

  db::Recordset product = till().veldo().OpenRecordset(kProductsTable, kPostedProductFields);
  product.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(code));
  if (product.NoMatch()) {
    // Deleted since it was rung up: no other product's totals take it.
    NotePosting({false, "PRODUCT " + line.code + " NOT FOUND, SALE LINE NOT POSTED  "});
    return index + 1;
  }
  ProductLine product_line{&line, nullptr, state().price2_in_effect};
  std::size_t next = index + 1;
  if (TakesFollowOnAmount(line) && next < records.size() && IsFollowOnLine(records[next])) {
    product_line.follow_on = &records[next];
    ++next;
  }
  const StockPosting posting{till().veldo(), till().data, state().pos_number, postings.stock_moves};
  const PostedLine posted = PostProductLine(posting, product, product_line);
  PostGroupTotal(kGroupTable, posted.group_number, posted, "GROUP NOT FOUND ");
  PostGroupTotal(kGroupBTable, posted.groupb_num, posted, "GROUP B NOT FOUND ");
  return next;
}

// Told now, or held for a close until its rows are written (ClosePosting).
void Form1::NotePosting(PostingNote note) {
  if (held_posting_notes_) {
    held_posting_notes_->push_back(std::move(note));
  } else if (note.on_screen) {
    MsgBox(note.text);
  } else {
    (void)AppendActivityLog(till(), note.text);
  }
}

void Form1::PostGroupTotal(std::string_view table, std::int16_t group, const PostedLine& line,
                           std::string_view missing_message) {
  db::Recordset groups = till().veldo().OpenRecordset(table);
  groups.FindFirst("groupid", db::CompareOp::Equal, basic::Variant(static_cast<std::int32_t>(group)));
  if (groups.NoMatch()) {
    Timer1.SetEnabled(false);
    NotePosting({true, std::string(missing_message)});
    if (groups.RecordCount() == 0) return;
    groups.MoveFirst();
  }
  groups.Edit();
  groups.SetField("Stock", static_cast<float>(groups.Field("Stock").ToDouble()) - line.whole_units);
  basic::Currency total = basic::Round(MoneyField(groups, "GroupTotal") + line.line_amount, 2);
  if (total > kLargestAmount) total = basic::Currency();
  groups.SetField("GroupTotal", total);
  groups.Update();
}

std::optional<SaleFilesFailure> Form1::CloseSaleFiles(int receipt_number, bool completing_interrupted,
                                                      const SaleReadBackFile* read_back) {
  const ClosedSaleFiles files = SaleFilesOf(till().data, receipt_number, state().day_code);
  const auto after_step = [this](CloseStep step) { AfterCloseStep(step); };
  if (auto problem = MoveClosedSaleFiles(files, completing_interrupted, after_step, read_back)) return problem;
  // A close without kitchen orders passes the step all the same.
  if (!PrintRecordedKitchenOrders()) AfterCloseStep(CloseStep::kKitchenPrinted);
  return std::nullopt;
}
