// Shared pieces of the libFuzzer targets: an offscreen QGuiApplication made
// once per process (text measuring and painting need one), and the cell block
// check every reader target runs on what a reader hands back.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorv::fuzz {

void EnsureGuiApplication();

// Aborts when a block's shape and its cells disagree: a reader that returns
// such a block would send the set model out of bounds.
void CheckBlock(const CellBlock& block);

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}

}  // namespace quorv::fuzz
