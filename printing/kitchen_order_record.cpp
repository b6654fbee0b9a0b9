/*
 * Writes a KitchenOrder as one text and reads it back, value by value, in a fixed order. Put
 * writes each value with its byte length in front, and Reader takes the values off in the same
 * order. The order is the paper flag, the five titles, the banner, the sign-off, the counted order
 * lines, then the counted sale lines. FormatSaleRecord writes each sale line and ParseSaleRecord
 * reads it back. Any malformed value, or text left over at the end, makes the whole read fail.
 */
#include "printing/kitchen_order_record.h"

#include <charconv>

namespace {

// Each value as its length, ":" and its bytes, so any text comes back whole.
void Put(std::string& text, std::string_view value) {
  // The length counts bytes, so "EAT IN" is written as "6:EAT IN\n", and a value that holds ':' or
  // newlines reads back unchanged.
  text += std::to_string(value.size());
  text += ':';
  text += value;
  text += '\n';
}

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  std::optional<std::string> Next() {
    const std::size_t colon = rest_.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::size_t length = 0;
    // The digits must fill everything before the colon, and `length` bytes and a '\n' must follow
    // it; for "3:abc\n" the colon is at 1, 4 bytes remain, and rest_[5] is '\n'.
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + colon, length);
    if (error != std::errc() || end != rest_.data() + colon || rest_.size() - colon - 1 < length + 1 ||
        rest_[colon + 1 + length] != '\n') {
      return std::nullopt;
    }
    std::string value(rest_.substr(colon + 1, length));
    // Drops the digits, the colon, the value and its '\n', which is colon + 1 + length + 1 bytes.
    rest_.remove_prefix(colon + 2 + length);
    return value;
  }

  // A count is itself a length-prefixed value whose whole text must be decimal: "2:14\n" gives 14,
  // while "2:1x\n" gives nothing.
  std::optional<std::size_t> NextCount() {
    const std::optional<std::string> value = Next();
    std::size_t count = 0;
    if (!value) return std::nullopt;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), count);
    if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
    return count;
  }

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

bool GoesToKitchen(const SaleRecord& record) { return record.printer >= 1 && record.printer <= kKitchenPrinters; }

std::string KitchenOrderText(const KitchenOrder& order) {
  const KitchenTicketHeading& heading = order.heading;
  std::string text;
  // Any paper value other than "1" reads back as false.
  Put(text, heading.paper_58mm ? "1" : "0");
  // The number of titles is fixed by the array, so no count is written for them, unlike the two
  // lists below.
  for (const std::string& title : heading.titles) Put(text, title);
  Put(text, heading.eat_in_banner);
  Put(text, heading.sign_off);
  Put(text, std::to_string(heading.order_lines.size()));
  for (const std::string& line : heading.order_lines) Put(text, line);
  Put(text, std::to_string(order.lines.size()));
  for (const SaleRecord& line : order.lines) Put(text, FormatSaleRecord(line));
  return text;
}

std::optional<KitchenOrder> KitchenOrderOfText(std::string_view text) {
  Reader reader(text);
  KitchenOrder order;
  KitchenTicketHeading& heading = order.heading;
  const std::optional<std::string> paper = reader.Next();
  if (!paper) return std::nullopt;
  heading.paper_58mm = *paper == "1";
  for (std::string& title : heading.titles) {
    std::optional<std::string> value = reader.Next();
    if (!value) return std::nullopt;
    title = std::move(*value);
  }
  std::optional<std::string> banner = reader.Next();
  std::optional<std::string> sign_off = reader.Next();
  const std::optional<std::size_t> order_lines = reader.NextCount();
  if (!banner || !sign_off || !order_lines) return std::nullopt;
  heading.eat_in_banner = std::move(*banner);
  heading.sign_off = std::move(*sign_off);
  for (std::size_t n = 0; n < *order_lines; ++n) {
    std::optional<std::string> line = reader.Next();
    if (!line) return std::nullopt;
    heading.order_lines.push_back(std::move(*line));
  }
  const std::optional<std::size_t> lines = reader.NextCount();
  if (!lines) return std::nullopt;
  for (std::size_t n = 0; n < *lines; ++n) {
    const std::optional<std::string> line = reader.Next();
    if (!line) return std::nullopt;
    ParsedSaleRecord parsed = ParseSaleRecord(*line);
    // A single sale line that ParseSaleRecord rejects fails the whole order.
    if (!parsed.record) return std::nullopt;
    order.lines.push_back(std::move(*parsed.record));
  }
  // Text after the last sale line means the input is not such a record.
  if (!reader.AtEnd()) return std::nullopt;
  return order;
}
