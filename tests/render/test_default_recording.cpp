// The default recording byte for byte: the diagram as it was first recorded,
// in every mode and set count, from one fixed model. A change of any byte
// here changes every picture users save, export or copy: it must be a choice,
// and then the digests below are made again from the new recordings.
#include "model/set_model.h"
#include "model/set_tally.h"
#include "model/settings.h"
#include "render/diagram/diagram_recorder.h"
#include "render/view.h"
#include "tests/model/grid.h"
#include "tests/render/diagram_input.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <string>

namespace quorv {
namespace {

class DefaultRecording : public testing::Test {
protected:
    // The fixed tally of `sets` sets (seven: too many): counts of one to eight
    // digits, and texts from none to more than their boxes hold, some with a
    // blank inside an item, in every one of the 64 positions.
    static TallyResult FixedTally(int sets)
    {
        TallyResult tally = test::TallyOfSets(sets);
        for (std::size_t j = 0; j < tally.sets.size(); ++j) {
            tally.sets[j].header = "Screen " + std::string(1, static_cast<char>('A' + j));
            tally.sets[j].total = 1234 * static_cast<int>(j + 1);
        }
        for (int position = 0; position < kRegionSlots; ++position) {
            const auto slot = static_cast<std::size_t>(position);
            int count = 1;
            for (int d = 0; d < position % 8; ++d)
                count = count * 10 + (position + d) % 10;
            tally.counts[slot] = position % 9 == 0 ? 0 : count;
            std::string& text = tally.texts[slot];
            std::vector<std::size_t>& starts = tally.itemStarts[slot];
            const int items = (position * 37) % 61;
            for (int i = 0; i < items; ++i) {
                starts.push_back(text.size());
                text += (i % 7 == 3 ? "New Item " : "GENE") + std::to_string(position * 100 + i) + ' ';
            }
        }
        return tally;
    }

    static std::string Digest(const Metafile& picture)
    {
        const auto bytes = picture.bytes();
        return QCryptographicHash::hash(
                   QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                   QCryptographicHash::Sha256)
            .toHex()
            .left(16)
            .toStdString();
    }
};

// Names off and on (the legend), fitted labels off: the default of every
// picture. One set draws no label, seven draw six outlines without any.
TEST_F(DefaultRecording, EveryModeAndSetCountKeepsItsBytes)
{
    struct Case {
        int sets;
        int mode;
        bool names;
        const char* digest;  // the first 8 bytes of the recording's SHA-256
    } const cases[] = {
        {1, 0, 0, "5c05b3b069cb7ba7"},
        {1, 1, 0, "5c05b3b069cb7ba7"},
        {1, 2, 0, "5c05b3b069cb7ba7"},
        {1, 3, 0, "5c05b3b069cb7ba7"},
        {2, 0, 0, "b9d6320515fa8933"},
        {2, 1, 0, "2ef5e8a5ab23882a"},
        {2, 2, 0, "5515b26ddbf38b01"},
        {2, 3, 0, "131440fb3ef8d365"},
        {3, 0, 0, "bb65f28c88da6dac"},
        {3, 1, 0, "7d46df967f77ec43"},
        {3, 2, 0, "0f5ae2f91e626603"},
        {3, 3, 0, "62342783075fab07"},
        {4, 0, 0, "573d6311a1f3b5d0"},
        {4, 1, 0, "359f2071ae8db49f"},
        {4, 2, 0, "34fb6bebcd028fbd"},
        {4, 3, 0, "0aacc8763189f48f"},
        {5, 0, 0, "17b1f508d71d36b8"},
        {5, 1, 0, "66d94c48a18e9158"},
        {5, 2, 0, "a2fba075e4f8deb7"},
        {5, 3, 0, "affae4c5d9681961"},
        {6, 0, 0, "aae272af04dd0259"},
        {6, 1, 0, "1d974600f91e0c81"},
        {6, 2, 0, "53d96247cb19a6c8"},
        {6, 3, 0, "23b9b3743f260244"},
        {7, 0, 0, "23b9b3743f260244"},
        {7, 1, 0, "23b9b3743f260244"},
        {7, 2, 0, "23b9b3743f260244"},
        {7, 3, 0, "23b9b3743f260244"},
        {1, 0, 1, "43140fb695df74f8"},
        {1, 1, 1, "43140fb695df74f8"},
        {1, 2, 1, "43140fb695df74f8"},
        {1, 3, 1, "43140fb695df74f8"},
        {2, 0, 1, "bfa23187e0309385"},
        {2, 1, 1, "15103253651c2fcd"},
        {2, 2, 1, "f5e78b86f2f6bfde"},
        {2, 3, 1, "02303323ddd9de6d"},
        {3, 0, 1, "a5592a0e8b994821"},
        {3, 1, 1, "127f34323f95cfb6"},
        {3, 2, 1, "b295f9f73fc9227b"},
        {3, 3, 1, "2a40837cfd52cfca"},
        {4, 0, 1, "1239adac58579136"},
        {4, 1, 1, "d62e4099b36923ca"},
        {4, 2, 1, "15c5883303ec7ef3"},
        {4, 3, 1, "0a6bc147f5fee57e"},
        {5, 0, 1, "ebf7f9e7cef828cd"},
        {5, 1, 1, "bfd56d569822893a"},
        {5, 2, 1, "99f40b872ec9dcbe"},
        {5, 3, 1, "3243ba70499f0181"},
        {6, 0, 1, "af2235baa3e8f9ce"},
        {6, 1, 1, "92436c1328303031"},
        {6, 2, 1, "8f42fd04b9fbc7ca"},
        {6, 3, 1, "093740ca155dfce5"},
        {7, 0, 1, "23b9b3743f260244"},
        {7, 1, 1, "23b9b3743f260244"},
        {7, 2, 1, "23b9b3743f260244"},
        {7, 3, 1, "23b9b3743f260244"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sets << " sets, mode " << c.mode << (c.names ? ", names" : ""));
        Settings settings;
        settings.displayMode = c.mode;
        settings.showSetNames = c.names;
        EXPECT_EQ(Digest(RecordDiagramMetafile(FixedTally(c.sets), settings)), c.digest);
        settings.fitLabels = false;
        settings.countLanguage.clear();
        EXPECT_EQ(Digest(RecordDiagramMetafile(FixedTally(c.sets), settings)), c.digest);
    }
}

// Every view with the settings a new window has, through the view the window
// and the command line record: the diagram of three sets, its Euler view of
// either shape, and UpSet plots of four sets and of eight (more than the bars
// drawn, so with the note of those left out). The Euler digests are those of
// its names placed against their own outlines and of the fit's wider starts.
TEST_F(DefaultRecording, EveryViewKeepsItsBytes)
{
    const auto regions = std::make_shared<const TallyResult>(FixedTally(3));
    // Eight sets; item k is in set j when a fixed rule says so, which gives
    // some sixty combinations of uneven counts.
    test::Rows columns(8);
    for (int j = 0; j < 8; ++j) {
        columns[std::size_t(j)].push_back("Screen " + std::string(1, static_cast<char>('A' + j)));
        for (int k = 1; k <= 400; ++k)
            if ((k * (j + 5) + j * j) % (j + 4) < 2 || (k % 53 == j))
                columns[std::size_t(j)].push_back("G" + std::to_string(k));
    }
    const auto eight = std::make_shared<const CombinationTally>(
        TallyCombinations(test::MakeBlockFromColumns(columns), MatchSwitches{}));
    const auto four = std::make_shared<const CombinationTally>(TallyCombinations(
        test::MakeBlockFromColumns({{"A", "x", "y", "z"}, {"B", "x", "w"}, {"C", "y", "w", "v"}, {"D", "z", "u"}}),
        MatchSwitches{}));
    ASSERT_GT(eight->combinations.size(), 40u);

    const auto documentOf = [&](int setCount, auto regionsOrCombinations) {
        auto document = std::make_shared<Document>();
        document->setCount = setCount;
        if constexpr (std::is_same_v<decltype(regionsOrCombinations), std::shared_ptr<const TallyResult>>)
            document->regions = regionsOrCombinations;
        else
            document->combinations = regionsOrCombinations;
        return std::shared_ptr<const Document>(std::move(document));
    };
    const struct {
        const char* name;
        ViewKind view;
        EulerShape shape;
        std::shared_ptr<const Document> document;
        const char* digest;
    } cases[] = {
        {"diagram", ViewKind::Diagram, EulerShape::Ellipse, documentOf(3, regions), "bb65f28c88da6dac"},
        {"Euler ellipses", ViewKind::Euler, EulerShape::Ellipse, documentOf(3, regions), "6aaad0af345c4810"},
        {"Euler circles", ViewKind::Euler, EulerShape::Circle, documentOf(3, regions), "a85c1ca5f547ef98"},
        {"UpSet of four sets", ViewKind::UpSet, EulerShape::Ellipse, documentOf(4, four), "eb7d507da1a60138"},
        {"UpSet of eight sets", ViewKind::UpSet, EulerShape::Ellipse, documentOf(8, eight), "2d516ceb20e5c06e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.view = c.view;
        settings.eulerShape = c.shape;
        EXPECT_EQ(Digest(MakeView(c.document, settings)->Record()), c.digest);
    }
}

}  // namespace
}  // namespace quorv
