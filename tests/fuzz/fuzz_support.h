// Shared pieces of the libFuzzer targets: an offscreen QGuiApplication made
// once per process (text measuring and painting need one), the cell block
// check every reader target runs on what a reader hands back, and the packing
// of fuzzed parts into a zip for the package readers.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quorv {
class ZipArchive;
}

namespace quorv::fuzz {

void EnsureGuiApplication();

// Aborts when a block's shape and its cells disagree: a reader that returns
// such a block would send the set model out of bounds. A sheet's block must
// also keep within the sheet's limits; a text file has none but its size.
enum class BlockLimits { Sheet, Text };
void CheckBlock(const CellBlock& block, BlockLimits bounds = BlockLimits::Sheet);

// Separates the parts of a packed input; part i becomes the member names[i].
inline constexpr char kPartSeparator[] = "\n@@part@@\n";

// A zip (members stored, checksums right) of the parts of input, so that the
// fuzzer's changes to the XML reach the parsers rather than failing the
// zip's checksum. Extra parts are dropped.
std::vector<std::uint8_t> PackParts(std::span<const std::uint8_t> input, std::span<const char* const> names);

// Raw zip bytes as they are; anything else packed as PackParts does.
std::vector<std::uint8_t> ZipOf(std::span<const std::uint8_t> input, std::span<const char* const> names);

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}

// A scanner against the general reader it falls back to, on the same zip:
// aborts where both read different blocks, or where only the reader reads
// and the scanner did not say it left the bytes to it (ScanRefused, not
// malformed).
using ReadZip = std::function<CellBlock(const ZipArchive&)>;
void CheckScannerAgainstReader(const std::vector<std::uint8_t>& zipBytes, const ReadZip& scan, const ReadZip& read);

}  // namespace quorv::fuzz
