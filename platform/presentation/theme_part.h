// The theme part (ppt/theme/theme1.xml) of the presentation writer: a plain
// white-background colour scheme, Arial fonts, and the three-entry style lists
// that PowerPoint requires even when no shape refers to them.
#pragma once

#include <string>

namespace quorv::pptx {

std::string ThemeXml();

}  // namespace quorv::pptx
