// The shapes of the sets: bytes read as a text table, gene sets or several
// text lists, told apart or read as the shape asked for, brought into
// columns or counts, and tallied both ways. The first byte picks the shape
// (bits 0-2: 0 and 7 tell it from the content, 1 to 6 ask for columns,
// matrix, pairs, gmt, counts, lists), the names row (bit 3) and the match
// switches (bits 4, 5). Lists are the parts of the input (fuzz_support.h),
// each named as a file named by its first line would be.
#include "model/shaped_input.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/text_lists.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

std::vector<quorv::TextList> ListsOf(std::span<const std::uint8_t> bytes)
{
    std::vector<quorv::TextList> lists;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string_view separator = quorv::fuzz::kPartSeparator;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        const std::string_view part = text.substr(start, stop - start);
        lists.push_back({quorv::ListName(part.substr(0, std::min(part.find('\n'), std::size_t{64}))),
                         bytes.subspan(start, stop - start)});
        if (end == std::string_view::npos)
            return lists;
        start = end + separator.size();
    }
}

// The combinations' counts and set sizes must agree with each other, and a
// tally that knows its items must hold as many as it counts.
void CheckCombinations(const quorv::CombinationTally& tally)
{
    if (tally.tooManySets)
        return;
    std::vector<long long> sizes(tally.sets.size(), 0);
    for (const quorv::Combination& c : tally.combinations) {
        if (c.count <= 0 || c.mask == 0 || (tally.itemsKnown && c.itemStarts.size() != static_cast<std::size_t>(c.count)))
            std::abort();
        for (const int set : quorv::SetsOf(c.mask)) {
            if (set < 1 || static_cast<std::size_t>(set) > sizes.size())
                std::abort();
            sizes[static_cast<std::size_t>(set - 1)] += c.count;
        }
    }
    for (std::size_t s = 0; s < sizes.size(); ++s)
        if (sizes[s] != tally.sets[s].total)
            std::abort();
}

void CheckRegions(const quorv::TallyResult& tally)
{
    if (tally.tooManySets)
        return;
    if (tally.setCount < 0 || tally.setCount > quorv::kMaxSets)
        std::abort();
    for (int p = 0; p < tally.slotCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (tally.counts[i] < 0 || (tally.itemsKnown && tally.itemStarts[i].size() != static_cast<std::size_t>(tally.counts[i])))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const auto bytes = quorv::fuzz::Bytes(data + 1, size - 1);
    const int pick = choice & 0x07;
    std::optional<quorv::InputShape> shape;
    if (pick >= 1 && pick <= 6)
        shape = quorv::kInputShapes[static_cast<std::size_t>(pick - 1)];
    const quorv::InputRequest request{{"fuzz.csv"}, shape,
                                      (choice & 0x08) ? quorv::HeaderRow::NamesSet : quorv::HeaderRow::IsItem};
    const quorv::MatchSwitches switches{(choice & 0x10) != 0, (choice & 0x20) != 0};

    quorv::WorkbookReadResult read;
    if (shape == quorv::InputShape::Lists) {
        try {
            read.block = quorv::ReadTextLists(ListsOf(bytes));
            read.layout = quorv::ReadLayout::TextLists;
        } catch (const quorv::WorkbookError& error) {
            read.error = error.what();
        }
    } else {
        read = quorv::ReadWorkbookBytes(bytes, nullptr, quorv::TextReadingFor(shape));
    }
    if (read.block)
        quorv::fuzz::CheckBlock(*read.block, quorv::fuzz::BlockLimits::Text);

    const quorv::InputReadResult input = quorv::ShapeRead(std::move(read), request, switches);
    if (!input.input) {
        if (input.error.empty())
            std::abort();  // a refusal must say why
        return 0;
    }
    if (!input.input->counts)
        quorv::fuzz::CheckBlock(input.input->block, quorv::fuzz::BlockLimits::Text);
    CheckRegions(quorv::TallyShapedInput(*input.input, switches));
    CheckCombinations(quorv::TallyShapedCombinations(*input.input, switches));
    return 0;
}
