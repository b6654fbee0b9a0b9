/*
 * Checks the text of a till address without resolving it. IsTillAddress accepts either a strict
 * dotted IPv4 form or a host name made of labels, and both checks split the text at '.'.
 */
#include "platform/devices/address_check.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/basic/split.h"

namespace devices {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

}  // namespace

bool IsIpv4Address(std::string_view text) {
  const std::vector<std::string_view> parts = basic::Split(text, '.');
  if (parts.size() != 4) return false;
  return std::all_of(parts.begin(), parts.end(), [](std::string_view part) {
    // A part longer than three digits is rejected before it is summed, so the value stays at most
    // 999; "01" fails the leading-zero test while "0" passes.
    if (!AllDigits(part) || part.size() > 3 || (part.size() > 1 && part.front() == '0')) return false;
    int value = 0;
    for (char c : part) value = value * 10 + (c - '0');
    return value <= 255;
  });
}

bool IsHostName(std::string_view text) {
  if (text.empty() || text.size() > 253) return false;
  const std::vector<std::string_view> labels = basic::Split(text, '.');
  return std::all_of(labels.begin(), labels.end(), IsLabel) && !AllDigits(labels.back());
}

bool IsTillAddress(std::string_view text) { return IsIpv4Address(text) || IsHostName(text); }

}  // namespace devices
