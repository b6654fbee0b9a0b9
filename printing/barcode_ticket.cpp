/*
 * Builds the barcode tickets as lists of raw write chunks and sends them as one spooler job:
 * BarcodeTicketChunks picks the gift voucher or the order ticket by mode, Form1::BarcodeTicket
 * feeds it the CONFIG.INI texts, the paper width and the clock, and PrintBarcodeTicket sends the
 * result to the ticket printer.
 */
#include "printing/barcode_ticket.h"

#include "app/form1.h"
#include "common/config_file.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/files/text_encoding.h"
#include "platform/print/raw_print_job.h"
#include "printing/printer_not_chosen.h"
#include "printing/printer_selection.h"

namespace {

const std::string kBigPrint = "\x1B\x21\x31";     // ESC ! 49: font B, double height and width
const std::string kNormalPrint{"\x1B\x21\x00", 3};  // ESC ! 0
const std::string kTwoLines = "\n\n";
const std::string kTab = "\t";
const std::string kModuleWidth = "\x1D\x77\x02";  // GS w 2
const std::string kCode39 = "\x1D\x6B\x04";       // GS k 4: CODE39, data ended by NUL
const std::string kNul{"\x00", 1};
const std::string kFeedFive = "\x1B\x64\x05";     // ESC d 5
const std::string kFeedOne = "\x1B\x64\x01";      // ESC d 1
const std::string kPartialCut = "\x1B\x69";       // ESC i

// The comparison is exact, so "none" or " NONE" is printed.
bool Printed(const std::string& text) { return text != "NONE"; }

std::string Ansi(const std::string& text) { return files::EncodeWindows1252(text); }

std::vector<std::string> GiftVoucher(basic::Currency value, const VoucherTexts& texts, basic::Date today) {
  std::vector<std::string> chunks;
  // Big print is switched back to normal only after the title and its two line feeds.
  if (Printed(texts.title)) chunks.insert(chunks.end(), {kBigPrint, Ansi(texts.title), kTwoLines, kNormalPrint});
  for (const std::string& header : texts.headers) {
    if (Printed(header)) chunks.insert(chunks.end(), {Ansi(header), kTwoLines});
  }
  chunks.insert(chunks.end(), {kModuleWidth, kCode39, VoucherReference(value, today), kNul});
  // The amount line: "R", the value with two decimals, 11 blanks, then the date; a value of 5
  // starts "R5.00".
  chunks.push_back("R" + basic::Format(value, "###0.00") + std::string(11, ' ') +
                   basic::FormatDate(today, "dd-mm-yy"));
  chunks.push_back(kTwoLines);
  for (const std::string& footer : texts.footers) {
    if (Printed(footer)) chunks.insert(chunks.end(), {Ansi(footer), kTwoLines});
  }
  chunks.insert(chunks.end(), {kFeedFive, kPartialCut});
  return chunks;
}

}  // namespace

std::vector<std::string> OrderTicketChunks(const std::string& digits, bool paper_58mm) {
  std::vector<std::string> chunks = {kBigPrint, "ORDER....." + digits, kTwoLines, kNormalPrint, kTab};
  // 80 mm paper gets a second tab before the barcode.
  if (!paper_58mm) chunks.push_back(kTab);
  // The second NUL stands where a gift voucher has its amount line.
  chunks.insert(chunks.end(), {kModuleWidth, kCode39, "S" + digits, kNul, kNul, kTwoLines, kFeedOne});
  return chunks;
}

VoucherTexts ReadVoucherTexts(const files::DataDirectory& data) {
  VoucherTexts texts;
  texts.title = ReadConfigValue(data, "VOUCHER_TITLE");
  // Headers and footers have the same size, so one index reads VOUCHER_HEADERn and VOUCHER_FOOTERn
  // for n = 1..5.
  for (std::size_t i = 0; i < texts.headers.size(); ++i) {
    texts.headers[i] = ReadConfigValue(data, "VOUCHER_HEADER" + std::to_string(i + 1));
    texts.footers[i] = ReadConfigValue(data, "VOUCHER_FOOTER" + std::to_string(i + 1));
  }
  return texts;
}

std::string VoucherReference(basic::Currency value, basic::Date today) {
  // The value goes to whole cents through CLng: 12.34 gives 1234 after the four date digits.
  return "$%" + basic::FormatDate(today, "mmdd") + basic::NumberText(std::int64_t{basic::CLng(value * 100)});
}

std::vector<std::string> BarcodeTicketChunks(int mode, basic::Currency value, const VoucherTexts& texts,
                                             bool paper_58mm, basic::Date today) {
  // Any mode other than 0 prints an order ticket, with the value's number text as its digits.
  return mode == 0 ? GiftVoucher(value, texts, today) : OrderTicketChunks(basic::NumberText(value), paper_58mm);
}

void Form1::PrintBarcodeTicket(std::int16_t mode, basic::Currency value) {
  // Write failures after the open go unreported, as with every ticket.
  const print::RawJobResult sent =
      print::RawPrintJob(till().spooler, TicketPrinterDevice(), "VOUCHER", BarcodeTicket(mode, value));
  // Returning as soon as the printer opened means only a failure to open reaches the message
  // below.
  if (sent.printer_opened()) return;
  std::string message = "The Printer Name you typed wasn't recognized.";
  // When no receipt printer name is set, the message gets a second line, joined by CR LF.
  if (state().receipt_printer_name.empty()) message += "\r\n" + std::string(kNoReceiptPrinterChosen);
  MsgBox(message);
}

std::vector<std::string> Form1::BarcodeTicket(std::int16_t mode, basic::Currency value) {
  // The voucher texts are read from the data directory again on each call.
  return BarcodeTicketChunks(mode, value, ReadVoucherTexts(till().data), state().paper_58mm, till().clock.Now());
}

std::string Form1::TicketPrinterDevice() { return ReceiptPrinterDevice(till().printer, state().receipt_printer_name); }
