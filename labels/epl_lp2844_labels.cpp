// EPL-LP2844: the EPL2 command set of PPLB at other positions, the name cut
// to 21 characters on the barcode label, and Interleaved 2 of 5 from seven
// digits on.
#include "labels/barcode_choice.h"
#include "labels/label_fields.h"
#include "labels/label_streams.h"

namespace {

// Each row follows BarcodeTable's order: 12 digits, then 14, then 13, below 100, bands, last. The
// UA0 prefix is therefore the 12-digit one and E30 the 13-digit one. The single band repeats
// below100's prefix, so every number from 1 to 999999 prints with the same prefix.
const BarcodeTable kBarcodeLabel{"B15,150,0,UA0,2,5,50,B,", "B15,150,0,1,2,5,50,B,", "B15,150,0,E30,2,5,50,B,",
                                 "B20,150,0,3,2,5,50,B,",   {{999999, "B20,150,0,3,2,5,50,B,"}},
                                 "B20,150,0,2,2,5,50,B,"};
// The third field, EPL2's rotation, is 1 here and 3 in kShelfRotated. ShelfEdgeLabel picks the
// table by request.rotated.
const BarcodeTable kShelfUpright{"B90,250,1,UA0,2,5,50,B,", "B90,250,1,1,2,5,50,B,", "B90,250,1,E30,2,5,50,B,",
                                 "B90,250,1,3,2,5,50,B,",   {{999999, "B90,250,1,3,2,5,50,B,"}},
                                 "B90,250,1,2,2,5,50,B,"};
const BarcodeTable kShelfRotated{"B160,550,3,UA0,2,5,50,B,", "B160,550,3,1,2,5,50,B,", "B160,550,3,E30,2,5,50,B,",
                                 "B150,550,3,3,2,5,50,B,",   {{999999, "B150,550,3,3,2,5,50,B,"}},
                                 "B150,550,3,2,2,5,50,B,"};

// The setup lines come first, then the name cut to 21 characters and the price as quoted text. The
// barcode lines the table chooses follow, and P with the quantity comes last.
LabelLines BarcodeLabel(const LabelRequest& request) {
  LabelLines lines = {"q319", "Q239,16", "N",
                      "A15,15,0,3,1,3,N," + EplQuoted(LabelTextCut(request.product_name, 21)),
                      "A50,90,0,2,2,3,N," + EplQuoted(request.price_text)};
  AddBarcodeLines(lines, kBarcodeLabel, request, EplBarcodeLine);
  lines.push_back("P" + std::to_string(request.quantity));
  return lines;
}

LabelLines ShelfEdgeLabel(const LabelRequest& request) {
  LabelLines lines = {"q239", "Q718,16", "N"};
  // The shelf-edge label writes the name whole; only the barcode label cuts it.
  lines.push_back((request.rotated ? "A20,600,3,1,3,2,N," : "A220,110,1,1,3,2,N,") + EplQuoted(request.product_name));
  lines.push_back((request.rotated ? "A100,550,3,2,2,3,N," : "A150,250,1,2,2,3,N,") + EplQuoted(request.price_text));
  AddBarcodeLines(lines, request.rotated ? kShelfRotated : kShelfUpright, request, EplBarcodeLine);
  lines.push_back("P" + std::to_string(request.quantity));
  return lines;
}

}  // namespace

// Any kind but kBarcode, that is kShelfEdge, gives the shelf-edge label.
LabelLines EplLp2844Label(const LabelRequest& request) {
  return request.kind == LabelKind::kBarcode ? BarcodeLabel(request) : ShelfEdgeLabel(request);
}
