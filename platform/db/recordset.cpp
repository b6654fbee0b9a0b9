/*
 * Carries a set over one table from row to row by rowid alone, with SQL built once per table and
 * filter (RecordsetQueries) that is shared through DatabaseState. Each move runs one query that
 * returns the landed row's rowid and fields; StandOn then records the place and caches the fields
 * with the connection's change stamp. Readers first check the schema generation, then serve fields
 * from the cache until the stamp moves. AddNew or Edit gathers values per field ordinal in
 * pending_; Update writes them as one UPDATE or INSERT, and an error from a table in an attached
 * file is re-made to name that file.
 */
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include "platform/db/database_state.h"
#include "platform/db/db_error.h"
#include "platform/db/error_of_file.h"
#include "platform/db/recordset_queries.h"
#include "platform/db/sql_condition.h"

namespace db {

// A table in "main" keeps its error as it is. For an attached schema, SQLite gives an empty file
// name for a temporary or in-memory database and null for an unknown schema; both also keep the
// error unchanged. Any other file is named in the error beside the connection's own path.
DbError OfTablesFile(DatabaseState& state, const TableInfo& table, const DbError& error) {
  if (table.schema == "main") return error;
  const char* file = sqlite3_db_filename(state.connection.handle(), table.schema.c_str());
  if (file == nullptr || *file == '\0') return error;
  return ErrorOfFile(error, state.connection.path().string(), file);
}

namespace {

[[noreturn]] void NoCurrentRecord() { throw DbError(error_code::kNoCurrentRecord, "No current record."); }

// The rowid is bound first because the next, previous and position queries put "rowid > ?" or
// "rowid < ?" before the filter. For example, first 42 with filter values {a, b} gives {42, a, b};
// with no first it gives {a, b}.
std::vector<StoredValue> Joined(std::optional<std::int64_t> first, const std::vector<StoredValue>& rest) {
  std::vector<StoredValue> values;
  values.reserve(rest.size() + 1);
  if (first) values.emplace_back(*first);
  values.insert(values.end(), rest.begin(), rest.end());
  return values;
}

}  // namespace

// The RowFields span is copied into owned strings, so the caller's views need not outlive the set.
Recordset::Recordset(std::shared_ptr<DatabaseState> state, std::string_view table, const Criteria& filter,
                     RowFields row_fields)
    : state_(std::move(state)), table_name_(table), filter_criteria_(filter),
      row_fields_(row_fields.begin(), row_fields.end()) {
  Prepare();
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

// The statements of this table and filter: those of the table's layout
// when there is no filter.
void Recordset::Prepare() {
  // The generation is stored here so that RefreshIfSchemaChanged can tell when the table's
  // definition is stale. With a filter, the requested fields' ordinals are listed in the caller's
  // order, and that order becomes place_in_row.
  table_ = state_->Table(table_name_);
  schema_generation_ = state_->schema_generation;
  if (!filter_criteria_.empty()) {
    std::vector<int> read;
    for (const std::string& field : row_fields_) read.push_back(table_->Require(field).ordinal);
    sql_ = std::make_shared<const RecordsetQueries>(
        BuildRecordsetQueries(*table_, BuildCondition(*table_, filter_criteria_), read));
  } else if (row_fields_.empty()) {
    sql_ = table_->unfiltered_queries;
  } else {
    sql_ = table_->QueriesReading(row_fields_);
  }
}

// A table definition changed since the set was opened (the upgrade adds
// fields while sets are closed, but a caller may keep one): read it again.
void Recordset::RefreshIfSchemaChanged() const {
  if (schema_generation_ == state_->schema_generation) return;
  // pending_ is sized and indexed by the old field ordinals, so an edit in progress cannot survive
  // a new layout.
  if (edit_mode_ != EditMode::None) {
    throw DbError(error_code::kInvalidOperation,
                  "The definition of table " + table_name_ + " changed during an edit; the edit was dropped");
  }
  // Readers are const while sql_ is not mutable, so the rebuild goes through const_cast.
  const_cast<Recordset*>(this)->Prepare();
  row_cache_.reset();
  count_cache_.reset();
}

std::optional<Recordset::FetchedRow> Recordset::FetchRow(const std::string& sql,
                                                        std::optional<std::int64_t> after) const {
  // The prepared query takes the bound rowid first and the filter's values after it; a call
  // without `after` binds only the filter's values.
  Statement query = state_->connection.Prepare(sql);
  query.BindAll(Joined(after, sql_->values));
  if (!query.Step()) return std::nullopt;
  return RowOf(query);
}

// The rowid in column 0, the fields after it.
Recordset::FetchedRow Recordset::RowOf(const Statement& query) {
  // One less than the column count, because column 0 holds the rowid.
  FetchedRow row{query.ColumnInt(0), {}};
  row.values.reserve(static_cast<std::size_t>(query.ColumnCount() - 1));
  for (int i = 1; i < query.ColumnCount(); ++i) row.values.push_back(query.Column(i));
  return row;
}

bool Recordset::AnyRow() const {
  Statement query = state_->connection.Prepare(sql_->any);
  query.BindAll(sql_->values);
  return query.Step();
}

void Recordset::ResolveStart() const {
  // An empty set ends at BeforeFirst; Eof and Bof then find no row through AnyRow and both report
  // true.
  if (place_ == Place::Unresolved) StandOn(FetchRow(sql_->first, std::nullopt), Place::BeforeFirst);
}

void Recordset::StandOn(std::optional<FetchedRow> row, Place otherwise) const {
  deleted_ = false;
  if (row) {
    place_ = Place::OnRow;
    rowid_ = row->rowid;
    row_cache_ = std::move(row->values);
    // With no place_in_row the move read every field, so the cache can be indexed by ordinal
    // directly.
    row_cache_whole_ = sql_->place_in_row.empty();
    row_cache_stamp_ = state_->ChangeStamp();
  } else {
    place_ = otherwise;
    row_cache_.reset();
  }
}

void Recordset::StandOnRowid(std::int64_t rowid) {
  deleted_ = false;
  place_ = Place::OnRow;
  rowid_ = rowid;
  // No fields were read, so the row is read on the first field access.
  row_cache_.reset();
}

void Recordset::DropPendingEdit() {
  edit_mode_ = EditMode::None;
  pending_.clear();
}

// --- Position ---

void Recordset::MoveFirst() {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  StandOn(FetchRow(sql_->first, std::nullopt), Place::BeforeFirst);
}

void Recordset::MoveLast() {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  StandOn(FetchRow(sql_->last, std::nullopt), Place::AfterLast);
}

void Recordset::MoveNext() {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  ResolveStart();
  switch (place_) {
    case Place::Unresolved:
    // NoCurrentRecord never returns, so these cases cannot fall through into the BeforeFirst case.
    case Place::AfterLast: NoCurrentRecord();
    case Place::BeforeFirst: {
      auto first = FetchRow(sql_->first, std::nullopt);
      if (!first) NoCurrentRecord();
      StandOn(std::move(first), Place::AfterLast);
      return;
    }
    // The search is for the next larger rowid that matches the filter, so it works even when the
    // current row was deleted. When there is none, the set goes to EOF.
    case Place::OnRow: StandOn(FetchRow(sql_->next, rowid_), Place::AfterLast);
  }
}

void Recordset::MovePrevious() {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  ResolveStart();
  switch (place_) {
    case Place::Unresolved:
    case Place::BeforeFirst: NoCurrentRecord();
    case Place::AfterLast: {
      auto last = FetchRow(sql_->last, std::nullopt);
      if (!last) NoCurrentRecord();
      StandOn(std::move(last), Place::BeforeFirst);
      return;
    }
    case Place::OnRow: StandOn(FetchRow(sql_->previous, rowid_), Place::BeforeFirst);
  }
}

bool Recordset::Eof() const {
  RefreshIfSchemaChanged();
  ResolveStart();
  if (place_ == Place::AfterLast) return true;
  // Being at BOF counts as EOF only when the set has no rows at all.
  return place_ == Place::BeforeFirst && !AnyRow();
}

bool Recordset::Bof() const {
  RefreshIfSchemaChanged();
  ResolveStart();
  if (place_ == Place::BeforeFirst) return true;
  return place_ == Place::AfterLast && !AnyRow();
}

std::int64_t Recordset::RecordCount() const {
  RefreshIfSchemaChanged();
  // Counted again only when rows changed since the last count: written or
  // rolled back on this connection, or committed by another one (a loop
  // that asks for the count on every turn must not count 100,000 rows each time).
  const std::int64_t stamp = state_->ChangeStamp();
  std::int64_t data_version = 0;
  {
    // data_version changes when another connection commits to this schema's file, while
    // ChangeStamp tracks this connection's own writes and rollbacks. The count is reused only when
    // neither has moved.
    Statement version = state_->connection.Prepare(sql_->data_version);
    version.Step();
    data_version = version.ColumnInt(0);
  }
  if (count_cache_ && count_cache_stamp_ == stamp && count_cache_data_version_ == data_version) {
    return *count_cache_;
  }
  Statement count = state_->connection.Prepare(sql_->count);
  count.BindAll(sql_->values);
  count.Step();
  count_cache_ = count.ColumnInt(0);
  count_cache_stamp_ = stamp;
  count_cache_data_version_ = data_version;
  return *count_cache_;
}

std::int64_t Recordset::AbsolutePosition() const {
  RefreshIfSchemaChanged();
  ResolveStart();
  // The position is the count of the set's rows with a smaller rowid. For example, rowids 5, 9 and
  // 12 put rowid 12 at position 2.
  if (place_ != Place::OnRow || deleted_) return -1;
  Statement position = state_->connection.Prepare(sql_->position);
  position.BindAll(Joined(rowid_, sql_->values));
  position.Step();
  return position.ColumnInt(0);
}

void Recordset::SetAbsolutePosition(std::int64_t position) {
  RefreshIfSchemaChanged();
  if (position < 0) NoCurrentRecord();
  DropPendingEdit();
  std::vector<StoredValue> values = sql_->values;
  // OFFSET comes last in the nth query, so the position is bound after the filter's values.
  // Position 0 gives the first row, and an offset past the end gives no row, which is error 3021.
  values.emplace_back(position);
  Statement nth = state_->connection.Prepare(sql_->nth);
  nth.BindAll(values);
  if (!nth.Step()) NoCurrentRecord();
  StandOnRowid(nth.ColumnInt(0));
}

std::int64_t Recordset::Bookmark() const {
  RequireCurrentRow();
  return rowid_;
}

void Recordset::SetBookmark(std::int64_t bookmark) {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  // This checks only that the rowid is in the table; the set's filter is not applied.
  Statement exists = state_->connection.Prepare("SELECT 1 FROM " + table_->qualified + " WHERE rowid = ?");
  exists.Bind(1, bookmark);
  if (!exists.Step()) NoCurrentRecord();
  StandOnRowid(bookmark);
}

std::int64_t Recordset::LastModified() const {
  if (!last_modified_) NoCurrentRecord();
  return *last_modified_;
}

void Recordset::Requery() {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  no_match_ = false;
  count_cache_.reset();
  // The first row is read again only when something needs it.
  place_ = Place::Unresolved;
  row_cache_.reset();
}

// --- Finding ---

void Recordset::Find(const Criteria& criteria, bool forward, bool from_current) {
  RefreshIfSchemaChanged();
  DropPendingEdit();
  std::optional<std::int64_t> after;
  if (from_current) {
    ResolveStart();
    // A search forward from EOF or backward from BOF sets NoMatch without running a query. A
    // search forward from BOF has no `after`, so it starts at the first row.
    const bool past_the_end = forward ? place_ == Place::AfterLast : place_ == Place::BeforeFirst;
    if (past_the_end) {
      no_match_ = true;
      return;
    }
    if (place_ == Place::OnRow) after = rowid_;
  }
  // The set's own filter is joined with the criteria. An empty condition becomes "1" so the WHERE
  // clause stays valid; for example, "... WHERE rowid > ? AND (cond) ORDER BY rowid LIMIT 1" with
  // after=10.
  const SqlCondition condition = Both(SqlCondition{sql_->where, sql_->values}, BuildCondition(*table_, criteria));
  std::string sql = sql_->select_where;
  if (after) sql += forward ? "rowid > ? AND " : "rowid < ? AND ";
  sql += condition.sql.empty() ? "1" : "(" + condition.sql + ")";
  sql += forward ? " ORDER BY rowid LIMIT 1" : " ORDER BY rowid DESC LIMIT 1";
  Statement query = state_->connection.Prepare(sql);
  query.BindAll(Joined(after, condition.values));
  no_match_ = !query.Step();
  // When there is no match, the place and the cached row stay as they were.
  if (!no_match_) StandOn(RowOf(query), Place::BeforeFirst);
}

void Recordset::FindFirst(const Criteria& criteria) { Find(criteria, true, false); }
void Recordset::FindNext(const Criteria& criteria) { Find(criteria, true, true); }
void Recordset::FindLast(const Criteria& criteria) { Find(criteria, false, false); }
void Recordset::FindPrevious(const Criteria& criteria) { Find(criteria, false, true); }

void Recordset::FindFirst(std::string_view field, CompareOp op, const basic::Variant& value) {
  FindFirst(Criteria{Criterion{std::string(field), op, value}});
}

void Recordset::FindNext(std::string_view field, CompareOp op, const basic::Variant& value) {
  FindNext(Criteria{Criterion{std::string(field), op, value}});
}

// --- Fields ---

void Recordset::RequireCurrentRow() const {
  ResolveStart();
  if (place_ != Place::OnRow) NoCurrentRecord();
  if (deleted_) throw DbError(error_code::kRecordDeleted, "Record is deleted.");
}

// The row as read with the last move, unless any row was written since
// (through another record set, too) or a transaction was rolled back.
const std::vector<StoredValue>& Recordset::CurrentRow() const {
  RequireCurrentRow();
  const std::int64_t stamp = state_->ChangeStamp();
  // The cache holds only while no write or rollback has happened on this connection since the row
  // was read.
  if (row_cache_ && row_cache_stamp_ == stamp) return *row_cache_;
  row_cache_ = ReadCurrentRow(sql_->row);
  row_cache_whole_ = sql_->place_in_row.empty();
  row_cache_stamp_ = stamp;
  return *row_cache_;
}

// A field of the current row, read now if the set's moves do not read it.
const StoredValue& Recordset::CurrentValue(std::size_t ordinal) const {
  const std::vector<StoredValue>& row = CurrentRow();
  if (row_cache_whole_) return row[ordinal];
  // With RowFields, place_in_row maps an ordinal to its column in the partial row, and -1 marks a
  // field that was not read. For example, reading ordinals {4, 1} gives place_in_row[4]=0 and
  // [1]=1; asking for ordinal 2 reads the whole row once and replaces the cache.
  const int place = sql_->place_in_row[ordinal];
  if (place >= 0) return row[static_cast<std::size_t>(place)];
  row_cache_ = ReadCurrentRow(table_->unfiltered_queries->row);
  row_cache_whole_ = true;
  return (*row_cache_)[ordinal];
}

std::vector<StoredValue> Recordset::ReadCurrentRow(const std::string& sql) const {
  Statement row = state_->connection.Prepare(sql);
  row.Bind(1, rowid_);
  // The row is gone from the table, deleted here or by another connection since the last move.
  if (!row.Step()) throw DbError(error_code::kRecordDeleted, "Record is deleted.");
  std::vector<StoredValue> values;
  values.reserve(static_cast<std::size_t>(row.ColumnCount()));
  for (int i = 0; i < row.ColumnCount(); ++i) values.push_back(row.Column(i));
  return values;
}

basic::Variant Recordset::Field(std::string_view name) const {
  RefreshIfSchemaChanged();
  const FieldInfo& field = table_->Require(name);
  const auto index = static_cast<std::size_t>(field.ordinal);
  // A pending value always wins. In AddNew an unset field shows the table's default; in Edit it
  // shows the stored value.
  if (edit_mode_ != EditMode::None && pending_[index]) return FromStored(field, *pending_[index]);
  if (edit_mode_ == EditMode::AddNew) return FromStored(field, table_->defaults[index]);
  return FromStored(field, CurrentValue(index));
}

void Recordset::SetField(std::string_view name, const basic::Variant& value) {
  RefreshIfSchemaChanged();
  const FieldInfo& field = table_->Require(name);
  if (edit_mode_ == EditMode::None) {
    throw DbError(error_code::kUpdateWithoutEdit, "Field " + field.name + " set without AddNew or Edit.");
  }
  // A counter may be given a value in AddNew, but never changed in Edit.
  if (field.type == JetType::Counter && edit_mode_ == EditMode::Edit) {
    throw DbError(error_code::kFieldNotUpdatable, "Field " + field.name + " is a counter and cannot be changed.");
  }
  pending_[static_cast<std::size_t>(field.ordinal)] = ToStored(field, value);
}

const std::vector<FieldInfo>& Recordset::Fields() const {
  RefreshIfSchemaChanged();
  return table_->fields;
}

const std::string& Recordset::TableName() const { return table_->name; }

// --- Changing rows ---

void Recordset::AddNew() {
  RefreshIfSchemaChanged();
  ResolveStart();  // the row to return to after Update
  edit_mode_ = EditMode::AddNew;
  pending_.assign(table_->fields.size(), std::nullopt);
}

void Recordset::Edit() {
  RefreshIfSchemaChanged();
  RequireCurrentRow();
  // The row must still be there, as it is now. A file this connection holds
  // locked changes only through it, so the row as read since this
  // connection's last write (CurrentRow) is as it is now.
  if (!state_->options.exclusive_lock) row_cache_.reset();
  // Reading the row again confirms it still exists; a missing row throws kRecordDeleted before
  // edit mode is entered.
  CurrentRow();
  edit_mode_ = EditMode::Edit;
  pending_.assign(table_->fields.size(), std::nullopt);
}

void Recordset::Update() {
  RefreshIfSchemaChanged();
  if (edit_mode_ == EditMode::None) throw DbError(error_code::kUpdateWithoutEdit, "Update without AddNew or Edit.");
  try {
    if (edit_mode_ == EditMode::Edit) {
      WritePendingEdit();
    } else {
      InsertPendingRow();
    }
  } catch (const DbError& error) {
    throw OfTablesFile(*state_, *table_, error);
  }
  DropPendingEdit();
}


// Only the set fields go into SET, in ordinal order, with the rowid bound last. For example,
// pending fields 1 and 3 give "SET f1 = ?, f3 = ? WHERE rowid = ?" with {v1, v3, rowid}.
// LastModified is set even when nothing was assigned and nothing is written.
void Recordset::WritePendingEdit() {
  std::string assignments;
  std::vector<StoredValue> values;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!pending_[i]) continue;
    if (!assignments.empty()) assignments += ", ";
    assignments += table_->quoted_names[i] + " = ?";
    values.push_back(*pending_[i]);
  }
  last_modified_ = rowid_;
  if (values.empty()) return;
  values.emplace_back(rowid_);
  row_cache_.reset();
  const std::string sql = "UPDATE " + table_->qualified + " SET " + assignments + " WHERE rowid = ?";
  // Run returns the number of rows changed; 0 means the row no longer exists.
  if (state_->connection.Run(sql, values) == 0) {
    throw DbError(error_code::kRecordDeleted, "Record is deleted.");
  }
}

// Fields left unset take their defaults from the table.
void Recordset::InsertPendingRow() {
  std::string columns;
  std::string marks;
  std::vector<StoredValue> values;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!pending_[i]) continue;
    if (!columns.empty()) {
      columns += ", ";
      marks += ", ";
    }
    columns += table_->quoted_names[i];
    marks += "?";
    values.push_back(*pending_[i]);
  }
  // DEFAULT VALUES is used when no field was set, because SQL does not accept an empty column
  // list.
  const std::string sql = values.empty()
                              ? "INSERT INTO " + table_->qualified + " DEFAULT VALUES"
                              : "INSERT INTO " + table_->qualified + " (" + columns + ") VALUES (" + marks + ")";
  state_->connection.Run(sql, values);
  // Only LastModified names the new row; the set stays on its previous place.
  last_modified_ = state_->connection.LastInsertRowid();
}

void Recordset::CancelUpdate() { DropPendingEdit(); }

void Recordset::Delete() {
  RefreshIfSchemaChanged();
  ResolveStart();
  RequireCurrentRow();
  DropPendingEdit();
  try {
    state_->connection.Run("DELETE FROM " + table_->qualified + " WHERE rowid = ?", {StoredValue{rowid_}});
  } catch (const DbError& error) {
    throw OfTablesFile(*state_, *table_, error);
  }
  // rowid_ is kept, so MoveNext or MovePrevious continues from the deleted row's place. deleted_
  // blocks field reads until the next move.
  deleted_ = true;
  row_cache_.reset();
}

}  // namespace db
