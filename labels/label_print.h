// "Print Label" of the product editor: the labels of the product shown, in
// the label printer's language, as one raw job "LABEL PRINTER".
//
// Nothing is stored by a print. The editor's "Print Label" key
// (labels/plu_print_label.cpp) shows the message this returns, if any.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "labels/label_request.h"
#include "platform/db/recordset.h"

// What the editor's frame "Print Barcode Label" shows.
struct LabelFrame {
  bool barcode_option = true;  // Option9 "Barcode Label"; else a shelf-edge label
  int rotate_box = 0;          // Check3 "( rotate label 180 )", 1 when ticked
  std::string quantity;        // Text15 "Quantity"
};

inline constexpr const char* kLabelDocumentName = "LABEL PRINTER";
inline constexpr const char* kLabelPrinterUnknown = "The Printer Name you typed wasn't recognized.";

// The message for a label printer that cannot be opened: the words the
// clerk knows, then which printer was tried, or that none is chosen.
std::string LabelPrinterUnknown(const std::string& printer);

// The request from the frame and the stored product row `product` stands
// on, with the CONFIG.INI keys read afresh.
LabelRequest GatherLabelRequest(const files::DataDirectory& data, const LabelFrame& frame,
                                const db::Recordset& product);

// Prints the labels; the message to show when they did not print.
std::optional<std::string> PrintLabel(Till& till, const LabelFrame& frame, const db::Recordset& product,
                                      const db::Recordset& media);

// Every command line as it goes to the printer: CR LF added, in the
// Windows-1252 code page, one write each.
std::vector<std::string> LabelWrites(const std::vector<std::string>& lines);
