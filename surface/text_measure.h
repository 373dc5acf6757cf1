// Advance widths of strings in one of our fonts, for the text layout and the
// EMF fallback's per-character advances. Plain characters are measured once
// per font and summed; anything a shaper may join is measured whole.
#pragma once

#include "surface/draw_ops.h"

#include <QFontMetricsF>

#include <memory>
#include <optional>
#include <string_view>

namespace quorv {

struct AdvanceTable;

class TextMeasure {
public:
    explicit TextMeasure(const Font& font);

    // Advance of s as drawn in one run (trailing spaces included).
    double width(std::u16string_view s);

    float lineSpacing() const;
    float ascent() const;

private:
    // The table's entry for c (below kPlainEnd), measured or marked on first use.
    double advanceOf(char16_t c);
    double shapedWidth(std::u16string_view s);
    QFontMetricsF& metrics();

    Font m_font;
    std::optional<QFontMetricsF> m_metrics;  // built only when something is measured afresh
    std::shared_ptr<AdvanceTable> m_table;   // after m_metrics: filling a new table uses it
};

}  // namespace quorv
