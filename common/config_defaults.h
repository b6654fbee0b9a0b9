// The default blocks of CONFIG.INI, appended at start-up to a file that lacks
// them. A block is present when its marker stands anywhere in the file.
#pragma once

#include <span>
#include <string_view>

struct ConfigBlock {
  std::string_view marker;
  std::span<const std::string_view> lines;  // the lines after the opening empty line
};

// The eleven blocks in the order they are tested and appended.
std::span<const ConfigBlock> DefaultConfigBlocks();
