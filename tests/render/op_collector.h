// A drawing target for tests: keeps every operation it receives, in order,
// and can be told to fail so that callers' failure paths can be seen.
#pragma once

#include "surface/graphics.h"

#include <vector>

namespace quorv::test {

class OpCollector : public DrawTarget {
public:
    Status draw(const DrawOp& op) override
    {
        ops.push_back(op);
        return failWith;
    }

    template <class T>
    std::vector<T> only() const
    {
        std::vector<T> out;
        for (const DrawOp& op : ops)
            if (const T* p = std::get_if<T>(&op))
                out.push_back(*p);
        return out;
    }

    std::vector<DrawOp> ops;
    Status failWith = Status::Ok;
};

}  // namespace quorv::test
