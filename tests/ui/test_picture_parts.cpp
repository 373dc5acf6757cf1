// The picture in words without a window: the parts read from the tools, the
// names a screen reader speaks, the keyboard's order round the parts, and the
// counts written in the window's language.
#include "model/document.h"
#include "render/set_legend.h"
#include "render/view.h"
#include "ui/picture_parts.h"
#include "ui/region_tips.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorv::ui;
using quorv::LegendLineText;

namespace {

// Restores the default locale a test changed.
struct LocaleScope {
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST(PicturePartsTest, PartsComeFromPlacedToolsInIdOrder)
{
    static constexpr std::size_t kTwo[] = {0, 5};
    static constexpr std::size_t kOne[] = {0};
    RegionToolTips tips;
    tips.AddTool(3, [] { return TipItems{"M3I1 M3I2 ", kTwo}; });
    tips.AddTool(1, [] { return TipItems{"M1I1 ", kOne}; });
    tips.AddTool(2, [] { return TipItems{"M2I1 ", kOne}; });
    tips.SetToolRegion(3, QStringLiteral("Genes A \u2229 Genes B"), 2);
    tips.SetToolRegion(1, QStringLiteral("Genes A"), 1);
    tips.SetToolRegion(2, QStringLiteral("Genes B"), 1204);
    tips.SetToolRect(3, QRect(30, 0, 10, 10));
    tips.SetToolRect(1, QRect(10, 0, 10, 10));
    // Tool 2 has no box yet: nothing to point at, so no part.

    const std::vector<PicturePart> parts = PicturePartsOf(tips);
    const std::vector<PicturePart> expected = {
        {1, QStringLiteral("Genes A: 1 item"), QStringLiteral("M1I1"), QRect(10, 0, 10, 10)},
        {3, QStringLiteral("Genes A \u2229 Genes B: 2 items"), QStringLiteral("M3I1 M3I2"), QRect(30, 0, 10, 10)},
    };
    EXPECT_EQ(parts, expected);
    // The heading the tip shows is made from the same sets and count.
    EXPECT_EQ(tips.ToolHeading(2), QStringLiteral("Genes B \u2014 1,204 items"));
    EXPECT_EQ(tips.ToolHeading(1), QStringLiteral("Genes A \u2014 1 item"));
}

// A view of the kind, of a document of no set: the name is made of the sets given.
std::unique_ptr<const quorv::View> ViewOf(quorv::ViewKind kind)
{
    quorv::Settings settings;
    settings.view = kind;
    return quorv::MakeView(std::make_shared<const quorv::Document>(), settings);
}

TEST(PicturePartsTest, PictureNamesSayWhatIsShown)
{
    using Kind = quorv::ViewKind;
    const QStringList three{QStringLiteral("Genes A"), QStringLiteral("Genes B"), QStringLiteral("Genes C")};
    struct Case {
        const char* what;
        Kind kind;
        QStringList sets;
        QStringList legend;
        QString name;
    } cases[] = {
        {"nothing loaded", Kind::Diagram, {}, {}, QStringLiteral("No diagram")},
        {"one set", Kind::Diagram, {QStringLiteral("Solo")}, {}, QStringLiteral("Diagram of 1 set: Solo")},
        {"three sets", Kind::Diagram, three, {},
         QStringLiteral("Diagram of 3 sets: Genes A, Genes B, Genes C")},
        {"legend shown", Kind::Diagram, three,
         {LegendLineName(QStringLiteral("Genes A"), 1204), LegendLineName(QStringLiteral("Genes B"), 7),
          LegendLineName(QStringLiteral("Genes C"), 0)},
         QStringLiteral("Diagram of 3 sets: Genes A, Genes B, Genes C. Legend: Genes A 1,204; Genes B 7; Genes C 0")},
        {"plot", Kind::UpSet, three, {}, QStringLiteral("UpSet plot of 3 sets: Genes A, Genes B, Genes C")},
        {"Euler view", Kind::Euler, three, {},
         QStringLiteral("Euler diagram of 3 sets: Genes A, Genes B, Genes C")},
        {"Euler view of one set", Kind::Euler, {QStringLiteral("Solo")}, {},
         QStringLiteral("Euler diagram of 1 set: Solo")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureName(ViewOf(c.kind).get(), c.sets, c.legend), c.name) << c.what;
    EXPECT_EQ(PictureName(nullptr, three, {}), QStringLiteral("No diagram")) << "no view";
}

TEST(PicturePartsTest, FocusWalksThePartsInIdOrderAndWrapsRound)
{
    std::vector<PicturePart> parts;
    for (const int id : {1, 2, 3, 5})
        parts.push_back(PicturePart{id, {}, {}, QRect(id, 0, 1, 1)});
    struct Case {
        const char* what;
        int current;
        int step;
        int next;
    } cases[] = {
        {"first forward from none", 0, 1, 1},
        {"last backward from none", 0, -1, 5},
        {"forward", 2, 1, 3},
        {"forward past a missing id", 3, 1, 5},
        {"forward wraps", 5, 1, 1},
        {"backward wraps", 1, -1, 5},
        {"backward", 5, -1, 3},
        {"an id that is gone starts again", 4, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPartId(parts, c.current, c.step), c.next) << c.what;
    EXPECT_EQ(NextPartId({}, 0, 1), 0) << "nothing to focus";
}

TEST(PicturePartsTest, CountsFollowTheWindowsLanguage)
{
    struct Case {
        QLocale locale;
        QString count;
    } cases[] = {
        {QLocale::c(), QStringLiteral("1,234,567")},  // as before translations: never "1234567"
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("1,234,567")},
        {QLocale(QLocale::English, QLocale::India), QStringLiteral("1,234,567")},  // English keeps today's text
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("1.234.567")},
        {QLocale(QLocale::French, QLocale::France), QStringLiteral("1\u202f234\u202f567")},
        {QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("1,234,567")},
    };
    for (const Case& c : cases) {
        const LocaleScope scope(c.locale);
        EXPECT_EQ(WindowCount(1234567), c.count) << c.locale.name().toStdString();
        EXPECT_EQ(WindowCount(999), QStringLiteral("999")) << c.locale.name().toStdString();
    }
}

TEST(PicturePartsTest, WindowsLegendGroupsTotalsAsItsLanguageDoes)
{
    const float wide = 1000;
    const auto line = [wide](const QString& language) {
        return LegendLineText(u"Genes A", 1234567, quorv::LegendFont(), wide, language.toStdString());
    };
    // The command line's (and every test's) legend: the same everywhere.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(line(QString()), u"Genes A  1,234,567");
    // The window's, as start-up sets it: in the language the window speaks.
    EXPECT_EQ(line(WindowLanguage()), u"Genes A  1.234.567");
    {
        const LocaleScope french(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(line(WindowLanguage()), u"Genes A  1\u202f234\u202f567");
    }
    EXPECT_EQ(line(QString()), u"Genes A  1,234,567");
}

}  // namespace
