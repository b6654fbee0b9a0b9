// PPLA: STX set-up lines in metric mode, then 15-character field records,
// each followed directly by its data.
#include "labels/barcode_choice.h"
#include "labels/label_fields.h"
#include "labels/label_streams.h"
#include "platform/basic/format.h"

namespace {

// Only the system commands start with this byte; the field records and the Q and E lines go
// without it.
const std::string kStx = "\x02";

// From 100 there are four bands. For example, 5000 takes the first band's prefix, 123456 the
// second's, 1234567 the third's and 12345678 the fourth's. A number of 9 to 11 digits is above
// every band and takes last.
const BarcodeTable kPplaBarcodeLabel{"1B5206000200060",
                                 "1D5206000200060",
                                 "1F5206000200060",
                                 "1A5206000100095",
                                 {{9999, "1A5206000100095"},
                                  {999999, "1D5206000100130"},
                                  {9999999, "1D5206000100060"},
                                  {99999999, "1D5206000100120"}},
                                 "1D5206000100060"};
// Every upright record starts with 4 and every rotated one with 2, as do the text records in
// PplaShelfEdgeLabel. The text and the barcode of a layout therefore turn together.
const BarcodeTable kPplaShelfUpright{"4B5306003100295",
                                 "4D5306003100295",
                                 "4F5306003100295",
                                 "4A5306004100295",
                                 {{9999, "4A5306003500295"},
                                  {999999, "4D5306004100295"},
                                  {9999999, "4D5306004100295"},
                                  {99999999, "4D5306004100295"}},
                                 "4D5306003500295"};
const BarcodeTable kPplaShelfRotated{"2B5306007100009",
                                 "2D5306007100009",
                                 "2F5306007100009",
                                 "2A5306006100009",
                                 {{9999, "2A5306006100009"},
                                  {999999, "2D5306006100009"},
                                  {9999999, "2D5306006100009"},
                                  {99999999, "2D5306006100009"}},
                                 "2D5306006100009"};

// "C00" and the offset's two digits when it lies from 10 to 99, else no offset.
std::string ColumnOffset(std::int16_t offset) {
  // For example, a LABEL_OFFSET of 25 gives C0025, while 5, 100 or a negative offset gives C0000.
  if (offset >= 10 && offset <= 99) return "C00" + std::to_string(offset);
  return "C0000";
}

void AddBody(LabelLines& lines, const BarcodeTable& table, const LabelRequest& request) {
  AddBarcodeLines(lines, table, request, PlainBarcodeLine);
  // The quantity has at least three digits: 7 gives Q007 and 1200 gives Q1200.
  lines.push_back("Q" + basic::Format(std::int64_t{request.quantity}, "#000"));
  lines.push_back("E");
}

LabelLines PplaBarcodeLabel(const LabelRequest& request) {
  // After the metric-mode line, "f" takes TEAR_OFF_ADJ as plain decimal text, which is "0" when it
  // is unset. Only this label uses the configured tear-off and offset; the shelf-edge label has a
  // fixed f320 and no C line.
  LabelLines lines = {kStx + "m",
                      kStx + "M0300",
                      kStx + "f" + request.tear_off_adj,
                      kStx + "L",
                      "D11",
                      "H14",
                      ColumnOffset(request.label_offset),
                      "131200002000010" + LabelText(request.product_name),
                      "122200001200080" + LabelText(request.price_text)};
  AddBody(lines, kPplaBarcodeLabel, request);
  return lines;
}

// Upright is laid out at 270 degrees and rotated at 90, so ticking the box
// turns the whole label by 180 degrees.
LabelLines PplaShelfEdgeLabel(const LabelRequest& request) {
  LabelLines lines = {kStx + "m", kStx + "M0900", kStx + "f320", kStx + "L", "D11", "H14"};
  // The first character of each record, 2 when rotated and 4 when upright, matches the barcode
  // table chosen below.
  lines.push_back((request.rotated ? "231200008800200" : "431200001450100") + LabelText(request.product_name));
  lines.push_back((request.rotated ? "222200006100130" : "422200004100170") + LabelText(request.price_text));
  AddBody(lines, request.rotated ? kPplaShelfRotated : kPplaShelfUpright, request);
  return lines;
}

}  // namespace

// Any kind but kBarcode, that is kShelfEdge, gives the shelf-edge label.
LabelLines PplaLabel(const LabelRequest& request) {
  return request.kind == LabelKind::kBarcode ? PplaBarcodeLabel(request) : PplaShelfEdgeLabel(request);
}
