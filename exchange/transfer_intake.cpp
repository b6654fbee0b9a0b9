#include "exchange/transfer_intake.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "app/till_activity_log.h"
#include "catalogue/plu_number.h"
#include "common/media_tables.h"
#include "common/password_hash.h"
#include "common/veldo_tables.h"
#include "exchange/transfer_layouts.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_compare.h"
#include "platform/db/recordset.h"
#include "platform/files/posix_file.h"

namespace {

constexpr const char* kInFolder = "C:\\VELDO\\IN";
constexpr const char* kOutFolder = "C:\\VELDO\\OUT";

const char* TypeName(ReadAs type) {
  switch (type) {
    case ReadAs::kByte: return "a byte";
    case ReadAs::kInteger: return "an integer";
    case ReadAs::kLong: return "a long";
    case ReadAs::kSingle:
    case ReadAs::kDouble: return "a number";
    case ReadAs::kCurrency: return "an amount";
    case ReadAs::kYesNo: return "True or False";
    case ReadAs::kText: break;
  }
  return "text";
}

basic::Variant ValueOf(const std::vector<std::string>& values, std::size_t index, ReadAs type) {
  const std::optional<basic::Variant> value = ReadValueAs(values[index], type);
  if (!value) throw RecordRefused{"value " + std::to_string(index + 1) + " does not read as " + TypeName(type)};
  return *value;
}

// A password as the clerk table keeps it: a hash passes as it is (its commas
// travel as ';'), a clear number is hashed, nothing stays nothing.
std::string StoredPassword(const std::vector<std::string>& values, std::size_t index, bool logon) {
  std::string text = values[index];
  if (text.empty()) return text;
  std::replace(text.begin(), text.end(), ';', ',');
  if (IsPasswordHash(text)) return text;
  const double number = ValueOf(values, index, ReadAs::kDouble).ToDouble();
  return HashPassword(logon ? ClerkPasswordText(values[index]) : basic::CStr(number));
}

bool IsReportDescription(std::string_view field) { return field.starts_with("rep_descp"); }

// Writes the values of one line into the fields of the pending row. An empty
// report description is stored as one blank.
class LineWriter {
 public:
  LineWriter(const db::Recordset& rows, const std::vector<TransferField>& fields, std::size_t first_value)
      : fields_(fields), first_value_(first_value) {
    for (const TransferField& field : fields) {
      const auto info = std::find_if(rows.Fields().begin(), rows.Fields().end(), [&](const db::FieldInfo& f) {
        return basic::EqualsIgnoringCase(f.name, field.name);
      });
      text_field_.push_back(info != rows.Fields().end() &&
                            (info->type == db::JetType::Text || info->type == db::JetType::Memo));
      blank_when_empty_.push_back(IsReportDescription(field.name));
    }
  }

  void Write(db::Recordset& rows, const std::vector<std::string>& values) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const TransferField& field = fields_[i];
      const std::size_t index = first_value_ + i;
      if (blank_when_empty_[i] && values[index].empty()) {
        rows.SetField(field.name, " ");
        continue;
      }
      if (field.read_as == ReadAs::kText && values[index].empty() && !text_field_[i]) {
        rows.SetField(field.name, basic::Variant::Null());  // written from a Null field
        continue;
      }
      rows.SetField(field.name, ValueOf(values, index, field.read_as));
    }
  }

 private:
  const std::vector<TransferField>& fields_;
  std::size_t first_value_;
  std::vector<bool> text_field_;
  std::vector<bool> blank_when_empty_;
};

void ApplyProductLine(db::Recordset& products, const LineWriter& writer, const std::vector<std::string>& values) {
  const std::int32_t code = ValueOf(values, 0, ReadAs::kByte).ToLong();
  if (code != 0 && code != 1) throw RecordRefused{"its change code is neither 0 nor 1"};
  const std::optional<double> number = ProductNumberOf(values[1]);
  if (!number) throw RecordRefused{"its product number is not a number of at most 14 digits"};
  products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(*number));
  const bool found = !products.NoMatch();
  if (code == 1) {
    if (found) products.Delete();
    return;
  }
  if (found) {
    products.Edit();
  } else {
    products.AddNew();
    products.SetField("PRODUCTID", *number);
  }
  writer.Write(products, values);
  if (!found) {
    for (std::string_view field : NewProductZeroFields()) products.SetField(field, std::int32_t{0});
  }
  products.Update();
}

// Finds the row whose whole-number key is value 1; false when the till has none.
bool FindByNumber(db::Recordset& rows, std::string_view key, const std::vector<std::string>& values) {
  rows.FindFirst(key, db::CompareOp::Equal, ValueOf(values, 0, ReadAs::kInteger));
  return !rows.NoMatch();
}

// Until the exchange's own log of refused lines is there: one activity log
// line each. The line's text is not logged (a clerk line holds passwords).
void LogRefusedLines(Till& till, const std::string& shown_name, const std::vector<RecordLineProblem>& refused) {
  for (const RecordLineProblem& line : refused) {
    AppendActivityLog(till, shown_name + " line " + std::to_string(line.line) + " refused: " + line.reason + "  ");
  }
}

// An IN file whose lines are taken one by one: a line that is refused is
// logged and set aside, the others are applied.
FileToTakeIn InFile(Till& till, const char* name, std::size_t value_count,
                    std::function<void(const std::vector<std::string>&)> take_line) {
  const std::string shown_name = std::string("IN\\") + name;
  auto apply = [&till, shown_name, value_count, take_line](std::string_view content) {
    LogRefusedLines(till, shown_name, TakeRecords(content, value_count, take_line));
    return std::optional<RecordLineProblem>();
  };
  return {kInFolder, name, shown_name, std::move(apply), {}};
}

}  // namespace

FileIntakeResult TakeInProducts(Till& till, const IntakeOptions& options) {
  std::optional<db::Recordset> products;
  std::optional<LineWriter> writer;
  return TakeInFile(till, InFile(till, "PLU.TXT", kPluLineValues, [&](const std::vector<std::string>& values) {
    if (!products) {
      products.emplace(till.veldo().OpenRecordset(kProductsTable));
      writer.emplace(*products, PluLineFields(), 2);
    }
    ApplyProductLine(*products, *writer, values);
  }), options);
}

FileIntakeResult TakeInGroups(Till& till, bool sub_groups, const IntakeOptions& options) {
  std::optional<db::Recordset> groups;
  const char* name = sub_groups ? "GROUPB.TXT" : "GROUP.TXT";
  return TakeInFile(till, InFile(till, name, kGroupLineValues, [&](const std::vector<std::string>& values) {
    if (!groups) groups.emplace(till.veldo().OpenRecordset(sub_groups ? kGroupBTable : kGroupTable));
    if (!FindByNumber(*groups, "groupid", values)) return;
    groups->Edit();
    groups->SetField("group_name", values[1]);
    groups->Update();
  }), options);
}

FileIntakeResult TakeInPrepSets(Till& till, const IntakeOptions& options) {
  std::optional<db::Recordset> sets;
  std::optional<LineWriter> writer;
  return TakeInFile(till, InFile(till, "PREP.TXT", kPrepLineValues, [&](const std::vector<std::string>& values) {
    if (!sets) {
      sets.emplace(till.veldo().OpenRecordset(kPrepTable));
      writer.emplace(*sets, PrepLineFields(), 1);
    }
    if (!FindByNumber(*sets, "Prep_No", values)) return;
    sets->Edit();
    writer->Write(*sets, values);
    sets->Update();
  }), options);
}

FileIntakeResult TakeInClerks(Till& till, const IntakeOptions& options) {
  std::optional<db::Recordset> clerks;
  std::optional<LineWriter> writer;
  return TakeInFile(till, InFile(till, "CLERK.TXT", kClerkLineValues, [&](std::vector<std::string> values) {
    if (!clerks) {
      clerks.emplace(till.media().OpenRecordset(kClerkTable));
      writer.emplace(*clerks, ClerkLineFields(), 1);
    }
    if (!FindByNumber(*clerks, "clerknum", values)) return;
    values[2] = StoredPassword(values, 2, true);
    values[25] = StoredPassword(values, 25, false);
    clerks->Edit();
    writer->Write(*clerks, values);
    clerks->Update();
  }), options);
}

bool HandOverStockMoves(Till& till, const IntakeOptions& options) {
  const std::filesystem::path out = till.data.Resolve(kOutFolder);
  if (!PresentUnderExactName(out, "STOCK.TXT") || PresentUnderExactName(out, "MSTOCK.TXT")) return false;
  for (const PendingWork& work : ReadPendingWork(till.media())) {
    if (work.kind == kPendingAppend && basic::EqualsIgnoringCase(work.path, "OUT\\STOCK.TXT")) return false;
  }
  std::error_code error;
  std::filesystem::rename(out / "STOCK.TXT", out / "MSTOCK.TXT", error);
  if (error) return false;
  (void)files::SyncFolder(out);
  if (options.after_step) options.after_step(IntakeStep::kStockHandedOver);
  return true;
}

void TakeInTransferFiles(Till& till, const IntakeOptions& options) {
  TakeInProducts(till, options);
  TakeInGroups(till, false, options);
  TakeInGroups(till, true, options);
  TakeInPrepSets(till, options);
  TakeInClerks(till, options);
  HandOverStockMoves(till, options);
}
