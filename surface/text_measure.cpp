#include "surface/text_measure.h"

#include "surface/text_layout.h"

#include <QString>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorv {

namespace {

// Below U+02B0 (spacing modifier letters join up in some faces), printable.
constexpr char16_t kPlainEnd = 0x2B0;

bool plain(char16_t c)
{
    return c >= 0x20 && c < kPlainEnd && c != 0xAD && !(c >= 0x7F && c < 0xA0);
}

// f and long s start the ligatures some faces apply by default (fi, fl, ...).
bool startsLigature(char16_t c)
{
    return c == u'f' || c == 0x17F;
}

QString toQString(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

struct RunHash {
    using is_transparent = void;  // looked up by view, without a copy
    std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
};

}  // namespace

// Plain numbers only, so the per-thread cache outlives the application safely.
struct AdvanceTable {
    Font font;
    float lineSpacing = 0;
    float ascent = 0;
    std::array<double, kPlainEnd> advances;  // NaN until measured
    // Runs the shaper measured whole (other scripts, ligatures, marks): a
    // label's words are measured again at every layout and every try of a
    // size, and shaping costs far more than a lookup.
    std::unordered_map<std::u16string, double, RunHash, std::equal_to<>> runs;
};

namespace {

std::shared_ptr<AdvanceTable> tableFor(const Font& font, std::optional<QFontMetricsF>& metrics)
{
    // A diagram uses two or three fonts; a bound keeps damaged files from
    // growing the cache without end.
    constexpr std::size_t kMaxFonts = 16;
    thread_local std::vector<std::shared_ptr<AdvanceTable>> tables;
    for (const auto& t : tables) {
        if (t->font == font)
            return t;
    }
    if (tables.size() >= kMaxFonts)
        tables.erase(tables.begin());
    metrics.emplace(qFontFor(font));
    auto table = std::make_shared<AdvanceTable>();
    table->font = font;
    table->lineSpacing = static_cast<float>(metrics->lineSpacing());
    table->ascent = static_cast<float>(metrics->ascent());
    table->advances.fill(std::nan(""));
    tables.push_back(table);
    return table;
}

}  // namespace

TextMeasure::TextMeasure(const Font& font) : m_font(font), m_table(tableFor(font, m_metrics)) {}

QFontMetricsF& TextMeasure::metrics()
{
    if (!m_metrics)
        m_metrics.emplace(qFontFor(m_font));
    return *m_metrics;
}

double TextMeasure::advanceOf(char16_t c)
{
    double& a = m_table->advances[c];
    if (std::isnan(a))
        a = metrics().horizontalAdvance(QString(QChar(c)));
    return a;
}

double TextMeasure::width(std::u16string_view s)
{
    // Kerning is off, so the characters' own advances add up to the run's,
    // except where ligatures, tabs, marks or complex scripts join or space
    // them: such runs are measured whole. Advances are whole 1/64ths of a
    // pixel, so the sum is exact.
    double sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (!plain(c) || (startsLigature(c) && i + 1 < s.size()))
            return shapedWidth(s);
        sum += advanceOf(c);
    }
    return sum;
}

double TextMeasure::shapedWidth(std::u16string_view s)
{
    auto& runs = m_table->runs;
    if (const auto found = runs.find(s); found != runs.end())
        return found->second;
    // A bound for texts of endless variety; a diagram's labels stay far below.
    constexpr std::size_t kMaxRuns = 4096;
    if (runs.size() >= kMaxRuns)
        runs.clear();
    const double width = metrics().horizontalAdvance(toQString(s));
    runs.emplace(s, width);
    return width;
}

float TextMeasure::lineSpacing() const
{
    return m_table->lineSpacing;
}

float TextMeasure::ascent() const
{
    return m_table->ascent;
}

}  // namespace quorv
