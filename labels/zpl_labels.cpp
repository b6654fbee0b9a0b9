// ZPL: one format from ^XA to ^XZ, every field ended by ^FS; the shelf-edge
// label sets the tear-off position first.
//
// The 14-digit Code 128 lines start in subset C (">;"), two digits a
// character, so the code fits the label; the one ^BY line keeps the module
// width of two dots every other line has.
#include "labels/barcode_choice.h"
#include "labels/label_fields.h"
#include "labels/label_streams.h"

namespace {

const BarcodeTable kZplBarcodeLabel{"^FO60,140^BUN,60,Y,N^FD",
                                 "^FO60,140^BCN,60,Y,N^FD>;",
                                 "^FO60,140^BEN,60,Y,N^FD",
                                 "^FO70,140^B3N,N,60,Y,N^FD",
                                 {{99999, "^FO50,140^B3N,N,60,Y,N^FD"},
                                  {999999, "^FO30,140^B3N,N,60,Y,N^FD"},
                                  {99999999, "^FO30,140^BCN,60,Y,N,N^FD"}},
                                 "^FO0,140^BY2,2.1^BCN,60,Y,N,N^FD"};
const BarcodeTable kZplShelfRotated{"^FO180,210^BUB,60,Y^FD",
                                 "^FO180,210^BCB,60,Y,N^FD>;",
                                 "^FO180,210^BEB,60,Y,N^FD",
                                 "^FO180,210^B3B,N,60,Y,N^FD",
                                 {{9999999, "^FO180,210^B3B,N,60,Y,N^FD"}},
                                 "^FO180,150^B3B,N,60,Y,N^FD"};
const BarcodeTable kZplShelfUpright{"^FO65,210^BUR,60,Y^FD",
                                 "^FO65,210^BCR,60,Y,N^FD>;",
                                 "^FO65,210^BER,60,Y,N^FD",
                                 "^FO65,210^B3R,N,60,Y,N^FD",
                                 {{9999999, "^FO65,210^B3R,N,60,Y,N^FD"}},
                                 "^FO65,140^B3R,N,60,Y,N^FD"};

LabelLines ZplBarcodeLabel(const LabelRequest& request) {
  LabelLines lines = {"^XA", "^LH1,10", ZplField("^FO20,10^ADN,50,10^FD", LabelTextCut(request.product_name, 24)),
                      ZplField("^FO100,80^ADN,40,20^FD", request.price_text)};
  AddBarcodeLines(lines, kZplBarcodeLabel, request, ZplField);
  lines.push_back("^PQ" + std::to_string(request.quantity));
  lines.push_back("^XZ");
  return lines;
}

// The rotated name ends where the upright one begins: its origin moves up
// ten dots for each character.
std::string RotatedNameOrigin(const std::string& name) {
  return "^FO50," + std::to_string(301 - 10 * static_cast<long long>(LabelTextLength(name)));
}

LabelLines ZplShelfEdgeLabel(const LabelRequest& request) {
  LabelLines lines = {"~TA15", "^XA", "^LH10,10"};
  if (request.rotated) {
    lines.push_back(ZplField(RotatedNameOrigin(request.product_name) + "^AEB,50,10^FD", request.product_name));
    lines.push_back(ZplField("^FO130,180^ADB,40,40^FD", request.price_text));
  } else {
    lines.push_back(ZplField("^FO200,10^AER,50,10^FD", request.product_name));
    lines.push_back(ZplField("^FO140,180^ADR,40,40^FD", request.price_text));
  }
  AddBarcodeLines(lines, request.rotated ? kZplShelfRotated : kZplShelfUpright, request, ZplField);
  lines.push_back("^PQ" + std::to_string(request.quantity));
  lines.push_back("^XZ");
  return lines;
}

}  // namespace

LabelLines ZplLabel(const LabelRequest& request) {
  return request.kind == LabelKind::kBarcode ? ZplBarcodeLabel(request) : ZplShelfEdgeLabel(request);
}
