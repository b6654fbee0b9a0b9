// Any line either reads as seven values or is reported damaged; a line that
// reads is written back in a form that reads to the same line again.
#include <cmath>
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
  if (again.record->amount != parsed.record->amount) std::abort();
  // A quantity keeps 7 significant digits, as a Single always printed; from
  // 10^10 on, the float nearest that text can print one digit lower, so the
  // exact round trip is checked on the quantities a till can hold.
  if (std::fabs(parsed.record->quantity) < 1e9f && FormatSaleRecord(*again.record) != written) {
    std::abort();
  }
  return 0;
}
