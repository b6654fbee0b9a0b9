/*
 * Builds the paths of a closed sale's files and moves SALE.NEW through them: a whole-file receipt
 * copy, then its records appended to the day journal, then the rename over SALE.OLD. `after_step`
 * is called after each of these steps, and the first failure ends the move with the step's reason
 * and file.
 */
#include "tender/sale_files.h"

#include <optional>
#include <system_error>

#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

// An error code that holds no error still gives a reason to show.
std::string ErrorText(const std::error_code& error) { return error ? error.message() : "reason unknown"; }

std::string Reason(const std::string& step, const std::filesystem::path& path, const std::error_code& error) {
  return step + " " + path.filename().string() + ": " + ErrorText(error);
}

// `journal_place` is left empty here; only the journal append fills it in.
SaleFilesFailure Failed(const std::string& step, const std::filesystem::path& file, const std::error_code& error) {
  return SaleFilesFailure{Reason(step, file, error), file, ErrorText(error), std::nullopt};
}

std::optional<SaleFilesFailure> EnsureFolderOf(const std::filesystem::path& file) {
  std::error_code error;
  if (!files::EnsureDirectory(file.parent_path(), &error)) return Failed("cannot make the folder of", file, error);
  return std::nullopt;
}

std::optional<SaleFilesFailure> AppendToJournal(const std::filesystem::path& journal, const std::string& text,
                                                bool journal_checked) {
  // When the journal already ends with exactly these lines, a run that is done again appends
  // nothing. Without `journal_checked`, no check is made.
  if (journal_checked && JournalEndsWith(journal, text)) return std::nullopt;
  // The length is taken before the append, and a missing journal counts as 0. A failure can then
  // say where the lines belong.
  const std::int64_t place = static_cast<std::int64_t>(files::OwnFileSize(journal).value_or(0));
  std::vector<std::string> lines = files::SplitLines(text);
  std::error_code error;
  if (!files::AppendLines(journal, lines, &error)) {
    SaleFilesFailure failure = Failed("cannot append to", journal, error);
    failure.journal_place = place;
    return failure;
  }
  return std::nullopt;
}

}  // namespace

ClosedSaleFiles SaleFilesOf(const files::DataDirectory& data, int receipt_number, const std::string& day_code) {
  ClosedSaleFiles result;
  result.sale_new = SaleNewPath(data);
  result.sale_old = data.Resolve("SALE.OLD");
  // For receipt 42 and day code "5032026", the names are "RECEIPT\42.txt" and "JNL\5032026.TXT".
  result.receipt_copy_name = "RECEIPT\\" + std::to_string(receipt_number) + ".txt";
  result.journal_name = "JNL\\" + day_code + ".TXT";
  result.receipt_copy = data.Resolve(result.receipt_copy_name);
  result.journal = data.Resolve(result.journal_name);
  return result;
}

std::string JournalText(const std::vector<SaleRecord>& records) {
  std::string text;
  for (SaleRecord record : records) {
    // Clearing `bare_code` makes every journal line format its code quoted, even when SALE.NEW
    // held it bare.
    record.bare_code = false;
    text += FormatSaleRecord(record) + "\r\n";
  }
  return text;
}

bool JournalEndsWith(const std::filesystem::path& journal, const std::string& text) {
  const std::optional<std::uintmax_t> size = files::OwnFileSize(journal);
  // A missing file, or one shorter than the text, cannot end with it.
  if (!size || *size < text.size()) return false;
  return files::ReadFrom(journal, *size - text.size()) == text;
}

std::optional<SaleFilesFailure> MoveClosedSaleFiles(const ClosedSaleFiles& files, bool journal_checked,
                                                    const std::function<void(CloseStep)>& after_step,
                                                    const SaleReadBackFile* read_back) {
  std::error_code error;
  std::optional<std::string> read;
  std::optional<SaleFileContents> parsed;
  // With `read_back`, its bytes and records are used instead of reading the file again. Its
  // members are references, so they must outlive this call.
  if (!read_back) {
    read = files::ReadAll(files.sale_new, &error);
    if (!read) return Failed("cannot read", files.sale_new, error);
    parsed = ParseSaleFile(*read);
  }
  const std::string& sale = read_back ? read_back->bytes : *read;
  const std::vector<SaleRecord>& records = read_back ? read_back->records : parsed->records;

  if (auto problem = EnsureFolderOf(files.receipt_copy)) return problem;
  if (!files::WriteFileAtomically(files.receipt_copy, sale, &error)) {
    return Failed("cannot write", files.receipt_copy, error);
  }
  after_step(CloseStep::kReceiptCopied);
  if (auto problem = EnsureFolderOf(files.journal)) return problem;
  if (auto problem = AppendToJournal(files.journal, JournalText(records), journal_checked)) {
    return problem;
  }
  after_step(CloseStep::kJournalWritten);
  // This comes last, so that SALE.NEW stays until both copies are made.
  error = files::RenameOwnFile(files.sale_new, files.sale_old, files::Replace::kAllowed);
  if (error) {
    SaleFilesFailure failure = Failed("cannot rename", files.sale_new, error);
    // The reason names SALE.NEW, but `file` is the rename's target.
    failure.file = files.sale_old;
    return failure;
  }
  after_step(CloseStep::kRenamed);
  return std::nullopt;
}

std::optional<std::string> AppendClosingFileLine(const files::DataDirectory& data, const ClosingFileLine& file_line) {
  const std::filesystem::path path = data.Resolve(file_line.path);
  // The check includes the line end that `AppendLine` writes.
  if (JournalEndsWith(path, file_line.line + "\r\n")) return std::nullopt;
  if (auto problem = EnsureFolderOf(path)) return problem->reason;
  std::error_code error;
  if (!files::AppendLine(path, file_line.line, &error)) return Reason("cannot append to", path, error);
  return std::nullopt;
}
