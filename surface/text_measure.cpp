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

// Whether a face may join a ligature start with the character after it: f
// only with the letters that follow it in the common ligatures (ff, fi, fl;
// fb, fh, fj, fk, ft in some faces), long s with anything.
bool mayJoin(char16_t start, char16_t next)
{
    if (start != u'f')
        return true;
    switch (next) {
    case u'f': case u'i': case u'l': case u'b': case u'h': case u'j': case u'k': case u't':
        return true;
    default:
        return false;
    }
}

// Where a ligature start keeps its advance in AdvanceTable::ligatureStarts.
std::size_t ligatureSlot(char16_t c)
{
    return c == u'f' ? 0 : 1;
}

// Marks in the advance table; advances are never negative.
constexpr double kShaped = -1;
constexpr double kLigatureStart = -2;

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
    // The advance of each character below kPlainEnd: NaN until measured,
    // kShaped for one that is never summed, kLigatureStart for one that is
    // summed only where nothing after it may join it (its advance then in
    // ligatureStarts). One lookup tells a summing loop all it needs of a
    // character.
    std::array<double, kPlainEnd> advances;
    std::array<double, 2> ligatureStarts{};  // of f and long s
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
    double& entry = m_table->advances[c];
    if (std::isnan(entry)) {
        if (!plain(c)) {
            entry = kShaped;
        } else {
            const double advance = metrics().horizontalAdvance(QString(QChar(c)));
            if (startsLigature(c)) {
                m_table->ligatureStarts[ligatureSlot(c)] = advance;
                entry = kLigatureStart;
            } else {
                entry = advance;
            }
        }
    }
    return entry;
}

double TextMeasure::width(std::u16string_view s)
{
    // Kerning is off, so the characters' own advances add up to the run's,
    // except where ligatures, tabs, marks or complex scripts join or space
    // them: such runs are measured whole. Advances are whole 1/64ths of a
    // pixel, so the sum is exact.
    const char16_t* chars = s.data();
    const std::size_t n = s.size();
    const double* advances = m_table->advances.data();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = chars[i];
        if (c >= kPlainEnd)
            return shapedWidth(s);
        double advance = advances[c];
        if (!(advance >= 0)) {  // not measured yet, or marked
            advance = advanceOf(c);
            if (advance == kShaped)
                return shapedWidth(s);
            if (advance == kLigatureStart) {
                if (i + 1 < n && mayJoin(c, chars[i + 1]))
                    return shapedWidth(s);
                advance = m_table->ligatureStarts[ligatureSlot(c)];
            }
        }
        sum += advance;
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
