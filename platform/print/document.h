// A printed document: pages of text runs placed in twips (1/1440 inch) from
// the top left corner of the printable area, each in its own font.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/print/font.h"

namespace print {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;
inline constexpr double kTwipsPerMillimetre = kTwipsPerInch / 25.4;

// One Print call's text. `y` is the top of the text line. An empty run marks
// a printed empty line, so blank lines survive in the document.
struct TextRun {
  double x = 0;
  double y = 0;
  std::string text;  // UTF-8
  Font font;
};

// A report runs to thousands of runs, added one at a time: a deque takes
// each without moving those it holds.
struct Page {
  std::deque<TextRun> runs;
};

// Width and height of the printable area in twips; a height of 0 is a paper
// roll, which never starts a new page by itself. The margins, also in
// twips, lie between the paper's edges and the printable area: a document
// is drawn at its places shifted by the left and top margins, so nothing is
// drawn where the printer cannot print.
struct PageSize {
  double width = 0;
  double height = 0;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

struct Document {
  std::string device_name;  // the printer it was printed on
  PageSize page_size;
  std::vector<Page> pages;
};

}  // namespace print
