// Any line either reads as seven values or is reported damaged; a line that
// reads is written back in a form that reads to the same line again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/sale_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  ParsedSaleRecord parsed = ParseSaleRecord(line);
  if (!parsed.record) {
    if (parsed.problem.empty()) std::abort();
    return 0;
  }
  const std::string written = FormatSaleRecord(*parsed.record);
  ParsedSaleRecord again = ParseSaleRecord(written);
  if (!again.record) std::abort();
  if (FormatSaleRecord(*again.record) != written) std::abort();
  if (again.record->amount != parsed.record->amount) std::abort();
  return 0;
}
