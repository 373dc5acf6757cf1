#include "platform/workbook/number_formats.h"

namespace quorv {

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    return true;
}

}  // namespace

FormatKind KindOfBuiltInFormat(std::int64_t id)
{
    if ((id >= 14 && id <= 17) || id == 22)
        return FormatKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return FormatKind::Time;
    return FormatKind::Number;
}

FormatKind KindOfFormatCode(std::string_view code)
{
    bool date = false;   // a year or a day
    bool time = false;   // hours or seconds
    bool month = false;  // m: months, or minutes beside hours or seconds
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = Lower(code[i]);
        if (c == ';')
            break;  // the sections after the first are for negatives, zero and text
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // a literal character, a space as wide as one, a fill character
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, (close == std::string_view::npos ? code.size() : close) - i - 1);
            if (!inside.empty() && inside.find_first_not_of(inside[0]) == std::string_view::npos &&
                (Lower(inside[0]) == 'h' || Lower(inside[0]) == 'm' || Lower(inside[0]) == 's'))
                time = true;  // elapsed hours, minutes or seconds
            i = close == std::string_view::npos ? code.size() : close;
        } else if (StartsWithNoCase(code.substr(i), "am/pm")) {
            i += 4;
        } else if (StartsWithNoCase(code.substr(i), "a/p")) {
            i += 2;
        } else if (c == 'y' || c == 'd') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month = true;
        }
    }
    if (date || (month && !time))
        return FormatKind::Date;
    return time ? FormatKind::Time : FormatKind::Number;
}

std::optional<ValueText> FormattedText(double value, FormatKind kind, DateSystem system)
{
    if (kind != FormatKind::Number)
        if (std::optional<ValueText> text =
                SerialDateText(value, kind == FormatKind::Date ? DateKind::Date : DateKind::Time, system))
            return text;
    return NumberText(value);
}

}  // namespace quorv
