// Godex EZPL: setup lines, text lines "AB".."AD" and one "BQ" barcode line,
// the data written right after each command.
#include "labels/barcode_choice.h"
#include "labels/label_fields.h"
#include "labels/label_streams.h"

namespace {

// From 100, the bands choose by value. For example, 5000 falls in the first band and takes the
// prefix with 70. 12345 falls in the second and takes the prefix with 50. 1234567, with fewer than
// 12 digits, is above every band and takes last, with 30.
const BarcodeTable kGodexBarcodeLabel{"BQ,30,160,2,5,40,0,1,",
                                 "BQ,45,160,2,5,40,0,1,",
                                 "BQ,45,160,2,5,40,0,1,",
                                 "BQ,70,160,2,5,40,0,1,",
                                 {{9999, "BQ,70,160,2,5,40,0,1,"}, {99999, "BQ,50,160,2,5,40,0,1,"}},
                                 "BQ,30,160,2,5,40,0,1,"};
// The shelf-edge layouts have no middle bands: from 100 the last row holds.
const BarcodeTable kGodexShelfRotated{"BQ,150,400,2,5,40,3,1,", "BQ,150,400,2,5,40,3,1,", "BQ,150,400,2,5,40,3,1,",
                                 "BQ,150,400,2,5,40,3,1,", {},
                                 "BQ,150,400,2,5,40,3,1,"};
// With no bands, any number from 100 that has fewer than 12 digits takes last. Here last differs
// from below100 in its third field.
const BarcodeTable kGodexShelfUpright{"BQ,80,180,2,5,40,1,1,", "BQ,80,180,2,5,40,1,1,", "BQ,80,180,2,5,40,1,1,",
                                 "BQ,85,180,2,5,40,1,1,", {},
                                 "BQ,85,150,2,5,40,1,1,"};

LabelLines GodexBarcodeLabel(const LabelRequest& request) {
  // The quantity goes among the setup lines as ^C before ^L, not after the barcode as in EPL2. The
  // E after the barcode line closes the label.
  LabelLines lines = {"^Q30,3", "^W40", "^E17", "^C" + std::to_string(request.quantity), "^L",
                      "AB,10,10,1,3,2,0," + GodexText(request.product_name),
                      "AB,70,90,2,2,2,0," + GodexText(request.price_text)};
  AddBarcodeLines(lines, kGodexBarcodeLabel, request, PlainBarcodeLine);
  lines.push_back("E");
  return lines;
}

LabelLines GodexShelfEdgeLabel(const LabelRequest& request) {
  LabelLines lines = {"^Q90,3", "^W30", "^E17", "^C" + std::to_string(request.quantity), "^L"};
  if (request.rotated) {
    // Only the rotated layout cuts the name, to 28 characters; the upright one writes it whole.
    lines.push_back("AD,5,600,1,2,2,3," + GodexTextCut(request.product_name, 28));
    lines.push_back("AC,80,400,2,2,2,3," + GodexText(request.price_text));
  } else {
    lines.push_back("AD,240,1,1,2,2,1," + GodexText(request.product_name));
    lines.push_back("AC,160,180,2,2,2,1," + GodexText(request.price_text));
  }
  AddBarcodeLines(lines, request.rotated ? kGodexShelfRotated : kGodexShelfUpright, request, PlainBarcodeLine);
  lines.push_back("E");
  return lines;
}

}  // namespace

// Any kind but kBarcode, that is kShelfEdge, gives the shelf-edge label.
LabelLines GodexDt2Label(const LabelRequest& request) {
  return request.kind == LabelKind::kBarcode ? GodexBarcodeLabel(request) : GodexShelfEdgeLabel(request);
}
