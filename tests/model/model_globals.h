// A fixture that gives each model test known globals and puts the previous
// ones back afterwards, so tests do not depend on their order.
#pragma once

#include "model/set_model.h"

#include <gtest/gtest.h>

namespace quorv::test {

class ModelGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_counts = g_regionCounts;
        m_texts = g_regionTexts;
        m_upper = g_bUpperCaseItems;
        m_strip = g_bStripBlanks;
        FillSentinels();
    }
    void TearDown() override
    {
        g_regionCounts = m_counts;
        g_regionTexts = m_texts;
        g_bUpperCaseItems = m_upper;
        g_bStripBlanks = m_strip;
    }
    // Marks every position so a test sees which ones a load touched.
    static void FillSentinels()
    {
        for (int p = 0; p < kRegionSlots; ++p) {
            g_regionCounts[static_cast<std::size_t>(p)] = 1000 + p;
            g_regionTexts[static_cast<std::size_t>(p)] = "old" + std::to_string(p) + " ";
        }
    }
    static void ExpectSentinels(int from, int to)
    {
        for (int p = from; p < to; ++p) {
            EXPECT_EQ(g_regionCounts[static_cast<std::size_t>(p)], 1000 + p) << "position " << p;
            EXPECT_EQ(g_regionTexts[static_cast<std::size_t>(p)], "old" + std::to_string(p) + " ") << "position " << p;
        }
    }

private:
    std::array<int, kRegionSlots> m_counts{};
    std::array<std::string, kRegionSlots> m_texts{};
    bool m_upper = true;
    bool m_strip = true;
};

}  // namespace quorv::test
