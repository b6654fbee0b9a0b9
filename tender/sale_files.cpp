#include "tender/sale_files.h"

#include <optional>
#include <system_error>

#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

std::string Reason(const std::string& step, const std::filesystem::path& path, const std::error_code& error) {
  return step + " " + path.filename().string() + ": " + (error ? error.message() : "reason unknown");
}

std::optional<std::string> EnsureFolderOf(const std::filesystem::path& file) {
  std::error_code error;
  if (!files::EnsureDirectory(file.parent_path(), &error)) return Reason("cannot make the folder of", file, error);
  return std::nullopt;
}

std::optional<std::string> AppendToJournal(const std::filesystem::path& journal, const std::string& text,
                                           bool journal_checked) {
  if (journal_checked && JournalEndsWith(journal, text)) return std::nullopt;
  std::vector<std::string> lines = files::SplitLines(text);
  std::error_code error;
  if (!files::AppendLines(journal, lines, &error)) return Reason("cannot append to", journal, error);
  return std::nullopt;
}

}  // namespace

ClosedSaleFiles SaleFilesOf(const files::DataDirectory& data, int receipt_number, const std::string& day_code) {
  ClosedSaleFiles result;
  result.sale_new = SaleNewPath(data);
  result.sale_old = data.Resolve("SALE.OLD");
  result.receipt_copy = data.Resolve("RECEIPT\\" + std::to_string(receipt_number) + ".txt");
  result.journal = data.Resolve("JNL\\" + day_code + ".TXT");
  return result;
}

std::string JournalText(const std::vector<SaleRecord>& records) {
  std::string text;
  for (SaleRecord record : records) {
    record.bare_code = false;
    text += FormatSaleRecord(record) + "\r\n";
  }
  return text;
}

bool JournalEndsWith(const std::filesystem::path& journal, const std::string& text) {
  const std::optional<std::uintmax_t> size = files::OwnFileSize(journal);
  if (!size || *size < text.size()) return false;
  return files::ReadFrom(journal, *size - text.size()) == text;
}

std::optional<std::string> MoveClosedSaleFiles(const ClosedSaleFiles& files, bool journal_checked,
                                               const std::function<void(CloseStep)>& after_step) {
  std::error_code error;
  const std::optional<std::string> sale = files::ReadAll(files.sale_new, &error);
  if (!sale) return Reason("cannot read", files.sale_new, error);
  const SaleFileContents contents = ParseSaleFile(*sale);

  if (auto problem = EnsureFolderOf(files.receipt_copy)) return problem;
  if (!files::WriteFileAtomically(files.receipt_copy, *sale, &error)) {
    return Reason("cannot write", files.receipt_copy, error);
  }
  after_step(CloseStep::kReceiptCopied);
  if (auto problem = EnsureFolderOf(files.journal)) return problem;
  if (auto problem = AppendToJournal(files.journal, JournalText(contents.records), journal_checked)) {
    return problem;
  }
  after_step(CloseStep::kJournalWritten);
  error = files::RenameOwnFile(files.sale_new, files.sale_old, files::Replace::kAllowed);
  if (error) return Reason("cannot rename", files.sale_new, error);
  after_step(CloseStep::kRenamed);
  return std::nullopt;
}

std::optional<std::string> AppendClosingFileLine(const files::DataDirectory& data, const ClosingFileLine& file_line) {
  const std::filesystem::path path = data.Resolve(file_line.path);
  if (JournalEndsWith(path, file_line.line + "\r\n")) return std::nullopt;
  if (auto problem = EnsureFolderOf(path)) return problem;
  std::error_code error;
  if (!files::AppendLine(path, file_line.line, &error)) return Reason("cannot append to", path, error);
  return std::nullopt;
}
