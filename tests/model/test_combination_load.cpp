// The load with the UpSet view on: any number of sets up to 64, the
// combinations in the document, the listing by combination, and no regions.
#include "model/session.h"
#include "tests/model/grid.h"
#include "tests/model/xlsx_peek.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorv {
namespace {

using test::MakeBlockFromColumns;

class CombinationLoadTest : public testing::Test {
protected:
    LoadOutcome Load(const CellBlock& block)
    {
        SessionRequest options;
        options.writeListing = true;
        options.listingBaseDir = m_listings.path().toStdString();
        options.needs.combinations = true;
        return RunSessionOn("sets.csv", WorkbookReadResult{block, {}}, options);
    }

    QTemporaryDir m_listings;
};

TEST_F(CombinationLoadTest, EightSetsLoadWithTheirListingByCombination)
{
    test::Rows columns;
    for (int s = 1; s <= 8; ++s)
        columns.push_back({"Set " + std::to_string(s), "shared"});
    columns[0].push_back("=SUM(A1:A2)");  // an item like a formula stays text
    columns[7][0] = "=Eight";               // so does a header
    const LoadOutcome outcome = Load(MakeBlockFromColumns(columns));
    ASSERT_EQ(outcome.status, LoadStatus::Loaded);
    EXPECT_EQ(outcome.setCount, 8);
    ASSERT_TRUE(outcome.document && outcome.document->combinations);
    EXPECT_EQ(outcome.document->combinations->combinations.size(), 9u);
    EXPECT_EQ(outcome.document->setCount, 8);
    EXPECT_FALSE(outcome.document->regions) << "the diagram's regions are not tallied";

    ASSERT_TRUE(outcome.listingError.empty()) << outcome.listingError;
    const auto sheet = test::PeekFirstSheet(outcome.listingPath);
    ASSERT_TRUE(sheet.error.empty()) << sheet.error;
    // Plot order: set 1 with its two items first, then the single headers,
    // then "shared" in all eight.
    EXPECT_EQ(sheet.cells.at("A1").text, "Set 1");
    EXPECT_EQ(sheet.cells.at("A2").text, "Set 1");
    EXPECT_EQ(sheet.cells.at("A3").text, "=SUM(A1:A2)");
    EXPECT_EQ(sheet.cells.at("H1").text, "=Eight");
    EXPECT_EQ(sheet.cells.at("I1").text,
              "Set 1 \u2229 Set 2 \u2229 Set 3 \u2229 Set 4 \u2229 Set 5 \u2229 Set 6 \u2229 Set 7 \u2229 =Eight");
    EXPECT_EQ(sheet.cells.at("I2").text, "shared");
    for (const auto& [ref, cell] : sheet.cells) {
        EXPECT_FALSE(cell.hasFormula) << ref;
        EXPECT_EQ(cell.type, "inlineStr") << ref << " is a string, written in its cell row by row";
    }

    // The "Regions" sheet numbers the combinations by column, then lists the sets.
    const auto regions = test::PeekWorksheet(outcome.listingPath, 2);
    ASSERT_TRUE(regions.error.empty()) << regions.error;
    EXPECT_EQ(regions.cells.at("A2").text, "1");
    EXPECT_EQ(regions.cells.at("B2").text, "Set 1");
    EXPECT_EQ(regions.cells.at("C2").text, "2");
    EXPECT_EQ(regions.cells.at("A10").text, "9");
    EXPECT_EQ(regions.cells.at("C10").text, "1");
}

TEST_F(CombinationLoadTest, SixtyFiveSetsAreTooManyAndChangeNothing)
{
    test::Rows columns;
    for (int s = 1; s <= 65; ++s)
        columns.push_back({"S" + std::to_string(s)});
    const LoadOutcome outcome = Load(MakeBlockFromColumns(columns));
    EXPECT_EQ(outcome.status, LoadStatus::TooManySets);
    EXPECT_EQ(outcome.setCount, kTooManyCombinationSets);
    EXPECT_EQ(outcome.message, "Too many sets!");
    EXPECT_FALSE(outcome.document);
    EXPECT_TRUE(QDir(m_listings.path()).isEmpty()) << "no listing";

    columns.pop_back();
    EXPECT_EQ(Load(MakeBlockFromColumns(columns)).setCount, 64);
}

}  // namespace
}  // namespace quorv
