/*
 * Fits a tally on one thread and keeps the plot under a mutex until another thread takes it.
 */
#include "ui/euler_handoff.h"

#include <utility>

namespace quorv::ui {

std::vector<double> EulerFitHandoff::Fit(const TallyResult& tally)
{
    auto plot = std::make_shared<const EulerPlot>(EulerPlotOf(tally, m_shape));
    std::vector<double> shares = FittedShares(*plot);
    // Locked after the fit, so Take never waits for one.
    const std::lock_guard lock(m_mutex);
    m_plot = std::move(plot);
    return shares;
}

std::shared_ptr<const EulerPlot> EulerFitHandoff::Take()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_plot, nullptr);
}

}  // namespace quorv::ui
