// What a cell's number format makes of its value in .xlsx and .xls, which
// keep dates and times as numbers (serials) and tell them apart only by the
// format: a number, a date or a time. From the format's code, or from its
// number for the formats built into every spreadsheet program.
#pragma once

#include "platform/workbook/value_text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorv {

enum class FormatKind : std::uint8_t { Number, Date, Time };

// The built-in formats 0 to 163 that are dates (14 to 17), times (18 to 21,
// 45 to 47) or both (22); every other number is a number.
FormatKind KindOfBuiltInFormat(std::int64_t id);

// A format code ("yyyy-mm-dd", "[h]:mm:ss", "#,##0.00"): a date when its
// first section has a year or day, or a month without hours or seconds; a
// time when it has hours or seconds and neither year nor day. Quoted text,
// escaped characters and bracketed parts (colours, conditions, locales)
// count for nothing, except the elapsed-time brackets [h], [m] and [s].
FormatKind KindOfFormatCode(std::string_view code);

// The text of a numeric value under a format of that kind (see value_text.h);
// a date that is no date reads as its number. nullopt for infinity and NaN.
std::optional<ValueText> FormattedText(double value, FormatKind kind, DateSystem system);

}  // namespace quorv
