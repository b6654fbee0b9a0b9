/*
 * Writes one frame to the pole display: a fixed control sequence, the text cut to 19 characters, a
 * line break, and the amount right-aligned in 19 columns. The first failed write ends the frame
 * and returns false.
 */
#include "printing/pole_display.h"

#include "platform/basic/format.h"
#include "platform/basic/variant.h"
#include "platform/files/text_encoding.h"
#include "platform/print/utf8_text.h"

namespace {

constexpr std::size_t kDisplayWidth = 19;

bool WriteEachByte(devices::SerialPort& port, std::initializer_list<char> bytes) {
  // Each control byte goes out as its own one-byte write.
  for (char byte : bytes) {
    if (!port.Output(std::string_view(&byte, 1))) return false;
  }
  return true;
}

// The amount ending in the last column; one longer than the line is sent whole.
std::string RightAligned(const std::string& amount) {
  const std::string bytes = files::EncodeWindows1252(amount);
  if (bytes.size() >= kDisplayWidth) return bytes;
  // Alignment counts Windows-1252 bytes: "12.50" is five bytes, so it gets 14 spaces.
  return std::string(kDisplayWidth - bytes.size(), ' ') + bytes;
}

}  // namespace

bool ShowOnPoleDisplay(devices::SerialPort& MSComm1, std::string& display_text, const std::string& display_amount) {
  if (!WriteEachByte(MSComm1, {'\x1F', '\x02', '\x0C', '\x0A'})) return false;
  // The length counts UTF-8 characters, so the cut falls on a character boundary, and the cut text
  // is written back to the caller.
  if (print::Utf8Length(display_text) > kDisplayWidth) {
    display_text = std::string(print::Utf8Prefix(display_text, kDisplayWidth));
  }
  if (!MSComm1.Output(files::EncodeWindows1252(display_text))) return false;
  if (!WriteEachByte(MSComm1, {'\x0A', '\x0D'})) return false;
  const std::string amount = basic::Format(basic::Variant(display_amount), "###0.00");
  return static_cast<bool>(MSComm1.Output(RightAligned(amount)));
}
