// PPLB, the EPL2 command set: each text and barcode command followed by its
// data in double quotes.
#include "labels/barcode_choice.h"
#include "labels/label_fields.h"
#include "labels/label_streams.h"

namespace {

// A single value band: from 100 up to 11 digits everything is Code 39.
const BarcodeTable kPplbBarcodeLabel{"B15,160,0,UA0,2,5,50,B,", "B15,160,0,1,2,5,50,B,", "B15,160,0,E30,2,5,50,B,",
                                 "B25,160,0,3,2,5,50,B,",   {},
                                 "B25,160,0,3,2,5,50,B,"};
// With no bands, a number from 100 with fewer than 12 digits takes last. Last's prefix equals
// below100's, so a number below 100 differs only by its "00" data.
const BarcodeTable kPplbShelfUpright{"B90,160,1,UA0,2,5,50,B,", "B90,160,1,1,2,5,50,B,", "B90,160,1,E30,2,5,50,B,",
                                 "B90,160,1,3,2,5,50,B,",   {},
                                 "B90,160,1,3,2,5,50,B,"};
const BarcodeTable kPplbShelfRotated{"B160,400,3,UA0,2,5,50,B,", "B160,400,3,1,2,5,50,B,", "B160,400,3,E30,2,5,50,B,",
                                 "B160,400,3,3,2,5,50,B,",   {},
                                 "B160,400,3,3,2,5,50,B,"};

LabelLines PplbBarcodeLabel(const LabelRequest& request) {
  // Beside EPL-LP2844's setup, this adds D8 and JF and writes the name whole.
  LabelLines lines = {"q319", "Q239,16", "N", "D8", "JF",
                      "A20,25,0,3,1,3,N," + EplQuoted(request.product_name),
                      "A50,100,0,2,2,3,N," + EplQuoted(request.price_text)};
  AddBarcodeLines(lines, kPplbBarcodeLabel, request, EplBarcodeLine);
  // The quantity follows "P1,", where EPL-LP2844 writes P and the quantity alone.
  lines.push_back("P1," + std::to_string(request.quantity));
  return lines;
}

LabelLines PplbShelfEdgeLabel(const LabelRequest& request) {
  LabelLines lines = {"q239", "Q718,16", "N", "D8"};
  // request.rotated picks both text positions and the barcode table, so all three lines turn
  // together.
  lines.push_back((request.rotated ? "A20,590,3,1,3,2,N," : "A220,5,1,1,3,2,N,") + EplQuoted(request.product_name));
  lines.push_back((request.rotated ? "A100,400,3,2,2,3,N," : "A150,150,1,2,2,3,N,") + EplQuoted(request.price_text));
  AddBarcodeLines(lines, request.rotated ? kPplbShelfRotated : kPplbShelfUpright, request, EplBarcodeLine);
  lines.push_back("P1," + std::to_string(request.quantity));
  return lines;
}

}  // namespace

// Any kind but kBarcode, that is kShelfEdge, gives the shelf-edge label.
LabelLines PplbLabel(const LabelRequest& request) {
  return request.kind == LabelKind::kBarcode ? PplbBarcodeLabel(request) : PplbShelfEdgeLabel(request);
}
