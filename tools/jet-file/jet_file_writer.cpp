/*
 * Writes a Jet 4 database file of 4096-byte pages from tables whose columns are typed and whose
 * row values arrive as optional strings, a missing value being stored as Null. WriteJetFile first
 * numbers the pages: header at 0, page usage at 1, the catalogue's definition at 2, every table's
 * usage maps at 3, the catalogue's rows at 4, then each table's definition page followed directly
 * by its data pages. LayOut places each column among the fixed or variable ones, RowBytes parses
 * and encodes one row against that layout, and PackRows fills DataPage objects until a row no
 * longer fits. The catalogue gets one row per table pointing at its definition page, and all pages
 * are built before any is written.
 */
#include "tools/jet-file/jet_file_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace jet {
namespace {

// Every page has this size; page n starts at byte n * kPageSize of the file.
constexpr std::size_t kPageSize = 4096;
using Page = std::array<std::uint8_t, kPageSize>;
using Bytes = std::vector<std::uint8_t>;

// Page numbers of the fixed part of the file.
constexpr std::uint32_t kCataloguePage = 2;  // MSysObjects' definition
constexpr std::uint32_t kUsageMapPage = 3;   // the tables' page maps
constexpr std::uint32_t kFirstTablePage = 4;

// Places in a table definition page and a data page.
constexpr std::size_t kColumnsStart = 63;
constexpr std::size_t kColumnEntrySize = 25;
// A data page's row count; the row offsets follow it at 14, two bytes a row.
constexpr std::size_t kRowCountOffset = 12;

// Column type codes and flags as the format stores them.
constexpr std::uint8_t kTypeBool = 0x01, kTypeByte = 0x02, kTypeInt = 0x03, kTypeLong = 0x04, kTypeMoney = 0x05,
                       kTypeDouble = 0x07, kTypeText = 0x0A, kTypeOle = 0x0B;
// Every column is marked nullable; fixed columns carry both flags.
constexpr std::uint8_t kFixedColumn = 0x01, kNullableColumn = 0x02;

// Little-endian: Put16(at, 0x1234) stores 34 12, and Put32 stores its low half first, so
// 0x12345678 becomes 78 56 34 12.
void Put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}
void Put32(std::uint8_t* at, std::uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}
void Append16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Writes the low `size` bytes of value, lowest first.
void AppendLE(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Text as the format keeps it: UTF-16 little-endian, characters of the
// basic plane (the till's texts are Latin).
Bytes Ucs2(const std::string& utf8) {
  Bytes out;
  // Decodes one to three bytes a character; 0xF0 and higher lead bytes fall into the three-byte
  // branch, so their characters are not read correctly.
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t code = c;
    std::size_t length = 1;
    // A lead byte without enough bytes after it is written as its own value. Example of the
    // two-byte branch: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    if (c >= 0xE0 && i + 2 < utf8.size()) {
      code = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      length = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      code = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      length = 2;
    }
    // Each character takes exactly two bytes, so a text of n characters costs 2n bytes.
    Append16(out, code);
    i += length;
  }
  return out;
}

// The RC4 stream the format hides part of its first page with.
void Rc4(std::uint8_t* data, std::size_t size) {
  // The stream is XORed in, so the same call hides and reveals the bytes.
  const std::array<std::uint8_t, 4> key = {0xC7, 0xDA, 0x39, 0x6B};
  std::array<std::uint8_t, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % key.size()]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  for (std::size_t n = 0, i = 0, j = 0; n < size; ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    data[n] ^= s[(s[i] + s[j]) & 0xFF];
  }
}

// Only bytes 0x18 to 0x97 are masked, after the fields inside them are set, so the code page and
// sort order are stored masked and the version at 0x14 stays plain.
Page HeaderPage() {
  Page page{};
  page[1] = 0x01;
  std::memcpy(&page[4], "Standard Jet DB", 15);
  Put32(&page[0x14], 1);       // Jet 4
  Put16(&page[0x3C], 1252);    // code page; the key at 0x3E stays 0: pages are not encoded
  Put16(&page[0x6E], 0x0409);  // sort order: general
  Rc4(&page[0x18], 128);
  return page;
}

// Every type but Text is stored in the fixed part of a row.
bool IsFixed(ColumnType type) { return type != ColumnType::kText; }

std::uint8_t TypeCode(ColumnType type) {
  switch (type) {
    case ColumnType::kYesNo: return kTypeBool;
    case ColumnType::kByte: return kTypeByte;
    case ColumnType::kInteger: return kTypeInt;
    case ColumnType::kLong: return kTypeLong;
    case ColumnType::kCurrency: return kTypeMoney;
    case ColumnType::kDouble: return kTypeDouble;
    case ColumnType::kText: return kTypeText;
  }
  // Reached only by a value outside the enumerators.
  return kTypeText;
}

// Bytes a fixed column takes in a row; Yes/No lives in the null mask alone.
std::size_t FixedSize(ColumnType type) {
  // Text and Yes/No take no fixed bytes, so they return 0.
  switch (type) {
    case ColumnType::kByte: return 1;
    case ColumnType::kInteger: return 2;
    case ColumnType::kLong: return 4;
    case ColumnType::kCurrency:
    case ColumnType::kDouble: return 8;
    default: return 0;
  }
}

// A column as stored: its place among the fixed or the variable columns.
struct Layout {
  std::uint8_t type = 0;
  std::string name;
  bool fixed = true;
  std::size_t fixed_offset = 0;
  std::size_t variable_index = 0;
  // Yes/No reports 1 here though it adds nothing to fixed_size; a Text column of 50 characters
  // reports 100.
  std::size_t length = 0;  // bytes: fixed size, or the text's most
  ColumnType kind = ColumnType::kText;
};

struct TableLayout {
  std::vector<Layout> columns;
  std::size_t variable_count = 0;
  std::size_t fixed_size = 0;
};

// Fixed columns are packed in column order: Long, Text, Double give offsets 0 and 4 and a
// fixed_size of 12, with the Text as variable column 0.
TableLayout LayOut(const std::vector<Column>& columns, bool ole_last) {
  TableLayout table;
  for (const Column& column : columns) {
    Layout layout{TypeCode(column.type), column.name, IsFixed(column.type), 0, 0, 0, column.type};
    if (layout.fixed) {
      layout.fixed_offset = table.fixed_size;
      layout.length = column.type == ColumnType::kYesNo ? 1 : FixedSize(column.type);
      table.fixed_size += FixedSize(column.type);
    } else {
      layout.variable_index = table.variable_count++;
      layout.length = static_cast<std::size_t>(column.text_length) * 2;
    }
    table.columns.push_back(layout);
  }
  if (ole_last) {  // the catalogue's property column, always Null here
    // Its kind is never read: catalogue rows have five values, so the sixth column is always past
    // the row and left Null.
    table.columns.push_back({kTypeOle, "LvProp", false, 0, table.variable_count++, 0, ColumnType::kText});
  }
  return table;
}

std::int64_t WholeValue(const std::string& text, std::int64_t low, std::int64_t high) {
  std::size_t used = 0;
  // std::stoll skips leading blanks and throws on no digits or on overflow; trailing characters
  // and values out of [low, high] are refused here.
  const long long value = std::stoll(text, &used);
  if (used != text.size() || value < low || value > high) throw std::invalid_argument("not a whole number: " + text);
  return value;
}

// Ten-thousandths of an amount written "-12.5" or "3", within what a
// Currency field holds (-922337203685477.5808 to 922337203685477.5807).
// Built up negative, so the most negative amount fits on the way.
std::int64_t MoneyValue(const std::string& text) {
  // Traces: "-12.5" gives -1, -12, then -125 with one place, three zero shifts make -125000,
  // returned as is; "3" becomes -3, four zero shifts make -30000, returned as 30000.
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  const auto refuse = [&text]() -> std::int64_t { throw std::invalid_argument("not an amount: " + text); };
  const auto shift_in = [&refuse](std::int64_t value, int digit) {
    // Each step multiplies by ten and subtracts the digit, refusing on any int64 overflow.
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, digit, &value)) refuse();
    return value;
  };
  std::int64_t value = 0;
  int places = -1;
  for (; pos < text.size(); ++pos) {
    // Only the first dot starts the decimals; a second one fails the digit test.
    if (text[pos] == '.' && places < 0) {
      places = 0;
      continue;
    }
    // A fifth decimal digit is refused rather than rounded.
    if (!std::isdigit(static_cast<unsigned char>(text[pos])) || places == 4) refuse();
    value = shift_in(value, text[pos] - '0');
    if (places >= 0) ++places;
  }
  for (int i = std::max(places, 0); i < 4; ++i) value = shift_in(value, 0);
  if (negative) return value;
  // "922337203685477.5808" reaches the minimum while negative but has no positive counterpart.
  if (value == std::numeric_limits<std::int64_t>::min()) refuse();
  return -value;
}

// Any other spelling, including "yes" or an empty string, throws.
bool YesNoValue(const std::string& text) {
  if (text == "True" || text == "true" || text == "-1" || text == "1") return true;
  if (text == "False" || text == "false" || text == "0") return false;
  throw std::invalid_argument("not a Yes/No value: " + text);
}

void PutFixed(Bytes& row, const Layout& column, const std::string& text) {
  // The two bytes before the fixed data hold the column count.
  std::uint8_t* at = &row[2 + column.fixed_offset];
  switch (column.kind) {
    case ColumnType::kByte: *at = static_cast<std::uint8_t>(WholeValue(text, 0, 255)); break;
    // Negative values are stored in two's complement: -2 is written FE FF.
    case ColumnType::kInteger: Put16(at, static_cast<std::uint16_t>(WholeValue(text, -32768, 32767))); break;
    case ColumnType::kLong: Put32(at, static_cast<std::uint32_t>(WholeValue(text, INT32_MIN, INT32_MAX))); break;
    case ColumnType::kCurrency: {
      // The amount is stored as a 64-bit count of ten-thousandths, low word first.
      const auto raw = static_cast<std::uint64_t>(MoneyValue(text));
      Put32(at, static_cast<std::uint32_t>(raw));
      Put32(at + 4, static_cast<std::uint32_t>(raw >> 32));
      break;
    }
    case ColumnType::kDouble: {
      // The double's bit pattern is copied whole, low word first, with the same byte order as the
      // other fixed types.
      const double value = std::stod(text);
      std::uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      Put32(at, static_cast<std::uint32_t>(bits));
      Put32(at + 4, static_cast<std::uint32_t>(bits >> 32));
      break;
    }
    default: break;
  }
}

// One row: column count, fixed data, variable data, then (from the end) the
// null mask, the count of variable columns and their offsets, last first.
Bytes RowBytes(const TableLayout& table, const Row& values) {
  // Counts the layout's columns, not the row's values: missing values at the end are Null, and
  // extra values are ignored.
  const std::size_t count = table.columns.size();
  Bytes row(2 + table.fixed_size, 0);
  Put16(row.data(), static_cast<std::uint32_t>(count));
  std::vector<std::uint8_t> null_mask((count + 7) / 8, 0);
  // One offset per variable column plus one for the end of the variable data.
  std::vector<std::size_t> variable_offsets(table.variable_count + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const Layout& column = table.columns[i];
    const std::optional<std::string> value = i < values.size() ? values[i] : std::nullopt;
    // Recorded before the Null check, so a Null text gets the same offset as the next one and
    // reads as zero length.
    if (!column.fixed) variable_offsets[column.variable_index] = row.size();
    if (!value) continue;
    bool present = true;
    // A Yes/No value is its null-mask bit: False leaves the bit clear, as a Null would.
    if (column.kind == ColumnType::kYesNo && column.fixed) {
      present = YesNoValue(*value);
    } else if (column.fixed) {
      PutFixed(row, column, *value);
    } else {
      const Bytes text = Ucs2(*value);
      // Length is checked in bytes against twice the declared characters.
      if (text.size() > column.length) throw std::invalid_argument("text too long for " + column.name);
      row.insert(row.end(), text.begin(), text.end());
    }
    if (present) null_mask[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  }
  // Example: one text at offset 14 ending at 20 appends 20, 14, then the count 1, then the mask.
  if (table.variable_count > 0) {
    variable_offsets[table.variable_count] = row.size();
    for (std::size_t i = table.variable_count + 1; i-- > 0;)
      Append16(row, static_cast<std::uint32_t>(variable_offsets[i]));
    Append16(row, static_cast<std::uint32_t>(table.variable_count));
  }
  row.insert(row.end(), null_mask.begin(), null_mask.end());
  return row;
}

// A data page of rows, the first row at the end of the page.
class DataPage {
 public:
  explicit DataPage(std::uint32_t owner) : owner_(owner) {}

  // 14 header bytes plus two bytes per offset, counting the new row, plus all row bytes must stay
  // within the page.
  bool Fits(const Bytes& row) const { return 14 + 2 * (rows_.size() + 1) + used_ + row.size() <= kPageSize; }
  void Add(Bytes row) {
    used_ += row.size();
    rows_.push_back(std::move(row));
  }
  std::size_t size() const { return rows_.size(); }

  Page Build() const {
    Page page{};
    page[0] = 0x01;
    page[1] = 0x01;
    // Free space: the page less the header, the offset table and the rows; rows of 30 and 20 bytes
    // leave 4096 - 14 - 4 - 50 = 4028.
    Put16(&page[2], static_cast<std::uint32_t>(kPageSize - 14 - 2 * rows_.size() - used_));
    Put32(&page[4], owner_);
    Put16(&page[kRowCountOffset], static_cast<std::uint32_t>(rows_.size()));
    // Rows are stacked downward from the page end in insertion order, so those two rows sit at
    // 4066 and 4046.
    std::size_t end = kPageSize;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      end -= rows_[i].size();
      std::copy(rows_[i].begin(), rows_[i].end(), page.begin() + static_cast<std::ptrdiff_t>(end));
      Put16(&page[kRowCountOffset + 2 + 2 * i], static_cast<std::uint32_t>(end));
    }
    return page;
  }

 private:
  std::uint32_t owner_;
  std::vector<Bytes> rows_;
  std::size_t used_ = 0;
};

Page DefinitionPage(const TableLayout& table, std::size_t row_count, bool system, std::uint32_t usage_row,
                    std::uint32_t free_row) {
  Page page{};
  page[0] = 0x02;
  page[1] = 0x01;
  Put32(&page[16], static_cast<std::uint32_t>(row_count));
  // Row count and next autonumber are taken from the same count, so a table of 3 rows stores 3 and
  // 4.
  Put32(&page[20], static_cast<std::uint32_t>(row_count + 1));  // the next autonumber
  page[24] = 0x01;
  page[40] = system ? 0x53 : 0x4E;
  const auto count = static_cast<std::uint32_t>(table.columns.size());
  Put16(&page[41], count);
  Put16(&page[43], static_cast<std::uint32_t>(table.variable_count));
  Put16(&page[45], count);
  Put32(&page[55], usage_row);
  Put32(&page[59], free_row);
  std::size_t at = kColumnsStart;
  // Fixed-size entries come first, one per column, with the column's number stored twice.
  for (std::size_t i = 0; i < table.columns.size(); ++i, at += kColumnEntrySize) {
    const Layout& column = table.columns[i];
    page[at] = column.type;
    Put16(&page[at + 5], static_cast<std::uint32_t>(i));
    Put16(&page[at + 7], static_cast<std::uint32_t>(column.fixed ? 0 : column.variable_index));
    Put16(&page[at + 9], static_cast<std::uint32_t>(i));
    if (column.type == kTypeText) Put16(&page[at + 11], 0x0409);
    // Fixed columns carry both flags; variable columns are only nullable.
    page[at + 15] = column.fixed ? kFixedColumn | kNullableColumn : kNullableColumn;
    Put16(&page[at + 21], static_cast<std::uint32_t>(column.fixed ? column.fixed_offset : 0));
    Put16(&page[at + 23], static_cast<std::uint32_t>(column.length));
  }
  for (const Layout& column : table.columns) {
    const Bytes name = Ucs2(column.name);
    // Only the name part is checked against the page end; it refuses names that would run past it.
    if (at + 2 + name.size() + 2 > kPageSize) throw std::invalid_argument("too many columns");
    Put16(&page[at], static_cast<std::uint32_t>(name.size()));
    std::copy(name.begin(), name.end(), page.begin() + static_cast<std::ptrdiff_t>(at + 2));
    at += 2 + name.size();
  }
  // The list of names ends with 0xFFFF; the length from byte 8 to here is stored at 8.
  Put16(&page[at], 0xFFFF);
  at += 2;
  Put32(&page[8], static_cast<std::uint32_t>(at - 8));
  return page;
}

// Which pages hold a table's rows: a start page and one bit a page.
Bytes UsageMap(std::uint32_t first_page, std::size_t page_count) {
  // A leading zero byte, the start page (0 when the table has no pages), then one bit per page
  // with at least one byte: ten pages from page 7 give start 7 and bits FF 03.
  Bytes map{0x00};
  AppendLE(map, page_count == 0 ? 0 : first_page, 4);
  Bytes bits(std::max<std::size_t>(1, (page_count + 7) / 8), 0);
  for (std::size_t i = 0; i < page_count; ++i) bits[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  map.insert(map.end(), bits.begin(), bits.end());
  return map;
}

std::vector<DataPage> PackRows(const TableLayout& table, const std::vector<Row>& rows, std::uint32_t owner) {
  std::vector<DataPage> pages;
  for (const Row& values : rows) {
    Bytes row = RowBytes(table, values);
    // A new page is opened only when the row does not fit the current one; if it still does not
    // fit an empty page, the row alone exceeds a page.
    if (pages.empty() || !pages.back().Fits(row)) pages.emplace_back(owner);
    if (!pages.back().Fits(row)) throw std::invalid_argument("a row too long for a page");
    pages.back().Add(std::move(row));
  }
  return pages;
}

struct PlacedTable {
  TableLayout layout;
  std::uint32_t definition_page = 0;
  std::vector<DataPage> data;
  std::size_t row_count = 0;
};

const std::vector<Column>& CatalogueColumns() {
  static const std::vector<Column> columns = {{"Id", ColumnType::kLong},
                                              {"ParentId", ColumnType::kLong},
                                              {"Name", ColumnType::kText, 128},
                                              {"Type", ColumnType::kInteger},
                                              {"Flags", ColumnType::kLong}};
  return columns;
}

constexpr const char* kSystemObjectFlags = "-2147483646";  // 0x80000002

}  // namespace

void WriteJetFile(const std::filesystem::path& file, const std::vector<Table>& tables) {
  // Page numbers first: each table's definition, then its data pages.
  std::vector<PlacedTable> placed;
  // Page 4 is kept for the catalogue's rows, so the first user table's definition lands on page 5.
  std::uint32_t next_page = kFirstTablePage + 1;  // page 4 holds the catalogue's rows
  // The catalogue lists itself first, with id 2 as its definition page and the flags of a system
  // object.
  std::vector<Row> catalogue = {{"2", "0", "MSysObjects", "1", kSystemObjectFlags}};
  for (const Table& table : tables) {
    PlacedTable place;
    place.layout = LayOut(table.columns, false);
    place.definition_page = next_page++;
    place.data = PackRows(place.layout, table.rows, place.definition_page);
    place.row_count = table.rows.size();
    next_page += static_cast<std::uint32_t>(place.data.size());
    // Each table's id is its definition page number.
    catalogue.push_back({std::to_string(place.definition_page), "0", table.name, "1", "0"});
    placed.push_back(std::move(place));
  }
  PlacedTable catalogue_table;
  catalogue_table.layout = LayOut(CatalogueColumns(), true);
  catalogue_table.definition_page = kCataloguePage;
  catalogue_table.data = PackRows(catalogue_table.layout, catalogue, kCataloguePage);
  catalogue_table.row_count = catalogue.size();
  // The catalogue has room for exactly one data page, page 4, so tables are limited by how many
  // names fit there.
  if (catalogue_table.data.size() != 1) throw std::invalid_argument("too many tables");

  // Pages are numbered before any is built; pages not filled below stay all zero, and page 1 gets
  // only its first byte.
  std::vector<Page> pages(next_page);
  pages[0] = HeaderPage();
  pages[1][0] = 0x05;  // the file's page usage, which no reader needs
  DataPage maps(kCataloguePage);
  const auto map_rows = [&maps](const PlacedTable& table, std::uint32_t first_data_page) {
    // A row reference: usage-map page in the upper bits, row index in the low byte. The catalogue
    // takes rows 0 and 1, so the first table gets 0x302 and 0x303.
    const auto usage_row = static_cast<std::uint32_t>(kUsageMapPage << 8 | maps.size());
    maps.Add(UsageMap(first_data_page, table.data.size()));
    // Each table also gets an empty map for its free pages; that row is always the next one after
    // the usage map.
    maps.Add(UsageMap(0, 0));
    return usage_row;
  };
  const std::uint32_t catalogue_maps = map_rows(catalogue_table, kFirstTablePage);
  pages[kCataloguePage] =
      DefinitionPage(catalogue_table.layout, catalogue_table.row_count, true, catalogue_maps, catalogue_maps + 1);
  pages[kFirstTablePage] = catalogue_table.data.front().Build();
  for (const PlacedTable& table : placed) {
    const std::uint32_t usage = map_rows(table, table.definition_page + 1);
    pages[table.definition_page] = DefinitionPage(table.layout, table.row_count, false, usage, usage + 1);
    // Data pages follow their definition page directly, matching the numbers set in the first
    // loop.
    for (std::size_t i = 0; i < table.data.size(); ++i) pages[table.definition_page + 1 + i] = table.data[i].Build();
  }
  // Built last, after every table has added its two rows.
  pages[kUsageMapPage] = maps.Build();

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const Page& page : pages) out.write(reinterpret_cast<const char*>(page.data()), kPageSize);
  out.close();
  // A failed open or write leaves the stream's failure flag set, which is checked only after
  // close, so any failure throws here.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::optional<ColumnType> ColumnTypeNamed(std::string name) {
  // Matching ignores case: "Currency" and "CURRENCY" both match; an unknown name gives nullopt.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "yesno") return ColumnType::kYesNo;
  if (name == "byte") return ColumnType::kByte;
  if (name == "integer") return ColumnType::kInteger;
  if (name == "long") return ColumnType::kLong;
  if (name == "currency") return ColumnType::kCurrency;
  if (name == "double") return ColumnType::kDouble;
  if (name == "text") return ColumnType::kText;
  return std::nullopt;
}

}  // namespace jet
