// The view kind is told apart here and nowhere else.
#include "render/diagram/diagram_view.h"
#include "render/euler/euler_view.h"
#include "render/upset/upset_view.h"
#include "render/view.h"

namespace quorv {

std::unique_ptr<const View> MakeView(std::shared_ptr<const Document> document, const Settings& chosen)
{
    // Counts alone have no items to write in the labels: text mode shows the counts.
    Settings settings = chosen;
    if (document && !document->ItemsKnown() && settings.displayMode == DisplayText)
        settings.displayMode = DisplayTotalNumber;
    switch (settings.view) {
    case ViewKind::Diagram:
        return std::make_unique<const DiagramView>(std::move(document), settings);
    case ViewKind::Euler:
        return std::make_unique<const EulerView>(std::move(document), settings);
    case ViewKind::UpSet:
        return std::make_unique<const UpSetView>(std::move(document), settings);
    }
    return nullptr;
}

LoadNeeds NeedsOf(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Diagram:
        return {};
    case ViewKind::Euler:
        return LoadNeeds{.eulerFit = true};
    case ViewKind::UpSet:
        return LoadNeeds{.combinations = true};
    }
    return {};
}

}  // namespace quorv
