/*
 * Maps input shapes to their names and back; the reverse search goes through InputShapeName, so
 * the spellings are held in one place.
 */
#include "model/input_shape.h"

namespace quorv {

std::string_view InputShapeName(InputShape shape)
{
    switch (shape) {
    case InputShape::Columns: return "columns";
    case InputShape::Matrix: return "matrix";
    case InputShape::Pairs: return "pairs";
    case InputShape::Gmt: return "gmt";
    case InputShape::Counts: return "counts";
    case InputShape::Lists: return "lists";
    }
    return "columns";
}

std::optional<InputShape> InputShapeNamed(std::string_view name)
{
    for (const InputShape shape : kInputShapes)
        if (InputShapeName(shape) == name)
            return shape;
    // The match is exact, case included; an unknown name gives no shape.
    return std::nullopt;
}

}  // namespace quorv
