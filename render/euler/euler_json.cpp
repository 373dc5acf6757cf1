/*
 * Writes the tally's regions, each with its fitted area, then the fitted shapes and the fit's two
 * error figures. Areas and shapes come from the layout's geometry; the fit supplies only diagError
 * and stress. WriteRegionFields leaves each region object open, which is what lets the area be
 * added before the brace.
 */
#include "render/euler/euler_json.h"

#include "render/document_json.h"

namespace quorv {

void WriteEulerJson(const TallyResult& tally, const EulerLayout& layout, const EulerFit& fit, JsonWriter& out,
                    const OverlapStatistics* statistics)
{
    out << JsonSetsOpening(tally.setCount, tally.sets, "regions", tally.itemsKnown);
    const int regionSlots = ListedRegionSlots(tally);
    const std::vector<double>& areas = layout.geometry.areas;
    for (int mask = 1; mask < regionSlots; ++mask) {
        out << (mask > 1 ? ",\n    " : "\n    ");
        WriteRegionFields(tally, mask, out);
        // Areas are indexed by mask, not by storage position; a mask beyond the end of the list is
        // written with area 0.
        const double area = static_cast<std::size_t>(mask) < areas.size() ? areas[static_cast<std::size_t>(mask)] : 0;
        out << ", \"area\": " << JsonNumber(area) << "}";
    }
    out << (regionSlots > 1 ? "\n  ]" : "]");
    if (statistics)
        out << StatisticsJsonMember(*statistics);
    out << ",\n  \"euler\": {\"shapes\": [";
    const std::vector<EulerEllipse>& shapes = layout.geometry.shapes;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const EulerEllipse& e = shapes[k];
        // Sets are numbered from 1, so shape 0 is written as set 1.
        out << (k ? ",\n    " : "\n    ") << "{\"set\": " << static_cast<long long>(k + 1) << ", \"x\": " << JsonNumber(e.x)
            << ", \"y\": " << JsonNumber(e.y) << ", \"a\": " << JsonNumber(e.a) << ", \"b\": " << JsonNumber(e.b)
            << ", \"angle\": " << JsonNumber(e.angle) << "}";
    }
    // Closes the shapes list, then the "euler" object and the whole document.
    out << (shapes.empty() ? "], " : "\n  ], ") << "\"diagError\": " << JsonNumber(fit.diagError)
        << ", \"stress\": " << JsonNumber(fit.stress) << "}\n}\n";
}

// Passes no statistics, so this form never contains that list.
std::string EulerJson(const TallyResult& tally, const EulerLayout& layout, const EulerFit& fit)
{
    return JsonText([&](JsonWriter& out) { WriteEulerJson(tally, layout, fit, out); });
}

}  // namespace quorv
