// The names of the choices that have more than two values, as the command
// line takes them (--upset-sort degree, --palette okabe-ito) and the window
// keeps them in its saved settings.
#pragma once

#include "model/settings.h"

#include <optional>
#include <string_view>

namespace quorv {

std::string_view NameOf(UpSetSort sort);  // "size", "degree", "sets"
std::string_view NameOf(UpSetRows rows);  // "file", "size"
std::string_view NameOf(Palette palette);  // "standard", "okabe-ito"

// The choice of that name; nothing for a name none has.
std::optional<UpSetSort> UpSetSortNamed(std::string_view name);
std::optional<UpSetRows> UpSetRowsNamed(std::string_view name);
std::optional<Palette> PaletteNamed(std::string_view name);

}  // namespace quorv
