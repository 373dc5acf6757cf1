/*
 * Writes a region's set names and its count as text. A mask picks the headers to join, in order;
 * counts get commas between thousands, or a language's own grouping through QLocale when that is
 * neither English nor C.
 */
#include "model/set_names.h"

#include <QLocale>
#include <QString>

namespace quorv {

std::string RegionSetNames(std::uint64_t mask, std::span<const std::string> headers)
{
    std::string names;
    for (std::size_t j = 0; j < headers.size() && j < 64; ++j) {
        if (!((mask >> j) & 1))
            continue;
        if (!names.empty())
            names += " \u2229 ";
        names += headers[j];
    }
    return names;
}

std::string GroupedCount(long long value)
{
    const auto magnitude = static_cast<unsigned long long>(value);
    // Negated as unsigned, since the smallest long long has no positive counterpart.
    const std::string digits = std::to_string(value < 0 ? 0ULL - magnitude : magnitude);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1204 the comma falls at i = 1, with three digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string GroupedCountIn(const std::string& language, long long value)
{
    const QLocale locale(language.empty() ? QStringLiteral("C") : QString::fromStdString(language));
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return GroupedCount(value);
    return locale.toString(value).toStdString();
}

}  // namespace quorv
