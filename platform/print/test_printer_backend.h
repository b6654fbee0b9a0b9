// A printing system for tests: named printers, fixed font metrics, and every
// finished document kept in memory.
//
// Metrics, the same for every font name: a character is FontSize x 10 twips
// wide, bold or not (a 10-point character is 100 twips, one text column of
// RenderAsText); a line is FontSize x 23 twips high. Pages are 4320 twips
// (3 inches) wide on a paper roll unless SetPageSize says otherwise.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/printer_backend.h"

namespace print {

// Why a test printer or spooler that refuses jobs refused one.
inline constexpr std::string_view kPrinterOffline = "the printer is offline";

class TestPrinterBackend : public PrinterBackend {
 public:
  // The first printer is the default one.
  explicit TestPrinterBackend(std::vector<std::string> printers = {"Receipt Printer"});

  std::vector<std::string> InstalledPrinters() override { return printers_; }
  std::string DefaultPrinter() override;
  PageSize PageSizeOf(std::string_view device_name) override;
  double TextWidth(const Font& font, std::string_view text) override;
  double TextHeight(const Font& font) override;
  // Keeps the document; fails for a device that is not installed, one that
  // refuses jobs, or while FailJobs is in force.
  JobStatus Print(const Document& document) override;
  JobStatus PrintOwned(Document document) override;

  void SetPrinters(std::vector<std::string> printers) { printers_ = std::move(printers); }
  void SetPageSize(const std::string& device_name, PageSize size) { page_sizes_[device_name] = size; }
  // Every later job fails with `reason`; an empty reason ends that.
  void FailJobs(std::string reason) { failure_ = std::move(reason); }
  // Every later job for that printer fails, as an offline printer refuses
  // it, until TakeJobs; a refused job is not kept.
  void RefuseJobs(const std::string& device_name) { refusing_.insert(device_name); }
  void TakeJobs(const std::string& device_name) { refusing_.erase(device_name); }

  const std::vector<Document>& documents() const { return documents_; }
  // Drops the documents kept so far (a long run that reads only the last few).
  void ForgetDocuments() { documents_.clear(); }
  // The n-th document printed, counted from 1, as RenderAsText gives it; "" when there is none.
  std::string PrintedText(std::size_t number) const;

 private:
  std::vector<std::string> printers_;
  std::map<std::string, PageSize, std::less<>> page_sizes_;
  std::string failure_;
  std::set<std::string, std::less<>> refusing_;
  std::vector<Document> documents_;
};

}  // namespace print
