// The shapes in which a file may hold its sets, as the command line's
// --input-shape names them: lists in columns (the default), a membership
// matrix, item-set pairs, gene set files, combination counts, or several
// plain text lists. Used by the shaped load (shaped_input.h).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quorv {

enum class InputShape { Columns, Matrix, Pairs, Gmt, Counts, Lists };

inline constexpr std::array<InputShape, 6> kInputShapes = {InputShape::Columns, InputShape::Matrix,
                                                           InputShape::Pairs,   InputShape::Gmt,
                                                           InputShape::Counts,  InputShape::Lists};

// "columns", "matrix", "pairs", "gmt", "counts", "lists".
std::string_view InputShapeName(InputShape shape);
std::optional<InputShape> InputShapeNamed(std::string_view name);

}  // namespace quorv
