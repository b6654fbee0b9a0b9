/*
 * Checks that DocumentText writes a print::Document as text and DocumentFromText reads it back
 * unchanged: the device name, the page size with its margins, and each page's runs with position,
 * text and font. Text without margins is still read, and text that breaks the format gives an
 * empty optional.
 */
#include "platform/print/document_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DocumentText, ADocumentKeptAsTextPrintsAsItWasDrawn) {
  print::Document document;
  // The tab and backslash in the name, and the tabs, CR LF and literal backslash-n in run text,
  // check that the text form escapes its own separators and escape sign.
  document.device_name = "Receipt\tPrinter \\ 2";
  document.page_size = {4535.433, 0};
  document.pages.push_back({{{0, 0, "", {}},
                             {1650.5, 225, "TOTAL SALES\t  120.00", {"Courier New", 8, true}},
                             {-30, 450, "line\r\nbreak \\n", {"Arial", 7.25, false}}}});
  document.pages.push_back({{{10, 20, "page 2", {}}}});
  const std::optional<print::Document> back = print::DocumentFromText(print::DocumentText(document));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->device_name, document.device_name);
  EXPECT_EQ(back->page_size.width, document.page_size.width);
  ASSERT_EQ(back->pages.size(), 2u);
  ASSERT_EQ(back->pages[0].runs.size(), 3u);
  // Exact equality for 1650.5, -30 and size 7.25 means numbers come back unrounded; the first run,
  // empty with a default font, must survive too.
  for (std::size_t i = 0; i < 3; ++i) {
    const print::TextRun& run = back->pages[0].runs[i];
    EXPECT_EQ(run.x, document.pages[0].runs[i].x);
    EXPECT_EQ(run.y, document.pages[0].runs[i].y);
    EXPECT_EQ(run.text, document.pages[0].runs[i].text);
    EXPECT_EQ(run.font, document.pages[0].runs[i].font);
  }
  EXPECT_EQ(back->pages[1].runs[0].text, "page 2");
}

// A roll printer that cannot print its edges: the kept copy is drawn inside
// the same margins as the report was, not from the paper's very edge.
TEST(DocumentText, AKeptDocumentKeepsItsPagesMargins) {
  print::Document document;
  document.device_name = "Receipt Printer";
  // The fields are width, height, left, top, right, bottom, the order the comparison below reads
  // them in.
  document.page_size = {4100, 0, 220, 0, 220.5, 0};
  document.pages.push_back({{{0, 0, "Z FINANCIAL", {}}}});
  const std::optional<print::Document> back = print::DocumentFromText(print::DocumentText(document));
  ASSERT_TRUE(back);
  const print::PageSize& page = back->page_size;
  EXPECT_EQ((std::vector<double>{page.width, page.height, page.left, page.top, page.right, page.bottom}),
            (std::vector<double>{4100, 0, 220, 0, 220.5, 0}));
}

// A copy kept by an earlier version, without margins, still prints.
TEST(DocumentText, AKeptDocumentWithoutMarginsIsRead) {
  // The header carries only width and height, and the missing margins read as zero.
  const std::optional<print::Document> back = print::DocumentFromText("D\tP\t4320\t0\nP\nR\t0\t0\t10\t0\tArial\tX\n");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->page_size.width, 4320);
  EXPECT_EQ(back->page_size.left, 0);
  EXPECT_EQ(back->pages.at(0).runs.at(0).text, "X");
}

TEST(DocumentText, TextThatIsNoDocumentIsRefused) {
  // Refused cases: empty text, an unknown record, a header with one number, a run before any page,
  // bold flag 2, an unknown escape, no final newline, a header with one margin, and a margin that
  // is not a number.
  for (const char* text : {"", "garbage\n", "D\tP\t1\n", "D\tP\t1\t0\nR\t1\t2\t8\t0\tArial\tno page\n",
                           "D\tP\t1\t0\nP\nR\t1\t2\t8\t2\tArial\tbold?\n", "D\tP\t1\t0\nP\nR\t1\t2\t8\t0\tArial\tbad \\q\n",
                           "D\tP\t1\t0\nP", "D\tP\t1\t0\t5\nP\n", "D\tP\t1\t0\t1\t2\t3\tx\nP\n"}) {
    EXPECT_FALSE(print::DocumentFromText(text)) << text;
  }
}

}  // namespace
