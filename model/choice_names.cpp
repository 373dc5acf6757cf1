/*
 * Links each value of three drawing choices to a text name, in both directions, through one
 * constant table per choice. The public functions only pick the table; two private templates scan
 * it from the front, one by value and one by text. Text is compared exactly, so "size" is found
 * and "Size" is not.
 */
#include "model/choice_names.h"

#include <array>
#include <utility>

namespace quorv {

namespace {

template <class Value, std::size_t N>
using Names = std::array<std::pair<std::string_view, Value>, N>;

constexpr Names<UpSetSort, 3> kSorts = {{{"size", UpSetSort::Size}, {"degree", UpSetSort::Degree}, {"sets", UpSetSort::Sets}}};
constexpr Names<UpSetRows, 2> kRows = {{{"file", UpSetRows::File}, {"size", UpSetRows::Size}}};
constexpr Names<Palette, 2> kPalettes = {{{"standard", Palette::Standard}, {"okabe-ito", Palette::OkabeIto}}};

template <class Value, std::size_t N>
std::string_view Name(const Names<Value, N>& names, Value value)
{
    for (const auto& [name, named] : names)
        if (named == value)
            return name;
    // Reached only by a value without a row in its table: a new enumerator needs one, or its name
    // comes out empty.
    return {};
}

template <class Value, std::size_t N>
std::optional<Value> Named(const Names<Value, N>& names, std::string_view name)
{
    for (const auto& [known, value] : names)
        if (known == name)
            return value;
    return std::nullopt;
}

}  // namespace

std::string_view NameOf(UpSetSort sort)
{
    return Name(kSorts, sort);
}

std::string_view NameOf(UpSetRows rows)
{
    return Name(kRows, rows);
}

std::string_view NameOf(Palette palette)
{
    return Name(kPalettes, palette);
}

std::optional<UpSetSort> UpSetSortNamed(std::string_view name)
{
    return Named(kSorts, name);
}

std::optional<UpSetRows> UpSetRowsNamed(std::string_view name)
{
    return Named(kRows, name);
}

std::optional<Palette> PaletteNamed(std::string_view name)
{
    return Named(kPalettes, name);
}

}  // namespace quorv
