// Recalling a parked sale by its number: the file leaves the storage folder
// and becomes this till's open sale, shown as it was rung up. A recall cut
// short by a failure is finished or undone by the next start
// (storage_journal.h tells the steps).
#include <cerrno>

#include "app/card_swipe.h"
#include "app/form1.h"
#include "tender/open_sale_bookings.h"
#include "app/sale_words.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/devices/till_shares.h"
#include "platform/files/text_file.h"
#include "sale/product_lookup.h"
#include "tabs/own_copy_recalls.h"
#include "tabs/parked_sale_files.h"
#include "tabs/parked_sale_reading.h"
#include "tabs/storage_journal.h"
#include "tabs/storage_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotFound = "Storage not found...";
constexpr std::string_view kNotRecalled = "Storage could not be recalled....it stays stored";

}  // namespace

// The parked sale is read, checked and its guarded keys authorised while it
// still waits in the storage folder: a refusal leaves it there untouched.
// The recall then takes it only as it was checked.
void Form1::RecallParkedSale(const StorageLocation& location) {
  const std::string name = RecallNameFromEntry();
  if (!FinishInterruptedRecall()) {
    MsgBox("A sale recalled before is still on its way from the Storage Server....storage not recalled");
    return;
  }
  // A park of this very sale still waiting for its storage till holds the
  // sale here: a copy recalled meanwhile would be sold again once that park
  // is published. It ends first when the storage till is back; until then
  // the sale is recalled from nowhere. A park whose record cannot be read
  // may be of it.
  bool park_of_sale = true;
  try {
    const StorageFileSteps steps([this] { AfterStorageFileStep(); });
    const std::optional<StorageJournal> park = StorageJournalToFollow(StorageMove::kPark, steps);
    park_of_sale = park && park->name == name;
  } catch (const db::DbError&) {
  }
  if (park_of_sale && !FinishInterruptedParking()) {
    MsgBox("Storage " + name + " is still on its way to the Storage Server....storage not recalled");
    return;
  }
  std::optional<std::string> checked = ReadParkedSale(location.folder, name);
  if (!checked) {
    MsgBox(kNotFound);
    Timer1.SetEnabled(true);
    return;
  }
  if (IsFileThere(SaleNewPath(till().data))) {
    MsgBox("A sale file SALE.NEW is still open on this till....storage not recalled");
    return;
  }
  // Quantities keyed before the recall are for no recalled line; their lines
  // go with the grid the recall clears.
  const bool quantity_keyed = state().qty_multiplier != 1.0f || state().multiplier_line_shown;
  const int first_row = quantity_keyed ? 1 : state().grid_row;
  ParkedSaleFileReading file = ReadParkedSaleFile(*checked, ParkedSaleRulesOfTill(), first_row);
  if (file.damaged) {
    MsgBox("The stored sale is damaged....it stays stored");
    return;
  }
  if (!file.reading.refusal.empty()) {
    MsgBox("The stored sale is refused (" + file.reading.refusal + ")....it stays stored");
    return;
  }
  if (!RecalledKeysAllowed(file.reading)) return;
  // A level record the last sale could not take with it is no recalled sale's.
  if (!sale_level_.Forget(SaleNewPath(till().data), SaleLevelPath(till().data))) {
    MsgBox(kNotRecalled);
    return;
  }
  // This till's own copy, taken while the storage till does not answer:
  // that till's file of the sale is moved aside once it answers again.
  const std::string storage_till_behind = StorageTillBehindOwnCopy(location);
  if (!MoveParkedSaleHere(location, name, *checked, file.reading, storage_till_behind)) return;
  // The file and its SALE.NEW text are done with: a long sale's rows go on
  // the grid without them beside.
  checked.reset();
  std::string().swap(file.reading.sale_new_text);
  SaleState& s = state();
  if (quantity_keyed) {
    s.qty_multiplier = 1.0f;
    s.multiplier_line_shown = false;
  }
  Text5.SetTag(name);
  ResetSaleGrid();
  grid.SetTopRow(1);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  s.sale_active = true;
  ShowRecalledSale(file.reading);
  open_sale_.ShownFrom(first_row);
  if (!storage_till_behind.empty()) {
    MsgBox("Storage " + name +
           " came from this till's own copy....any file of it on the Storage Server is moved aside when the server answers "
           "again: do not recall " + name + " on another till meanwhile");
  }
}

// What the recall checks a parked sale's lines by: this till's products,
// VAT rate, tender words and discount keys, and the clerk it writes them for.
ParkedSaleRules Form1::ParkedSaleRulesOfTill() {
  ParkedSaleRules rules;
  rules.find_product = ProductsByNumber(till().veldo());
  rules.vat_rate = ReadVatRate();
  const SaleWords words(till().data, till().config);
  for (const SaleWord word : {SaleWord::kCash, SaleWord::kCard, SaleWord::kVoucher, SaleWord::kEft,
                              SaleWord::kChange}) {
    rules.tender_words.push_back(words.Text(word));
    rules.tender_words.push_back(FixedSaleWord(word));
  }
  for (const char* word : {"TIP", "STILL DUE"}) rules.tender_words.emplace_back(word);
  rules.disc1_percentage = basic::Val(disc1.Tag());
  rules.disc2_percentage = basic::Val(disc2.Tag());
  rules.take_away_price2 = state().take_away_price2;
  // The sale goes on as the recalling clerk's, whoever rang it up.
  rules.clerk = state().clerk_number;
  return rules;
}

// The keys the lines were made with ask what they ask at the counter: a
// refund or a price override a logged-on clerk, a void or a refund no pay
// out under way, and a guarded key the supervisor password (typed or
// swiped into a masked box, once for all of them).
bool Form1::RecalledKeysAllowed(const ParkedSaleReading& reading) {
  SaleState& s = state();
  if (reading.needs_clerk && !s.clerk_logged_on) {
    RefuseWithoutClerk();
    return false;
  }
  if ((reading.void_count > 0 || reading.refund_count > 0) && s.pay_out_mode) {
    MsgBox("Finalise PAID OUT first");
    return false;
  }
  std::string guarded;
  for (const std::vector<GuardedKey>& keys : reading.keys_used) {
    const bool open_key = std::any_of(keys.begin(), keys.end(), [this](const GuardedKey& key) {
      return !KeyAsksPassword(key);
    });
    if (open_key) continue;
    if (!guarded.empty()) guarded += " / ";
    guarded += GuardedKeyName(keys.front());
  }
  if (guarded.empty()) return true;
  std::string entry = MaskedInputBox("ENTER PASSWORD...", guarded);
  if (entry.starts_with(';')) entry = CardData(entry);
  if (AuthorizesGuardedKey(entry)) return true;
  MsgBox("Incorrect Password");
  return false;
}

// The parked file is taken under a marked temporary name (one till wins
// it), and only as it was checked; SALE.NEW is written whole under a marked
// temporary name of its own; the recalled voids and refunds count again
// (parking took them out) in one commit; then that file takes the name
// SALE.NEW, and the taken file and this till's own copy of the parked sale
// go. A step that reports a failure is judged by what is on disk, since a
// failed sync may follow a rename that was done.
bool Form1::MoveParkedSaleHere(const StorageLocation& location, const std::string& name, const std::string& checked,
                               const ParkedSaleReading& reading, const std::string& storage_till_behind) {
  const fs::path parked = ParkedSaleFile(location.folder, name);
  StorageJournal journal;
  journal.name = name;
  journal.host = location.host;
  journal.staged = devices::UniqueTemporaryName(parked);
  journal.sale_staged = StagedSaleFileName(till().data);
  journal.parked = SaleFileMark(checked);
  // Kept with the journal file too, so the sale is known as open here
  // when a database put back from a copy lost the record.
  journal.sale_file = SaleFileMark(reading.sale_new_text);
  journal.change.voidcount = reading.void_count;
  journal.change.refundcount = reading.refund_count;
  journal.change.voidtotal = reading.void_amount;
  journal.change.refundtotal = reading.refund_amount;
  try {
    WriteStorageRecord(till().media(), StorageMove::kRecall, journal);
  } catch (const std::exception& error) {
    MsgBox(std::string("The void and refund totals could not be booked: ") + error.what());
    return false;
  }
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  if (!steps.WriteWhole(RecallJournalPath(till().data), FormatStorageJournal(journal))) {
    (void)EndRecall(steps);
    const fs::path names[] = {RecallJournalPath(till().data)};
    MsgBox("Storage could not be recalled (" + StorageFilesInTheWay(names) + ")....it stays stored");
    return false;
  }
  if (const int error = steps.Rename(parked, journal.staged, true); error != 0 && !IsFileThere(journal.staged)) {
    (void)EndRecall(steps);
    MsgBox(error == ENOENT ? kNotFound : kNotRecalled);
    if (error == ENOENT) Timer1.SetEnabled(true);
    return false;
  }
  // A file put there since the check goes back unread. What was taken is
  // let go once compared: a long sale is not held a third time while
  // SALE.NEW is written and read back.
  const bool taken_as_checked = files::ReadAll(journal.staged) == checked;
  // The storage till's file of an own copy is owed its moving aside before
  // the sale can open here; a recall undone takes that back.
  const bool owed_recorded =
      storage_till_behind.empty() || RecordOwnCopyRecall({name, storage_till_behind, journal.parked}, steps);
  // SALE.NEW holds the lines as the keys write them, never the file's bytes.
  if (!taken_as_checked || !owed_recorded || !steps.Stage(reading.sale_new_text, journal.sale_staged) ||
      !SetStorageBooked(till(), StorageMove::kRecall, true, steps, [&](db::Database& media) {
        // Its voids and refunds are booked here, never again at a start:
        // recorded as the reading found them in the lines it wrote.
        ClearRowsBooked(media);
        RecordRowsBooked(media, reading.sale_new_text, reading.booked_rows);
      }) ||
      !OpenRecalledSale(journal, steps)) {
    // Back under its name; when that fails the next start tries again.
    (void)PutParkedSaleBack(journal, location.folder, steps);
    MsgBox(kNotRecalled);
    return false;
  }
  // From here on the sale is open here; a taken file that stays is left to
  // a later start to remove.
  if (ReleaseStagedCopy(journal, location.folder, steps) && RemoveOwnParkedCopy(journal, steps)) {
    (void)EndRecall(steps);
  }
  return true;
}

// A typed "S341" and a scanned ";S341" both name sale 341; the box shows the
// bare number.
std::string Form1::RecallNameFromEntry() {
  std::string t = Text5.Text();
  if (!t.empty() && (t[0] == 's' || t[0] == 'S')) {
    t.erase(0, 1);
    Text5.SetText(t);
  }
  if (basic::StartsWithIgnoringCase(t, ";s")) {
    t.erase(0, 2);
    Text5.SetText(t);
  }
  return t;
}

// The recalled sale's rows, amount due, VAT and item count, and its voids
// and refunds in the sale's own counters, so parking it again or cancelling
// it takes them back out.
void Form1::ShowRecalledSale(const ParkedSaleReading& reading) {
  SaleState& s = state();
  grid.SetRows(std::max(grid.Rows() + static_cast<int>(reading.rows.size()), reading.next_grid_row + 1));
  for (std::size_t n = 0; n < reading.rows.size(); ++n) {
    for (int col = 0; col < 4; ++col) grid.SetTextMatrix(reading.rows.RowNumber(n), col, std::string(reading.rows.Cell(n, col)));
  }
  s.grid_row = static_cast<std::int16_t>(reading.next_grid_row);
  TakeSaleFigures(reading);
  // A recall takes the level the lines tell.
  HoldSaleLevel(reading.take_away_level ? TakeAwayLevel() : SaleLevel{});
}
