#include "render/view.h"

#include <algorithm>

namespace quorv {

const ViewPart* View::Part(int id) const
{
    const auto at = std::lower_bound(m_parts.begin(), m_parts.end(), id,
                                     [](const ViewPart& part, int wanted) { return part.id < wanted; });
    return at != m_parts.end() && at->id == id ? &*at : nullptr;
}

}  // namespace quorv
