/*
 * Prints one product's labels. PrintLabel gathers a LabelRequest from the editor frame, the
 * product row and CONFIG.INI, and reads the language and printer name from the media row. It
 * refuses before sending anything when the printer is unknown, no language is chosen, or a 12- or
 * 13-digit code ends in the wrong check digit. Only then does it build the language's command
 * lines, encode each with CR LF in Windows-1252, and send them as one raw job. It returns nullopt
 * when the job printed and a message for the clerk otherwise.
 */
#include "labels/label_print.h"

#include "common/config_file.h"
#include "labels/barcode_choice.h"
#include "labels/label_streams.h"
#include "platform/files/text_encoding.h"
#include "platform/print/raw_print_job.h"

namespace {

// media.barcode_emulation as the byte it is read as; Null, text or a value
// beyond a byte selects no language.
LabelLanguage LanguageOf(const db::Recordset& media) {
  const basic::Variant value = media.Field("barcode_emulation");
  if (value.IsNull() || value.IsEmpty()) return LabelLanguage::kNone;
  return LabelLanguageOf(value.ToLong());
}

std::string PrinterNameOf(const db::Recordset& media) {
  const basic::Variant name = media.Field("label_prn_name");
  // A Null name becomes empty, which PrintLabel treats as no printer chosen.
  return name.IsNull() ? std::string() : name.ToString();
}

// Every language but Godex DT2 prints 12 and 13 digits as UPC-A and EAN-13,
// whose last digit the printer replaces by the check digit it works out.
std::optional<std::string> WrongCheckDigit(LabelLanguage language, const LabelRequest& request) {
  // Godex DT2 never gets this refusal, whatever the last digit.
  if (language == LabelLanguage::kGodexDt2) return std::nullopt;
  const std::optional<char> expected = ExpectedCheckDigit(request.id_text);
  if (!expected) return std::nullopt;
  // ExpectedCheckDigit answers only for 12 or 13 digits, so any other size reaching here is 13.
  const std::string code = request.id_text.size() == 12 ? "a UPC-A" : "an EAN-13";
  // This is the number as it would scan: all but the last digit, then the expected one. For
  // example, 123456789010 expects 2 and would scan as 123456789012.
  const std::string scanned = request.id_text.substr(0, request.id_text.size() - 1) + *expected;
  return "No label was printed for PLU " + request.id_text + " " + request.product_name + ": " + code +
         " bar code ends in its check digit, " + *expected + " for this number, so the label would scan as " +
         scanned + ".";
}

std::string WriteLabelLine(const std::string& line) { return files::EncodeWindows1252(line + "\r\n"); }

}  // namespace

LabelRequest GatherLabelRequest(const files::DataDirectory& data, const LabelFrame& frame,
                                const db::Recordset& product) {
  LabelRequest request;
  request.label_offset = LabelOffset(ReadConfigValue(data, "LABEL_OFFSET"));
  request.kind = frame.barcode_option ? LabelKind::kBarcode : LabelKind::kShelfEdge;
  // Only exactly 1 rotates; any other box value leaves the label upright.
  request.rotated = frame.rotate_box == 1;
  request.quantity = LabelQuantity(frame.quantity);
  const basic::Variant name = product.Field("ProductName");
  request.product_name = name.IsNull() ? std::string() : name.ToString();
  const basic::Variant price = product.Field("price1");
  // A Null price prints as a zero Currency, that is R0.00.
  request.price_text = LabelPriceText(price.IsNull() ? basic::Currency() : price.ToCurrency());
  request.id_value = product.Field("PRODUCTID").ToDouble();
  // The text comes from the same value, so the length tests and the value tests read one number.
  request.id_text = LabelIdText(request.id_value);
  request.tear_off_adj = TearOffAdjustment(ReadConfigValue(data, "TEAR_OFF_ADJ"));
  return request;
}

std::vector<std::string> LabelWrites(const std::vector<std::string>& lines) {
  std::vector<std::string> writes;
  writes.reserve(lines.size());
  for (const std::string& line : lines) writes.push_back(WriteLabelLine(line));
  return writes;
}

std::string LabelPrinterUnknown(const std::string& printer) {
  // An empty name means none is chosen, so the clerk is told where to choose one rather than shown
  // empty quotes.
  if (printer.empty()) {
    return std::string(kLabelPrinterUnknown) +
           "\r\nNo label printer is chosen: choose one under Barcode Label Printer Setup in the system settings.";
  }
  return std::string(kLabelPrinterUnknown) + "\r\nLabel printer: \"" + printer + "\"";
}

std::optional<std::string> PrintLabel(Till& till, const LabelFrame& frame, const db::Recordset& product,
                                      const db::Recordset& media) {
  const LabelRequest request = GatherLabelRequest(till.data, frame, product);
  const LabelLanguage language = LanguageOf(media);
  const std::string printer = PrinterNameOf(media);
  // The printer is checked before the language, so a missing printer is reported even when no
  // language is set either.
  if (printer.empty() || !till.spooler.PrinterExists(printer)) return LabelPrinterUnknown(printer);
  // A language that selects no stream sends nothing: no empty job is left.
  if (language == LabelLanguage::kNone) {
    return "No label printer language is chosen: choose one under Barcode Printer Emulation in the system "
           "settings.";
  }
  // The refusal comes before any job is opened, so nothing reaches the spooler.
  if (std::optional<std::string> refusal = WrongCheckDigit(language, request)) return refusal;
  const print::RawJobResult sent =
      print::RawPrintJob(till.spooler, printer, kLabelDocumentName, LabelWrites(LabelStream(language, request)));
  // A printer that exists but does not open gets the same message as an unknown name.
  if (!sent.printer_opened()) return LabelPrinterUnknown(printer);
  if (!sent.printed()) return "The label was not printed: " + sent.error;
  return std::nullopt;
}
