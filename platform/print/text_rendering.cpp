/*
 * Turns a document's positioned runs into text: each page's runs are grouped into lines by rounded
 * Y, placed column by column, and the pages are joined with form-feed lines.
 */
#include "platform/print/text_rendering.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/print/utf8_text.h"

namespace print {
namespace {

using Line = std::vector<std::string>;  // one character per column; "" is unused

void PlaceRun(Line& line, const TextRun& run) {
  // lround rounds halves away from zero: X -150 gives column -2, so the run's first two characters
  // are cut and its third lands at column 0.
  long column = std::lround(run.x / kTwipsPerTextColumn);
  for (std::string_view character : Utf8Characters(run.text)) {
    if (column >= 0) {
      const auto at = static_cast<std::size_t>(column);
      // Growing the line fills the gap with "", which LineText prints as a blank.
      if (line.size() <= at) line.resize(at + 1);
      line[at] = std::string(character);
    }
    ++column;
  }
}

std::string LineText(const Line& line) {
  std::string text;
  for (const std::string& character : line) text += character.empty() ? " " : character;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string PageText(const Page& page) {
  std::map<long, Line> lines;  // by Y in whole twips, top to bottom
  for (const TextRun& run : page.runs) PlaceRun(lines[std::lround(run.y)], run);
  std::string text;
  for (const auto& [y, line] : lines) text += LineText(line) + "\n";
  return text;
}

}  // namespace

std::string RenderAsText(const Document& document) {
  std::string text;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    if (i > 0) text += "\f\n";
    text += PageText(document.pages[i]);
  }
  return text;
}

}  // namespace print
