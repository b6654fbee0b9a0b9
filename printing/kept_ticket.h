// A raw ticket kept for a later print (its printer refused it): its bytes
// as text a database record holds, since tickets carry NUL and control
// bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The chunks' bytes, joined, two hexadecimal digits a byte.
std::string KeptTicketText(const std::vector<std::string>& chunks);
// The bytes back; nothing when the text is not such a text.
std::optional<std::string> KeptTicketBytes(std::string_view text);
