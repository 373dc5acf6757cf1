// The sets and regions of a tally with the Euler view's fit as JSON: what
// `quorv --euler --json` writes. The regions' document of the diagram, each
// region with its fitted "area", then "euler": the shapes in picture units
// (x to the right, y down, angle in radians from x towards y), diagError and stress.
#pragma once

#include "app/region_json.h"
#include "render/euler_plot.h"

#include <string>

namespace quorv {

// With statistics, their array follows the regions, before "euler".
void WriteEulerJson(const TallyResult& tally, const EulerLayout& layout, const EulerFit& fit, JsonWriter& out,
                    const OverlapStatistics* statistics = nullptr);
std::string EulerJson(const TallyResult& tally, const EulerLayout& layout, const EulerFit& fit);

// A JSON number that reads back as the value; 0 for one that is not finite.
std::string JsonNumber(double value);

}  // namespace quorv
