// Expectations on what was printed: drawn documents as the test printer
// renders them as text, and raw jobs (drawer kicks, tickets, labels) byte
// for byte. Both are counted from 1 in the order they were printed.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/text_file.h"
#include "platform/print/document.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/printer.h"
#include "platform/print/test_printer_backend.h"
#include "platform/print/text_rendering.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/expectations.h"

namespace scenario {
namespace {

// Shared subject for failures about a document or job as a whole.
constexpr std::size_t kSubject = 3;  // expect printed N

void ExpectCount(ScenarioRun& run, const Command& command, std::size_t got) {
  // Words[1] is "printed" or "raw", so the usage message names the command that was used.
  if (command.words.size() != 4) throw CommandError("usage: expect " + command.words[1].text + " count N");
  const int wanted = IntegerArg(command.words[3], "the count");
  // The wanted count is converted to a size, so a negative count never matches.
  if (got != static_cast<std::size_t>(wanted)) {
    run.Fail(command, 3, "wanted " + std::to_string(wanted) + ", got " + std::to_string(got));
  }
}

// The document or job numbered by the third word (from 1); `count` of them
// so far. Fails the command and gives 0 when there is no such one.
std::size_t NumberOf(ScenarioRun& run, const Command& command, std::size_t count, std::string_view what) {
  // Word 2 is the number counting from 1. The 0 returned for a missing one is never a valid
  // number, so callers can test for it and then index with number - 1.
  const int number = IntegerArg(command.words[2], what);
  if (number < 1 || static_cast<std::size_t>(number) > count) {
    run.Fail(command, kSubject, "there is no such " + std::string(what) + ": " + std::to_string(count) + " so far");
    return 0;
  }
  return static_cast<std::size_t>(number);
}

// Each byte becomes two uppercase hex digits, separated by single spaces: ESC then "p" gives "1B
// 70". Empty input gives "".
std::string HexBytes(std::string_view bytes) {
  std::string text;
  for (unsigned char byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    text += (text.empty() ? "" : " ") + std::string(pair);
  }
  return text;
}

// Bytes written as hexadecimal pairs, one a word: 1B 70 00 19 FA.
std::string BytesOfWords(const Command& command, std::size_t first) {
  std::string bytes;
  for (std::size_t i = first; i < command.words.size(); ++i) {
    const std::string& word = command.words[i].text;
    // One digit is also taken ("A" is 0A). At most two hex digits always fit in a char.
    const bool hex = !word.empty() && word.size() <= 2 &&
                     std::all_of(word.begin(), word.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) throw CommandError("wanted a byte as two hexadecimal digits, not " + Quoted(word));
    bytes += static_cast<char>(std::stoul(word, nullptr, 16));
  }
  return bytes;
}

void ExpectContains(ScenarioRun& run, const Command& command, const std::string& text, bool as_hex) {
  const std::string& wanted = command.words[4].text;
  // A plain substring search. Raw jobs are shown in hex on failure since they may hold control
  // bytes.
  if (text.find(wanted) == std::string::npos) {
    run.Fail(command, kSubject,
             "wanted it to contain " + Quoted(wanted) + ", got " + (as_hex ? HexBytes(text) : Quoted(text)));
  }
}

void ExpectDocumentLine(ScenarioRun& run, const Command& command, const std::string& text) {
  const int number = IntegerArg(command.words[4], "the line");
  // Same rule as for file lines, but the lines come from the document's text rendering: N from 1,
  // lines[N - 1].
  const std::vector<std::string> lines = files::SplitLines(text);
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) {
    run.Fail(command, 5, "there is no such line: the document has " + std::to_string(lines.size()) + " lines");
    return;
  }
  ExpectEqual(run, command, 5, command.words[5].text, lines[static_cast<std::size_t>(number - 1)]);
}

[[noreturn]] void PrintedUsage() {
  throw CommandError(
      "usage: expect printed count N | expect printed N contains TEXT | expect printed N line K TEXT | "
      "expect printed N printer NAME | expect printed N, then its lines, then end | "
      "expect printed open contains TEXT | expect printed open, then its lines, then end");
}

// What the running program's printer holds and has not sent yet.
void ExpectOpenDocument(ScenarioRun& run, const Command& command) {
  const bool whole = command.words.size() == 3 && command.has_block;
  const bool contains = command.words.size() == 5 && command.words[3].Is("contains");
  if (!whole && !contains) PrintedUsage();
  const ScenarioProgram* program = run.harness().program();
  // No program, no printer or no open document all give the same failure.
  const print::Printer* printer = program != nullptr ? program->printer() : nullptr;
  const print::Document* document = printer != nullptr ? printer->OpenDocument() : nullptr;
  if (document == nullptr) {
    run.Fail(command, kSubject, "no document is open on the printer");
    return;
  }
  // The open document is rendered the same way as finished ones, so the same block style applies.
  const std::string text = print::RenderAsText(*document);
  if (whole) {
    ExpectEqualLines(run, command, kSubject, command.block, files::SplitLines(text));
  } else {
    ExpectContains(run, command, text, false);
  }
}

[[noreturn]] void RawUsage() {
  throw CommandError(
      "usage: expect raw count N | expect raw N bytes HH ... | expect raw N contains TEXT | "
      "expect raw N printer NAME | expect raw N name TEXT | expect raw N, then its lines, then end | "
      "expect raw N escaped, then its lines, then end");
}

// Raw job bytes as lines ended by CR LF, against the block's lines (bytes
// given as they stand, or unescaped first).
void ExpectRawLines(ScenarioRun& run, const Command& command, const std::string& bytes, bool escaped) {
  std::vector<std::string> wanted_lines = command.block;
  // In the escaped form, each block line is unescaped before anything is compared.
  if (escaped) std::transform(wanted_lines.begin(), wanted_lines.end(), wanted_lines.begin(), UnescapedLine);
  std::string wanted;
  for (const std::string& line : wanted_lines) wanted += line + "\r\n";
  const std::vector<std::string> got = files::SplitLines(bytes);
  // Lines are compared first to give a line-by-line report. The byte comparison then catches right
  // lines with wrong endings, such as a missing final CR LF.
  if (got != wanted_lines) {
    ExpectEqualLines(run, command, kSubject, wanted_lines, got);
  } else if (bytes != wanted) {
    run.Fail(command, kSubject, "wanted each line ended by CR LF, got " + HexBytes(bytes));
  }
}

}  // namespace

void ExpectPrinted(ScenarioRun& run, const Command& command) {
  const print::TestPrinterBackend& printers = run.harness().printers();
  const std::vector<print::Document>& documents = printers.documents();
  // "count" and "open" are handled before the word-count forms and return through the helper.
  if (command.words[2].Is("count")) return ExpectCount(run, command, documents.size());
  if (command.words[2].Is("open")) return ExpectOpenDocument(run, command);
  const std::size_t count = command.words.size();
  const bool whole = count == 3 && command.has_block;
  const bool contains = count == 5 && command.words[3].Is("contains");
  const bool printer = count == 5 && command.words[3].Is("printer");
  const bool one_line = count == 6 && command.words[3].Is("line");
  if (!whole && !contains && !printer && !one_line) PrintedUsage();
  // The document number is checked only after the form is known, so a malformed command throws
  // instead of failing.
  const std::size_t number = NumberOf(run, command, documents.size(), "document");
  if (number == 0) return;
  // PrintedText is given the number from 1, while the documents vector is indexed with number - 1.
  const std::string text = printers.PrintedText(number);
  if (whole) {
    ExpectEqualLines(run, command, kSubject, command.block, files::SplitLines(text));
  } else if (contains) {
    ExpectContains(run, command, text, false);
  } else if (printer) {
    ExpectEqual(run, command, 4, command.words[4].text, documents[number - 1].device_name);
  } else {
    ExpectDocumentLine(run, command, text);
  }
}

void ExpectRaw(ScenarioRun& run, const Command& command) {
  const std::vector<print::RecordedRawJob>& jobs = run.harness().spooler().jobs();
  if (command.words[2].Is("count")) return ExpectCount(run, command, jobs.size());
  const std::size_t count = command.words.size();
  const bool whole = count == 3 && command.has_block;
  const bool escaped = count == 4 && command.has_block && command.words[3].Is("escaped");
  // Five words or more, so at least one byte follows "bytes".
  const bool bytes = count >= 5 && command.words[3].Is("bytes");
  const bool contains = count == 5 && command.words[3].Is("contains");
  const bool printer = count == 5 && command.words[3].Is("printer");
  const bool name = count == 5 && command.words[3].Is("name");
  if (!whole && !escaped && !bytes && !contains && !printer && !name) RawUsage();
  // Bytes are parsed before the job number is checked, so a bad byte word throws even when the job
  // does not exist.
  const std::string wanted_bytes = bytes ? BytesOfWords(command, 4) : "";
  const std::size_t number = NumberOf(run, command, jobs.size(), "raw job");
  if (number == 0) return;
  const print::RecordedRawJob& job = jobs[number - 1];
  if (whole || escaped) {
    // A text job: each line of the block is a line ended by CR LF.
    ExpectRawLines(run, command, job.bytes(), escaped);
  } else if (bytes) {
    const std::string got = job.bytes();
    // An exact comparison; both sides are shown in hex on failure.
    if (got != wanted_bytes) run.Fail(command, 4, "wanted " + HexBytes(wanted_bytes) + ", got " + HexBytes(got));
  } else if (contains) {
    ExpectContains(run, command, job.bytes(), true);
  } else if (name) {
    ExpectEqual(run, command, 4, command.words[4].text, job.document_name);
  } else {
    // Only the printer form is left by now.
    ExpectEqual(run, command, 4, command.words[4].text, job.device_name);
  }
}

}  // namespace scenario
