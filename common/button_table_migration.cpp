#include "common/button_table_migration.h"

#include <optional>
#include <string>
#include <vector>

#include "common/button_table.h"
#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

using Lines = std::vector<std::string>;

struct Stage {
  std::size_t length;     // a file of exactly this many lines is upgraded
  int first_added;        // records kept: 1 .. first_added - 1
  int last_added;
};

constexpr Stage kStages[] = {{20, 21, 21}, {21, 22, 49}, {49, 50, 54}, {54, 55, 55}};
constexpr int kOldLayoutKept = 19;
constexpr int kMaxPasses = 4;

// A kept record as the upgrade writes it: the number turned into a number,
// the other values as read.
std::string CopiedLine(const ButtonRecord& record) {
  return basic::NumberText(basic::Val(record.number)) + "," + QuotedField(record.caption) + "," +
         std::to_string(record.enabled) + "," + QuotedField(record.label) + "," +
         std::to_string(record.password_flag);
}

// Entry n holds record n (1..55) of a file. A record is known by its number;
// of two lines with one number the one standing at that position counts, else
// the first. A line whose number is no record number stands for the record of
// its position, when no line carries that number.
using RecordsByNumber = std::vector<std::optional<ButtonRecord>>;

// Entry n: the line (index) that holds record n, by the rules above.
using LinesByNumber = std::vector<std::optional<std::size_t>>;

LinesByNumber LineOfEachRecord(const Lines& lines) {
  LinesByNumber found(kButtonRecordCount + 1);
  std::vector<std::size_t> unnumbered;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::optional<ButtonRecord> record = ParseButtonRecordOfAnyLayout(lines[index]);
    if (!record) continue;
    const int position = static_cast<int>(index) + 1;
    const std::optional<int> number = ButtonRecordNumber(*record);
    if (!number) {
      if (position <= kButtonRecordCount) unnumbered.push_back(index);
      continue;
    }
    std::optional<std::size_t>& slot = found[static_cast<std::size_t>(*number)];
    if (!slot || *number == position) slot = index;
  }
  for (const std::size_t index : unnumbered) {
    std::optional<std::size_t>& slot = found[index + 1];
    if (!slot) slot = index;
  }
  return found;
}

RecordsByNumber IndexByNumber(const Lines& lines) {
  RecordsByNumber records(kButtonRecordCount + 1);
  const LinesByNumber found = LineOfEachRecord(lines);
  for (std::size_t number = 1; number < found.size(); ++number) {
    if (found[number]) records[number] = ParseButtonRecordOfAnyLayout(lines[*found[number]]);
  }
  return records;
}

class Migration {
 public:
  explicit Migration(Lines original) : original_(std::move(original)), lines_(original_) {}

  void Run() {
    // Copying a damaged record can drop the number a later stage looks for;
    // running the stages again at once keeps the next start from upgrading
    // the file a second time.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      const Lines before = lines_;
      RunStages();
      if (lines_ == before) break;
    }
    // A file shorter than the stages look at is completed by record number,
    // not left short, and a record missing from its middle never moves the
    // records after it off their lines.
    if (lines_.size() < static_cast<std::size_t>(kButtonRecordCount)) CompleteByNumber();
  }

  void RunStages() {
    if (lines_.empty() || SplitInputFields(lines_.front()).fields.size() != 5) {
      Replace(kOldLayoutKept, 20, 20);
    }
    for (const Stage& stage : kStages) {
      if (StageApplies(stage)) Replace(stage.first_added - 1, stage.first_added, stage.last_added);
    }
  }

  // Records 1..55 each on its own line: a record the file holds keeps its
  // line as written, a missing one is added.
  void CompleteByNumber() {
    const LinesByNumber found = LineOfEachRecord(lines_);
    Lines next;
    for (int number = 1; number <= kButtonRecordCount; ++number) {
      const std::optional<std::size_t>& index = found[static_cast<std::size_t>(number)];
      next.push_back(index ? lines_[*index] : AddedLine(number));
    }
    lines_ = std::move(next);
  }

  bool Changed() const { return lines_ != original_; }
  const Lines& lines() const { return lines_; }

 private:
  bool StageApplies(const Stage& stage) const {
    if (lines_.size() == stage.length) return true;
    if (lines_.size() <= stage.length) return false;  // the tested line is absent
    return lines_[stage.length].find(std::to_string(stage.length + 1)) == std::string::npos;
  }

  // Keeps records 1..kept, read and written again, and adds first..last.
  // Each record is found by its number, so a record missing from the file
  // does not hand its neighbour's values to the keys after it.
  void Replace(int kept, int first, int last) {
    const RecordsByNumber current = IndexByNumber(lines_);
    Lines next;
    for (int number = 1; number <= kept; ++number) {
      const std::optional<ButtonRecord>& record = current[static_cast<std::size_t>(number)];
      next.push_back(record ? CopiedLine(*record) : AddedLine(number));
    }
    for (int number = first; number <= last; ++number) next.push_back(AddedLine(number));
    lines_ = std::move(next);
  }

  // A default record, with the label and password flag of the record of the
  // same number that the file held before the upgrade; label 0 and no
  // password when it held none.
  std::string AddedLine(int number) const {
    ButtonRecord record = DefaultButtonRecord(number);
    if (const std::optional<ButtonRecord>& existing = original_records_[static_cast<std::size_t>(number)]) {
      record.label = existing->label;
      record.password_flag = existing->password_flag;
    }
    return ButtonRecordLine(record);
  }

  const Lines original_;
  const RecordsByNumber original_records_ = IndexByNumber(original_);
  Lines lines_;
};

std::string JoinLines(const Lines& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
}

}  // namespace

bool MigrateButtonTable(const files::DataDirectory& data) {
  const std::filesystem::path path = ButtonTablePath(data);
  Lines original;
  const bool there = files::OwnEntryAt(path) != files::OwnEntry::kNone;
  if (there) {
    std::optional<Lines> read = files::ReadLines(path);
    if (!read) return false;
    original = std::move(*read);
  }
  Migration migration(std::move(original));
  migration.Run();
  if (!migration.Changed() && there) return true;
  return files::WriteFileAtomically(path, JoinLines(migration.lines()));
}
