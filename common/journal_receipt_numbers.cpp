#include "common/journal_receipt_numbers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "common/sale_record.h"
#include "platform/basic/val.h"
#include "platform/files/own_files.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

// The bytes of `fd` from `offset` to `size`; empty on a read error.
std::string ReadFrom(int fd, std::uint64_t offset, std::uint64_t size) {
  std::string bytes(size - offset, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

// Each line read as a sale file's line is (ParseSaleFile), but only a line
// holding the receipt line's run of blanks is parsed: no other can be one,
// and the sales' own lines, most of a journal, are passed over unparsed.
void JournalReceiptNumbers::TakeReceiptNumbers(std::string_view lines) {
  // Decoding keeps a space a space, so the run is looked for in the bytes.
  const std::string blanks(kReceiptLineBlanks, ' ');
  const std::string_view text = files::WithoutByteOrderMark(lines);
  std::string converted;
  SaleRecordParser parser;
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view raw = files::NextLine(text, start);
    if (raw.find(blanks) == std::string_view::npos) continue;
    SaleRecord record;
    if (!parser.Parse(files::DecodeTextLine(raw, converted), record).empty()) continue;
    if (IsReceiptNumberLine(record)) held_.insert(static_cast<int>(basic::Val(record.description)));
  }
}

void JournalReceiptNumbers::Forget() {
  device_ = 0;
  inode_ = 0;
  read_up_to_ = 0;
  held_.clear();
}

const std::set<int>& JournalReceiptNumbers::Of(const std::filesystem::path& journal) {
  return Of(files::OwnFolder(), journal);
}

const std::set<int>& JournalReceiptNumbers::Of(const files::OwnFolder& from, const std::filesystem::path& journal) {
  if (journal != journal_) {
    Forget();
    journal_ = journal;
  }
  struct stat status {};
  const files::FileDescriptor file = files::OpenOwnFile(from, journal, O_RDONLY, nullptr, &status);
  if (!file.valid()) {
    Forget();
    return held_;
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (status.st_dev != device_ || status.st_ino != inode_ || size < read_up_to_) {
    Forget();
    device_ = status.st_dev;
    inode_ = status.st_ino;
  }
  if (size == read_up_to_) return held_;
  const std::string added = ReadFrom(file.get(), read_up_to_, size);
  // A line still being written is taken when it is whole.
  const std::size_t whole = files::WholeLinesLength(added);
  TakeReceiptNumbers(std::string_view(added).substr(0, whole));
  read_up_to_ += whole;
  return held_;
}
