// The OpenDocument namespaces and values the .ods readers look for in
// content.xml. Shared by the general reader (ods_reader.cpp) and the scanner
// (ods_scanner.cpp), which must agree on every one of them.
#pragma once

#include "platform/workbook/value_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace quorv::ods {

inline constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kCalcExtNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// A repeat count of rows or cells: 1 to 2^31 - 1, the whole text a decimal
// number; nullopt for anything else, which makes the file unreadable.
inline std::optional<std::int64_t> ParseRepeatCount(std::string_view text)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1 ||
        count > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return count;
}

// A cell's office:value-type, as far as the readers tell them apart.
enum class ValueType { None, String, Number, Date, Time, Boolean, Other };

inline ValueType ValueTypeOf(std::optional<std::string_view> type)
{
    if (!type || type->empty())
        return ValueType::None;
    if (type == "string")
        return ValueType::String;
    if (type == "float" || type == "percentage" || type == "currency")
        return ValueType::Number;
    if (type == "date")
        return ValueType::Date;
    if (type == "time")
        return ValueType::Time;
    if (type == "boolean")
        return ValueType::Boolean;
    return ValueType::Other;
}

// The office attribute that holds the value of a type that reads from one
// (a percentage holds its fraction, 0.25 for 25 %; a currency its amount);
// empty for the others.
inline std::string_view ValueAttribute(ValueType type)
{
    switch (type) {
    case ValueType::Number:
        return "value";
    case ValueType::Date:
        return "date-value";
    case ValueType::Time:
        return "time-value";
    case ValueType::Boolean:
        return "boolean-value";
    default:
        return {};
    }
}

// The text a cell of such a type reads as, from that attribute's value;
// nullopt when it is missing or cannot be read (the cell is then not text).
inline std::optional<ValueText> ValueTextOf(ValueType type, std::optional<std::string_view> value)
{
    if (!value)
        return std::nullopt;
    switch (type) {
    case ValueType::Number:
        if (ReadsAsWritten(*value)) {
            ValueText text;
            text.Append(*value);
            return text;
        }
        if (const std::optional<double> number = ParseNumber(*value))
            return NumberText(*number);
        return std::nullopt;
    case ValueType::Date:
        return IsoDateText(*value);
    case ValueType::Time:
        return IsoDurationText(*value);
    case ValueType::Boolean: {
        ValueText text;
        if (value == "true" || value == "1")
            text.Append(kTrueText);
        else if (value == "false" || value == "0")
            text.Append(kFalseText);
        else
            return std::nullopt;
        return text;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace quorv::ods
