// The sets and regions of a tally with the Euler view's fit as JSON: what
// `quorv --euler --json` writes. The regions' document of the diagram, each
// region with its fitted "area", then "euler": the shapes in picture units
// (x to the right, y down, angle in radians from x towards y), diagError and stress.
#pragma once

#include "base/json_writer.h"
#include "render/euler/euler_plot.h"

#include <string>

namespace quorv {

struct OverlapStatistics;

// With statistics, their array follows the regions, before "euler".
void WriteEulerJson(const TallyResult& tally, const EulerLayout& layout, const EulerFit& fit, JsonWriter& out,
                    const OverlapStatistics* statistics = nullptr);
std::string EulerJson(const TallyResult& tally, const EulerLayout& layout, const EulerFit& fit);

}  // namespace quorv
