#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace files {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Every file is read through the door (own_files.h): a link or a pipe under
// the name is refused, never followed or waited on.
std::error_code ReadEverything(const OwnFolder& from, const std::filesystem::path& path, std::string* content,
                               off_t offset = 0) {
  std::error_code opened;
  struct stat status {};
  FileDescriptor fd = OpenOwnFile(from, path, O_RDONLY, &opened, &status);
  if (!fd.valid()) return opened;
  // Room for the whole file at once, as the open found it: a large one is
  // not copied at each growth.
  if (status.st_size > offset) {
    content->reserve(static_cast<size_t>(status.st_size - offset));
  }
  if (offset > 0 && ::lseek(fd.get(), offset, SEEK_SET) < 0) return LastError();
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (count == 0) return {};
    content->append(buffer, static_cast<size_t>(count));
  }
}

}  // namespace

namespace {

// Where the line that starts at `start` ends: its first CR or LF, or the end
// of `content`. Searched by memchr, many bytes at a time, in windows, so that
// a file of lone CRs does not make every line search the rest for an LF.
std::size_t LineEnd(std::string_view content, std::size_t start) {
  constexpr std::size_t kWindow = 256;
  for (std::size_t from = start;; from += kWindow) {
    const std::string_view window = content.substr(from, kWindow);
    const std::size_t lf = window.find('\n');
    const std::size_t cr = window.substr(0, lf).find('\r');
    if (cr != std::string_view::npos) return from + cr;
    if (lf != std::string_view::npos) return from + lf;
    if (from + window.size() == content.size()) return content.size();
  }
}

}  // namespace

std::string_view NextLine(std::string_view content, std::size_t& start) {
  std::size_t at = LineEnd(content, start);
  const std::string_view line = content.substr(start, at - start);
  if (at < content.size() && content[at] == '\r' && at + 1 < content.size() && content[at + 1] == '\n') ++at;
  start = std::min(at + 1, content.size());
  return line;
}

std::vector<std::string_view> SplitLineViews(std::string_view content) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < content.size();) lines.push_back(NextLine(content, start));
  return lines;
}

std::vector<std::string> SplitLines(std::string_view content) {
  const std::vector<std::string_view> views = SplitLineViews(content);
  return std::vector<std::string>(views.begin(), views.end());
}

std::string_view WithoutByteOrderMark(std::string_view content) {
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  return content;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, std::error_code* error) {
  return ReadAll(OwnFolder(), path, error);
}

std::optional<std::string> ReadAll(const OwnFolder& from, const std::filesystem::path& path, std::error_code* error) {
  std::string content;
  std::error_code reason = ReadEverything(from, path, &content);
  if (error) *error = reason;
  if (reason) return std::nullopt;
  return content;
}

std::optional<std::string> ReadFrom(const std::filesystem::path& path, std::uintmax_t offset, std::error_code* error) {
  std::string content;
  std::error_code reason = ReadEverything(OwnFolder(), path, &content, static_cast<off_t>(offset));
  if (error) *error = reason;
  if (reason) return std::nullopt;
  return content;
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path,
                                                  std::error_code* error) {
  std::optional<std::string> content = ReadAll(path, error);
  if (!content) return std::nullopt;
  return DecodeLines(*content);
}

std::vector<std::string> DecodeLines(std::string_view content) {
  // Decoded straight from the views: one copy of each line, not two.
  const std::vector<std::string_view> views = SplitLineViews(WithoutByteOrderMark(content));
  std::vector<std::string> lines;
  lines.reserve(views.size());
  for (std::string_view view : views) lines.push_back(DecodeTextLine(view));
  return lines;
}

std::size_t LastLineStart(std::string_view content) {
  if (content.ends_with('\n')) content.remove_suffix(1);
  if (content.ends_with('\r')) content.remove_suffix(1);
  const std::size_t end_before = content.find_last_of("\r\n");
  return end_before == std::string_view::npos ? 0 : end_before + 1;
}

std::size_t WholeLinesLength(std::string_view content) {
  const std::size_t last_end = content.find_last_of("\r\n");
  return last_end == std::string_view::npos ? 0 : last_end + 1;
}

}  // namespace files
