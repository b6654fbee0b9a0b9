#include "utilities/old_tabs_table.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <mdbtools.h>

#include "common/file_numbers.h"
#include "platform/db/database.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"

namespace {

// The columns read, in OldTabRow's order.
const std::vector<std::string> kColumns = {"ID", "Tab_no", "tab_name", "Tab_Total", "cust_name", "active", "bill_prnt"};

enum class FileKind { kJet, kSqlite, kOther };

FileKind KindOf(const std::filesystem::path& file) {
  std::array<char, 20> head{};
  const files::FileDescriptor in = files::OpenOwnFile(file, O_RDONLY);
  if (!in.valid()) return FileKind::kOther;
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t read = ::read(in.get(), head.data() + got, head.size() - got);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  const std::string_view bytes(head.data(), got);
  if (bytes.starts_with(std::string_view("SQLite format 3\0", 16))) return FileKind::kSqlite;
  // A Jet page 0: the page type 0, then the engine's name.
  if (bytes.size() == head.size() && bytes.substr(0, 4) == std::string_view("\0\1\0\0", 4) &&
      (bytes.substr(4, 15) == "Standard Jet DB" || bytes.substr(4, 15) == "Standard ACE DB")) {
    return FileKind::kJet;
  }
  return FileKind::kOther;
}

// The text forms a row's values come in (from mdbtools, or the SQLite form
// turned into the same texts), converted; false when one does not fit.
bool RowOfTexts(const std::vector<std::string>& values, OldTabRow& row) {
  const auto whole = [](const std::string& text) -> std::optional<std::int32_t> {
    if (text.empty()) return 0;
    return ParseWhole<std::int32_t>(text);
  };
  const auto yes = [](const std::string& text) { return text == "1" || text == "-1" || text == "True"; };
  const std::optional<std::int32_t> id = whole(values[0]);
  const std::optional<std::int32_t> tab_no = whole(values[1]);
  const std::optional<basic::Currency> total = values[3].empty() ? basic::Currency() : ParseAmount(values[3]);
  if (!id || !tab_no || !total) return false;
  row = {*id, *tab_no, values[2], *total, values[4], yes(values[5]), yes(values[6])};
  return true;
}

OldTabsTable ReadSqliteTabs(const std::filesystem::path& file) {
  OldTabsTable table;
  try {
    db::Database old = db::Database::Open(file);
    if (!old.HasTable("Tabs")) return {{}, "it has no Tabs table"};
    for (const db::FieldRow fields : old.ReadFields("Tabs", kColumns)) {
      OldTabRow row;
      row.id = fields[0].ToLong();
      row.tab_no = fields[1].ToLong();
      row.tab_name = fields[2].ToString();
      row.tab_total = fields[3].ToCurrency();
      row.cust_name = fields[4].ToString();
      row.active = fields[5].ToBool();
      row.bill_prnt = fields[6].ToBool();
      table.rows.push_back(std::move(row));
    }
  } catch (const std::exception& error) {
    return {{}, error.what()};
  }
  return table;
}

// --- The Access form, read in a child process: a damaged file may upset the
// library in ways no check before it can foresee, and must not end the till.

enum ChildExit { kRead = 0, kNotOpened = 2, kNoTabsTable = 3, kNoColumn = 4, kNotInFull = 5 };

void WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) ::_exit(1);
    done += static_cast<std::size_t>(written);
  }
}

// Each value as its length, ":" and its bytes.
[[noreturn]] void ReadInChild(const std::filesystem::path& file, int out) {
  const int null_device = ::open("/dev/null", O_WRONLY);
  if (null_device >= 0) ::dup2(null_device, STDERR_FILENO);  // the library's own complaints
  // The library opens by name: it gets the file opened through the door,
  // so a link put under the name meanwhile leads it nowhere.
  const files::FileDescriptor opened = files::OpenOwnFile(file, O_RDONLY);
  if (!opened.valid()) ::_exit(kNotOpened);
  const std::string own_name = "/proc/self/fd/" + std::to_string(opened.get());
  MdbHandle* mdb = mdb_open(own_name.c_str(), MDB_NOFLAGS);
  if (mdb == nullptr) ::_exit(kNotOpened);
  mdb_set_boolean_fmt_numbers(mdb);
  MdbTableDef* tabs = mdb_read_table_by_name(mdb, const_cast<gchar*>("Tabs"), MDB_TABLE);
  if (tabs == nullptr || mdb_read_columns(tabs) == nullptr) ::_exit(kNoTabsTable);
  mdb_rewind_table(tabs);
  std::vector<std::vector<char>> buffers(kColumns.size(), std::vector<char>(MDB_BIND_SIZE));
  std::vector<int> lengths(kColumns.size());
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (mdb_bind_column_by_name(tabs, const_cast<gchar*>(kColumns[i].c_str()), buffers[i].data(), &lengths[i]) < 0) {
      ::_exit(kNoColumn);
    }
  }
  unsigned int fetched = 0;
  while (mdb_fetch_row(tabs)) {
    std::string record;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const std::string value(buffers[i].data(), ::strnlen(buffers[i].data(), buffers[i].size()));
      record += std::to_string(value.size()) + ":" + value;
    }
    WriteAll(out, record);
    ++fetched;
  }
  // The fetch stops quietly at a page it cannot read (a file cut short or
  // damaged): only the table's own row count tells that from its end.
  ::_exit(fetched == tabs->num_rows ? kRead : kNotInFull);
}

// Splits the child's output back into rows; false when it is not whole.
bool ParseChildOutput(const std::string& bytes, OldTabsTable& table) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const std::size_t colon = bytes.find(':', pos);
      if (colon == std::string::npos) return false;
      const std::optional<std::size_t> length =
          ParseWhole<std::size_t>(std::string_view(bytes).substr(pos, colon - pos));
      if (!length || colon + 1 + *length > bytes.size()) return false;
      values.push_back(bytes.substr(colon + 1, *length));
      pos = colon + 1 + *length;
    }
    OldTabRow row;
    if (!RowOfTexts(values, row)) return false;
    table.rows.push_back(std::move(row));
  }
  return true;
}

OldTabsTable ReadJetTabs(const std::filesystem::path& file) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {{}, "no pipe to read it through"};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    return {{}, "no process to read it in"};
  }
  if (child == 0) {
    ::close(pipe_ends[0]);
    ReadInChild(file, pipe_ends[1]);
  }
  ::close(pipe_ends[1]);
  std::string bytes;
  std::array<char, 65536> chunk;
  while (true) {
    const ssize_t got = ::read(pipe_ends[0], chunk.data(), chunk.size());
    if (got > 0) {
      bytes.append(chunk.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status)) return {{}, "the Access database is damaged"};
  switch (WEXITSTATUS(status)) {
    case kRead: break;
    case kNoTabsTable: return {{}, "it has no Tabs table"};
    case kNoColumn: return {{}, "its Tabs table lacks a column of the tab accounts"};
    case kNotInFull: return {{}, "its Tabs table cannot be read in full"};
    default: return {{}, "the Access database cannot be opened"};
  }
  OldTabsTable table;
  if (!ParseChildOutput(bytes, table)) return {{}, "a row of its Tabs table cannot be read"};
  return table;
}

}  // namespace

OldTabsTable ReadOldTabsTable(const std::filesystem::path& file) {
  switch (KindOf(file)) {
    case FileKind::kJet: return ReadJetTabs(file);
    case FileKind::kSqlite: return ReadSqliteTabs(file);
    case FileKind::kOther: break;
  }
  return {{}, "it is not an Access database"};
}
