// A database file: record sets over its tables, table definitions and
// transactions, after the DAO objects the documents use.
//
// Table order is rowid order: rows come back in the order they were added
// ("the first row" is the first added), and a Counter field is the rowid.
// Field and table names are found in any letter case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/variant.h"
#include "platform/db/criterion.h"
#include "platform/db/field_rows.h"
#include "platform/db/jet_type.h"
#include "platform/db/recordset.h"
#include "platform/db/row_finder.h"
#include "platform/db/stored_value.h"
#include "platform/files/data_directory.h"

namespace db {

struct DatabaseState;

enum class JournalMode {
  // A rollback journal. A transaction that writes this file and files
  // attached to it commits in all of them or in none, also across a crash
  // or power cut, which a sale writing both till databases relies on.
  Rollback,
  // A write-ahead log: fewer disk flushes per write, but a transaction over
  // attached files is atomic only file by file if the machine stops mid-commit.
  // A connection opened so keeps it for one-file transactions only: an
  // all-files transaction puts its files back on the rollback journal first
  // (see TransactionSpan).
  Wal,
};

// What a transaction promises about the files it writes.
enum class TransactionSpan {
  // All or nothing over every file it writes, across a crash too. Where the
  // files keep a write-ahead log they go back to the rollback journal for it,
  // and stay so until a one-file transaction wants the log again.
  kAllFiles,
  // It writes one file only, which a write-ahead log keeps all or nothing on
  // its own. Where the files keep one, a commit that finds more than one file
  // written is refused and rolled back: a two-file write never lands half.
  kOneFile,
};

// Whether a commit waits for the disk.
enum class CommitFlush {
  // On the disk before the commit returns.
  kFlushed,
  // Where the transaction keeps a write-ahead log, the commit is left there
  // unflushed: a power cut may lose it, whole (the log's frames carry
  // checksums), and the next flushed commit or the log written back into
  // the file puts it on the disk. Only for work whose loss the start finds
  // and redoes from what is already on the disk. Under the rollback journal
  // every commit is flushed.
  kLeftToTheNextFlush,
};

struct OpenOptions {
  JournalMode journal = JournalMode::Rollback;
  int busy_timeout_ms = 2000;   // how long to wait for another program's lock
  bool check_integrity = false; // read every page at open (PRAGMA quick_check)
  // Keep the file locked for as long as it is open. Each statement outside a
  // transaction then skips taking and dropping the file lock (several system
  // calls, most of the cost of a look-up), but no other connection, in this
  // program or another, can use the file meanwhile.
  bool exclusive_lock = false;
  // The data directory the files lie in: SQLite's files below it are then
  // walked from the folder it holds open (sqlite_file_calls.h).
  std::optional<files::DataDirectory> data_directory;
};

// A table definition: fields in order and the indexes look-ups need.
struct IndexDef {
  std::string name;
  std::string field;
  bool unique = false;
  bool ignore_case = false;  // for text keys found "Like" (any letter case)
  // A partial index: it holds only the rows meeting this condition (SQL
  // written by the program, never from input), so that the few such rows
  // of a big table are found without reading the others. Empty: every row.
  std::string where;
};

// What tells one state of a database's rows from another without reading
// them: equal stamps mean no row of that file changed in between.
struct DataStamp {
  std::uint64_t connection = 0;  // which opening of the file
  std::int64_t own_changes = 0;  // rows written or rolled back through it
  std::int64_t others = 0;       // commits by any other connection
  bool operator==(const DataStamp&) const = default;
};

// What tells one content of a database file from another, written through
// this connection or committed by any other: equal versions mean the file
// holds what it held.
struct ContentVersion {
  std::uint64_t connection = 0;  // which opening of the file
  std::uint32_t version = 0;     // SQLite's count of the file's changes
  bool operator==(const ContentVersion&) const = default;
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
};

class Database {
 public:
  // Opens an existing file. Throws DbError naming the file when it is missing
  // (3024), empty or not a database (3343), damaged (3049) or locked (3051);
  // a file that fails to open is left exactly as it was.
  static Database Open(const std::filesystem::path& file, const OpenOptions& options = {});
  // Makes a new, empty database file; refuses (3219) when the file exists.
  static Database Create(const std::filesystem::path& file, const OpenOptions& options = {});

  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  const std::filesystem::path& path() const;

  // Attaches another database file under `alias`, so that one transaction
  // covers both and its tables open here by their own names. The file must
  // exist; it is checked as Open checks it.
  void Attach(const std::filesystem::path& file, std::string_view alias);
  void Detach(std::string_view alias);

  // --- Record sets ---
  // Every row of `table`, in table order, positioned on the first row.
  Recordset OpenRecordset(std::string_view table);
  // The rows of `table` that meet every criterion, in table order.
  Recordset OpenRecordset(std::string_view table, const Criteria& filter);
  // Every row of `table`, reading `row_fields` with each row it moves onto
  // and any other field when asked (recordset.h). 3265 for a field the
  // table does not have.
  Recordset OpenRecordset(std::string_view table, RowFields row_fields);

  // The first row of `table` whose `key` holds a value, reading `fields`:
  // for the same look-up made many times (row_finder.h). 3265 for a field
  // the table does not have, 3219 for a Yes/No key.
  RowFinder OpenRowFinder(std::string_view table, std::string_view key, std::span<const std::string_view> fields);

  // The named fields (any letter case) of every row of `table`, in table
  // order, read in one pass: for a list of a whole table, where a record set
  // moving row by row would cost a query a row. 3265 for a field the table
  // does not have.
  FieldRows ReadFields(std::string_view table, const std::vector<std::string>& fields);
  // The same rows handed to `row` one at a time, as they are read, in one
  // buffer used again for each: a list that keeps only what it makes of them.
  void ForEachRow(std::string_view table, const std::vector<std::string>& fields,
                  const std::function<void(FieldRow)>& row);
  // The same for the rows the partial index `index` of `table` holds (those
  // meeting its `where`), in table order: read through the index, so they
  // cost what their number costs, not the table's. A file that lacks the
  // index is read whole for them.
  void ForEachRow(std::string_view table, const IndexDef& index, const std::vector<std::string>& fields,
                  const std::function<void(FieldRow)>& row);
  // The same for the rows whose number field `field` holds a value from
  // `low` to `high`, in table order: read through the field's index where
  // it has one, so they cost what their number costs.
  void ForEachRowBetween(std::string_view table, std::string_view field, double low, double high,
                         const std::vector<std::string>& fields, const std::function<void(FieldRow)>& row);
  // The same for at most `count` rows of `table` in table order from the
  // row `bookmark` (a record set's Bookmark) on: what a record set moving
  // row by row from there would stand on, read in one query.
  void ForEachRowFrom(std::string_view table, std::int64_t bookmark, int count, const std::vector<std::string>& fields,
                      const std::function<void(FieldRow)>& row);
  // Those rows for a statement the program writes for Execute, an UPDATE
  // that then reads only them: "UPDATE " + table + " SET ... WHERE " +
  // condition, more conditions following with AND.
  struct IndexedRows {
    std::string table;      // "<table> INDEXED BY <index>"; the table alone where the file lacks the index
    std::string condition;  // "(<where>)"
  };
  IndexedRows RowsOf(std::string_view table, const IndexDef& index);

  // Whether a row of `table` meets `condition` (SQL written by the program,
  // never from input): read up to the first that does, nothing written.
  bool AnyRow(std::string_view table, const std::string& condition);

  // --- Transactions (DAO's BeginTrans, CommitTrans, Rollback) ---
  // They nest: an inner Rollback undoes only the work since its BeginTrans.
  // The span of the outermost one holds for all of them.
  // `file` names (by schema: "main" or an attached alias) the one file a
  // transaction whose commit is left unflushed writes: only that file's
  // commits are set so, the others staying flushed. Empty: every file.
  void BeginTrans(TransactionSpan span = TransactionSpan::kAllFiles, CommitFlush flush = CommitFlush::kFlushed,
                  std::string_view file = {});
  void CommitTrans();
  void Rollback();
  int TransactionDepth() const;
  // Writes each file's write-ahead log (if any) back into the file, so the
  // file alone holds every commit; between transactions only.
  void Checkpoint();
  // The same for each log holding more than `pages` pages: for a moment
  // when nobody waits. A log that reaches 10,000 pages is written back
  // inside the commit that grew it. Nothing inside a transaction.
  void CheckpointWhenLogExceeds(int pages);
  // A new mark in each file and beside it (log_marks.h), as a run that will
  // write the files begins: a copy of them taken before no longer holds the
  // mark they go on under. Outside transactions; throws DbError.
  void RenewLogMarks();
  // Puts the files back on the journal they were opened with, where an
  // all-files transaction left them on the rollback journal: so that they
  // stand as the next opening will find them, which then changes nothing
  // in them. Between transactions only.
  void UseOpenedJournal();

  // One statement written by the program (never from input) with its values
  // bound, for work over many rows at once. Values are bound in their natural
  // stored form (StoredOfVariant): Currency as ten-thousandths, Yes/No as
  // -1/0. Returns the number of rows changed.
  std::int64_t Execute(const std::string& sql, const std::vector<basic::Variant>& values = {});
  // As Execute, for a statement that only writes rows (never the schema),
  // its values already converted for their fields (ToStored): for the
  // hundred thousand rows of an intake, where every copy counts.
  std::int64_t ExecuteStored(const std::string& sql, const std::vector<StoredValue>& values);

  // The main file's own version number (SQLite's user_version, 0 in a file
  // that never set it): which rules of the program the file's rows were
  // written under. Set inside the transaction that brings the rows to it.
  std::int64_t UserVersion();
  void SetUserVersion(std::int64_t version);

  // --- Table definitions ---
  bool HasTable(std::string_view table) const;
  std::vector<std::string> TableNames() const;   // of the main file, in creation order
  std::vector<FieldInfo> Fields(std::string_view table) const;
  bool HasField(std::string_view table, std::string_view field) const;  // any letter case
  void CreateTable(const TableDef& table);       // with its indexes; 3010 when it exists
  // Adds a field at the end of the table. Rows already there read the
  // field's default (Null when it has none). 3191 when a field of that name
  // exists in any letter case.
  void AddField(std::string_view table, const FieldDef& field);
  // 3265 when there is no such field, 3280 when an index uses it.
  void DeleteField(std::string_view table, std::string_view field);
  void CreateIndex(std::string_view table, const IndexDef& index);
  bool HasIndex(std::string_view index_name) const;

  // Adds each amount to its field of the table's first row in table order,
  // in one statement. Done only where every field is a whole-number or
  // Currency field holding a whole number that takes the sum within the
  // field's range, and each amount is one the field stores as it is (a whole
  // number, or a Currency to a Currency field); false otherwise, nothing
  // written, for a record set to decide (a Null, a value another program
  // left, an overflow, a fraction to round).
  bool AddToFirstRow(std::string_view table, const std::vector<std::pair<std::string_view, basic::Variant>>& amounts);

  // --- Caches ---
  // The stamp of the rows of the file under `schema` ("main" or an attached
  // alias), for a cache that must notice a changed row: one cheap statement.
  DataStamp Stamp(std::string_view schema = "main");
  // The version of the file under `schema`, asked of SQLite without a
  // statement. Nothing inside a transaction, whose writes count only once
  // committed, or when the file does not tell.
  std::optional<ContentVersion> Version(std::string_view schema = "main");
  // Whether a statement of this connection met a damaged page or a read or
  // write error of the disk, in any of its files.
  bool DamageSeen() const;

  // Copies the file under `schema` ("main" or an attached alias), as its
  // committed state stands, through SQLite's backup interface into `target`
  // (made, or overwritten) and flushes the copy to disk. Not inside a
  // transaction: a copy holds only committed work. Throws DbError.
  void BackupInto(std::string_view schema, const std::filesystem::path& target);
  // The same copy made as a plain copy of the file, byte for byte but for
  // a log mark of its own (copy_mark.h), with the write lock held so nothing changes it meanwhile (a write-ahead log is
  // written back into the file first), flushed to disk, mode 0600. Many
  // times faster than the page-by-page copy. Throws DbError.
  void CopyFileInto(std::string_view schema, const std::filesystem::path& target);

  // --- A failed commit, for tests of what a failure leaves ---
  // The next commit of a transaction (or of a statement outside one) that
  // does `write` to a row of `table` (any letter case, in any file of the
  // connection) fails as a write error of the disk fails it: its work is
  // rolled back and DbError 3043 thrown. Commits after it go through.
  enum class RowWrite { kAdd, kChange, kDelete };
  void FailNextCommit(std::string_view table, RowWrite write);
  // `observer` runs after each transaction of this connection has committed
  // (the outermost one), for tests that kill the program there.
  void AfterEachCommit(std::function<void()> observer);

  // True when every page of the file under `schema` reads back sound.
  bool IntegrityOk(std::string_view schema = "main");
  // What SQLite's quick check finds wrong with the file under `schema` ("main"
  // or an attached alias): at most ten findings, or the error that stopped the
  // check; empty when every page reads back sound. It reads the whole file.
  std::vector<std::string> QuickCheck(std::string_view schema = "main");

 private:
  explicit Database(std::shared_ptr<DatabaseState> state);
  void ApplyOptions(const OpenOptions& options, std::string_view schema);
  void SchemaChanged();
  void UseJournal(JournalMode mode);
  void LeaveCommitUnflushed(std::string_view file);
  void PutBackCommitFlush() noexcept;
  void PutBackCommitFlushBeforeOtherWork() noexcept;
  // Has the commits' flush put back before other work as the outermost
  // transaction ends, on every way out of it.
  struct CommitFlushPutBack {
    Database& database;
    ~CommitFlushPutBack() { database.PutBackCommitFlushBeforeOtherWork(); }
  };
  int FileCount() const;
  void ForEachSelected(const std::string& rows_sql, const std::vector<StoredValue>& values, std::string_view table,
                       const std::vector<std::string>& fields,
                       const std::function<void(FieldRow)>& row, std::optional<int> limit = std::nullopt);
  int FilesWritten() const;

  std::shared_ptr<DatabaseState> state_;
};

// Rolls back unless committed: the shape of work that must land whole.
//
//   db::Transaction transaction(database);
//   ... writes ...
//   transaction.Commit();
class Transaction {
 public:
  explicit Transaction(Database& database, TransactionSpan span = TransactionSpan::kAllFiles,
                       CommitFlush flush = CommitFlush::kFlushed, std::string_view file = {});
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void Commit();

 private:
  Database* database_;
  bool open_ = true;
};

}  // namespace db
