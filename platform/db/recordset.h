// A record set over one table, in table order, after DAO's Recordset.
//
// It keeps only the rowid of its current row, so opening one costs the same
// on ten rows as on a hundred thousand. The current row is read when the set
// moves onto it, and read again after any write through the same connection
// (by any record set) or a rollback; a change committed by another
// connection shows at the next move. RecordCount is always the count of now.
//
// As in DAO:
// - an open record set stands on its first row (read when first needed, so
//   a set opened only to find a row never reads it); an empty one is at BOF
//   and EOF;
// - MoveNext from the last row goes to EOF, MovePrevious from the first to
//   BOF; moving on from EOF or BOF, or reading a field there, is error 3021;
// - AddNew or Edit, then SetField, then Update writes the row; moving or
//   finding before Update drops the pending change, as CancelUpdate does;
// - after AddNew + Update the current row is the one that was current before
//   AddNew; LastModified() gives the new row's bookmark;
// - after Delete there is no current row until the next move;
// - a Find that matches nothing sets NoMatch and leaves the current row.
//
// A set over a wide table opened to read a few fields of each row it finds
// can be told which (RowFields): a move then reads only those, and any other
// field is read the first time it is asked for. What it reads is the same.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/variant.h"
#include "platform/db/criterion.h"
#include "platform/db/jet_type.h"
#include "platform/db/stored_value.h"

namespace db {

struct DatabaseState;
struct TableInfo;
struct RecordsetQueries;
class Statement;

// The fields a record set reads with each row it moves onto.
using RowFields = std::span<const std::string_view>;

enum class EditMode { None, Edit, AddNew };

class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  // --- Position ---
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  bool Eof() const;  // DAO's EOF (the name is a C macro)
  bool Bof() const;
  // Every row of the set, counted now.
  std::int64_t RecordCount() const;
  // 0-based place of the current row in table order; -1 at BOF, EOF or after Delete.
  std::int64_t AbsolutePosition() const;
  void SetAbsolutePosition(std::int64_t position);  // 3021 when out of range
  // The rowid of the current row; going back to it with SetBookmark.
  std::int64_t Bookmark() const;
  void SetBookmark(std::int64_t bookmark);           // 3021 when the row is gone
  std::int64_t LastModified() const;                 // 3021 before any Update
  // Reads the set again and stands on its first row (DAO's Requery).
  void Requery();

  // --- Finding, from the first row, from after or before the current row ---
  void FindFirst(const Criteria& criteria);
  void FindNext(const Criteria& criteria);
  void FindLast(const Criteria& criteria);
  void FindPrevious(const Criteria& criteria);
  void FindFirst(std::string_view field, CompareOp op, const basic::Variant& value);
  void FindNext(std::string_view field, CompareOp op, const basic::Variant& value);
  bool NoMatch() const { return no_match_; }

  // --- Fields ---
  // The value of the named field (any letter case) in the current row, or in
  // the pending AddNew/Edit. 3265 for a field the table does not have.
  basic::Variant Field(std::string_view name) const;
  // Assigns a field of the pending AddNew/Edit (3020 without one). The value
  // is converted to the field's type at once and refused as Jet refuses it:
  // 3421 not a value of the field, 3349 out of range, 3163 text too long.
  void SetField(std::string_view name, const basic::Variant& value);
  const std::vector<FieldInfo>& Fields() const;
  const std::string& TableName() const;

  // --- Changing rows ---
  void AddNew();   // a new row holding the fields' defaults
  void Edit();     // 3021 without a current row
  // Writes the pending row. A duplicate key is error 3022; the pending row is
  // kept, so the caller can change it or CancelUpdate.
  void Update();
  void CancelUpdate();
  EditMode editMode() const { return edit_mode_; }
  void Delete();   // the current row; 3021 without one

 private:
  friend class Database;
  // Unresolved: just opened or requeried; stands on the first row, which is
  // read only when something needs it (most sets are opened to find a row).
  enum class Place { Unresolved, BeforeFirst, OnRow, AfterLast };
  struct FetchedRow {
    std::int64_t rowid;
    std::vector<StoredValue> values;
  };

  Recordset(std::shared_ptr<DatabaseState> state, std::string_view table, const Criteria& filter,
            RowFields row_fields = {});
  void Prepare();
  void RefreshIfSchemaChanged() const;
  void DropPendingEdit();
  static FetchedRow RowOf(const Statement& query);
  std::optional<FetchedRow> FetchRow(const std::string& sql, std::optional<std::int64_t> after) const;
  bool AnyRow() const;
  void ResolveStart() const;
  void StandOn(std::optional<FetchedRow> row, Place otherwise) const;
  void StandOnRowid(std::int64_t rowid);
  void RequireCurrentRow() const;
  const std::vector<StoredValue>& CurrentRow() const;
  const StoredValue& CurrentValue(std::size_t ordinal) const;
  std::vector<StoredValue> ReadCurrentRow(const std::string& sql) const;
  void Find(const Criteria& criteria, bool forward, bool from_current);
  void WritePendingEdit();
  void InsertPendingRow();

  std::shared_ptr<DatabaseState> state_;
  std::string table_name_;
  Criteria filter_criteria_;
  std::vector<std::string> row_fields_;  // empty: a move reads every field
  mutable std::shared_ptr<const TableInfo> table_;
  mutable std::uint64_t schema_generation_ = 0;

  // SQL built once for this table and filter; shared with the table's
  // layout when there is no filter.
  std::shared_ptr<const RecordsetQueries> sql_;

  mutable Place place_ = Place::Unresolved;
  mutable std::int64_t rowid_ = 0;
  mutable bool deleted_ = false;
  bool no_match_ = false;
  std::optional<std::int64_t> last_modified_;
  // The current row as read: every field in table order when
  // row_cache_whole_, else the fields of sql_->place_in_row.
  mutable std::optional<std::vector<StoredValue>> row_cache_;
  mutable bool row_cache_whole_ = true;
  mutable std::int64_t row_cache_stamp_ = -1;  // ChangeStamp when the row was read
  mutable std::optional<std::int64_t> count_cache_;
  mutable std::int64_t count_cache_stamp_ = -1;
  mutable std::int64_t count_cache_data_version_ = -1;

  EditMode edit_mode_ = EditMode::None;
  std::vector<std::optional<StoredValue>> pending_;  // per field; set ones only
};

}  // namespace db
