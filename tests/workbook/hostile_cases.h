// Damaged and hostile workbooks, each with the start of the message it is
// refused with. Defined by the hostile-file tests; the scanner tests run the
// readers they compare over the same files.
#pragma once

#include "workbook_test_support.h"

#include <functional>
#include <ostream>
#include <vector>

namespace quorv::test {

struct HostileCase {
    const char* name;
    std::function<Bytes()> make;
    const char* message;  // the start of the expected error
};

inline void PrintTo(const HostileCase& hostile, std::ostream* out)
{
    *out << hostile.name;
}

const std::vector<HostileCase>& HostileCases();

}  // namespace quorv::test
