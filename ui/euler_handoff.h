// Hands the Euler view's fit from the load's thread to the window: the load
// fits the new tally once (for the listing's fitted shares) and the window
// takes that same plot when the load has finished, so the picture costs no
// second fit on the window's thread.
#pragma once

#include "render/euler_plot.h"

#include <memory>
#include <mutex>
#include <vector>

namespace quorv::ui {

class EulerFitHandoff {
public:
    explicit EulerFitHandoff(EulerShape shape) : m_shape(shape) {}

    // On the load's thread: fits the tally, keeps the plot and gives the
    // regions' fitted shares by mask.
    std::vector<double> Fit(const TallyResult& tally);
    // The plot of the last Fit; null when the load never fitted.
    std::shared_ptr<const EulerPlot> Take();

private:
    const EulerShape m_shape;
    std::mutex m_mutex;
    std::shared_ptr<const EulerPlot> m_plot;
};

}  // namespace quorv::ui
