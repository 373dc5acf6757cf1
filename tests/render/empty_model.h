// A test fixture that starts from an empty set model and leaves it empty,
// so tests that fill the process-wide tallies and texts cannot leak into others.
#pragma once

#include "model/set_model.h"

#include <gtest/gtest.h>

namespace quorv::test {

class EmptyModelTest : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        g_regionCounts.fill(0);
        for (std::string& text : g_regionTexts)
            text.clear();
    }
};

}  // namespace quorv::test
