// The trace a save leaves: a new product, or a change of an existing one's
// cost, prices or stock, in the day's activity log; a stock change also as a
// section of the printed stock amendment confirmation, one document a visit
// whose footer EXIT prints.
#include <string>

#include "app/clerk_passwords.h"
#include "app/till_activity_log.h"
#include "catalogue/plu_form.h"
#include "catalogue/plu_form_parts.h"
#include "common/activity_log.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/files/text_file.h"
#include "printing/printer_mode.h"
#include "printing/printer_not_chosen.h"

using namespace plu_form_parts;

namespace {

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// A quantity of the section: three decimals for a product sold by weight,
// of the figure a stored Single stands for (Format of a Single keeps seven
// digits, which print 12345.678 as 12345.680), else as the printer prints
// a number.
std::string SectionNumber(float value, bool scale_item) {
  return scale_item ? basic::Format(basic::DecimalValue(value), "##0.000") : basic::PrintedNumber(value);
}

// The stock added: the new figure less the old, worked as they read.
std::string SectionDifference(float old_soh, float new_soh, bool scale_item) {
  if (!scale_item) return basic::PrintedNumber(new_soh - old_soh);
  return basic::Format(basic::DecimalValue(new_soh) - basic::DecimalValue(old_soh), "##0.000");
}

}  // namespace

// Read while the save's row holds block A and the stock, before block B
// and the commit: the breakdown and kind fields are still the stored ones.
void PLU::GatherProductChanges(const db::Recordset& row, SaveValues& values) const {
  const std::string number = basic::NumberText(row.Field("PRODUCTID"));
  const std::string& name = Text2.Text();
  if (values.adding) {
    values.log_lines.push_back({"PLU No..." + number + " (" + name + " ) ADDED at..."});
    values.log_lines.push_back({"    " + name + "...CP = R" + Text4.Text() + "...SP1 = R" + Text5.Text() +
                                    "...SP2 = R" + Text6.Text() + "...SOH = " + basic::NumberText(values.new_soh),
                                false});
    return;
  }
  struct Change {
    const char* what;
    const forms::TextBox& box;
    basic::Currency remembered;
  };
  for (const Change& change : {Change{"Cost Price of  ", Text4, cp}, Change{"Price 1 of  ", Text5, p1},
                               Change{"Price 2 of  ", Text6, p2}}) {
    if (basic::Val(change.box.Text()) == change.remembered.ToDouble()) continue;
    values.log_lines.push_back({change.what + name + " Changed from...R" + basic::NumberText(change.remembered) +
                                "...to...R" + change.box.Text() + " at..."});
  }
  if (!values.stock_added || values.new_soh == stock_on_hand) return;
  values.log_lines.push_back({"SOH of  " + name + " Changed from..." + basic::NumberText(stock_on_hand) + "...to..." +
                              basic::NumberText(values.new_soh) + " at..."});
  values.stock_section = StockSection{number,
                                      name,
                                      stock_on_hand,
                                      values.new_soh,
                                      IsTrue(row.Field("scale_item")),
                                      row.Field("ratio2").ToDouble(),
                                      row.Field("rep_descp1").ToString()};
}

// Each line followed by the time, but the second line of a new product's
// entry. False when the log could not be written.
bool PLU::LogProductChanges(const SaveValues& values) {
  for (const LogLine& line : values.log_lines) {
    if (line.timed) {
      if (!AppendActivityLog(*till_, line.text)) return false;
    } else if (!files::AppendLine(ActivityLogPath(till_->data, till_->clock.Now()), line.text)) {
      return false;
    }
  }
  return true;
}

void PLU::PrintStockAmendment(const StockSection& section) {
  print::Printer& printer = till_->printer;
  const PrinterMode mode = CurrentPrinterMode(state().generic_printer, state().paper_58mm);
  if (!stock_change) {
    if (mode == PrinterMode::standard_80mm) {
      printer.SetFontSize(8);
      printer.SetFontBold(false);
    } else if (mode == PrinterMode::narrow_58mm) {
      printer.SetFontSize(7);
    }
    printer.Print(Pick<std::string>(mode, Repeat(' ', 16) + "STOCK AMENDMENT CONFIRMATION",
                                    " STOCK AMENDMENT CONFIRMATION", Repeat(' ', 9) + "STOCK AMENDMENT CONFIRMATION"));
    printer.Print(Pick<std::string>(mode, Repeat(' ', 16) + Repeat('_', 32), Repeat('_', 30),
                                    Repeat(' ', 9) + Repeat('_', 29)));
  }
  printer.Print(Repeat(' ', 26));
  printer.Print("PLU No:   " + section.number);
  printer.Print(section.name);
  const std::string items[] = {SectionNumber(section.old_soh, section.scale_item), "+",
                               SectionDifference(section.old_soh, section.new_soh, section.scale_item), "=",
                               SectionNumber(section.new_soh, section.scale_item)};
  const int places[5] = {Pick(mode, 100, 100, 1), Pick(mode, 1000, 900, 1500), Pick(mode, 1500, 1200, 1900),
                         Pick(mode, 2500, 1800, 4000), Pick(mode, 2800, 2100, 4600)};
  for (int i = 0; i < 5; ++i) {
    printer.SetCurrentX(places[i]);
    if (i < 4) {
      printer.PrintStay(items[i]);
    } else {
      printer.Print(items[i]);
    }
  }
  if (section.ratio2 > 1) {
    printer.SetCurrentX(Pick(mode, 100, 100, 900));
    printer.Print("Ratios used...quantities in SINGLE units of  ..." + section.rep_descp1);
  }
  printer.Print(Repeat('*', Pick(mode, 63, 58, 42)));
  stock_change = true;
  stock_on_hand = section.new_soh;
}

// The footer: date, the clerk's name and the time, then the document ends.
void PLU::CloseStockAmendment() {
  if (!stock_change) return;
  db::Recordset clerks = OpenClerkTable(media());
  const std::string clerk = FindClerkRow(clerks, state().clerk_number) ? clerks.Field("clerk_name").ToString() : "";
  const basic::Date now = till_->clock.Now();
  const std::string date = basic::FormatDate(now, "d/m/yyyy");
  const std::string time = basic::FormatDate(now, "hh:nn:ss");
  print::Printer& printer = till_->printer;
  const PrinterMode mode = CurrentPrinterMode(state().generic_printer, state().paper_58mm);
  if (mode == PrinterMode::narrow_58mm) printer.SetFontSize(7);
  printer.Print(date + Repeat(' ', Pick(mode, 16, 4, 6)) + clerk + Repeat(' ', Pick(mode, 13, 4, 4)) + time);
  const std::string device = printer.DeviceName();
  const print::JobStatus status = printer.EndDoc();
  stock_change = false;
  if (!status.ok()) MsgBox(ReportNotPrinted("The stock amendment", device, state().receipt_printer_name, status.error()));
}
