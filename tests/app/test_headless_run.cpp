#include "app/command_line.h"

#include "platform/metafile/metafile_reader.h"
#include "platform/workbook/workbook_reader.h"
#include "tests/presentation/file_size_limit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <zip.h>

namespace quorv {
namespace {

// Each test writes its workbooks (CSV, told apart by content) into a fresh folder.
class HeadlessRun : public testing::Test {
protected:
    std::string Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }

    std::string Workbook(const char* name, const char* csv) const
    {
        QFile file(QString::fromStdString(Path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        return Path(name);
    }

    int Run(const std::vector<std::string>& args, const ProgressLineOptions& progressLine = {})
    {
        const ParsedCommandLine parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        if (!parsed.options)
            return ExitUsage;
        out.str({});
        err.str({});
        return RunHeadless(*parsed.options, out, err, progressLine);
    }

    // The words a metafile draws, as a reader of it finds them.
    static QStringList TextsOf(const ParsedMetafile& parsed)
    {
        QStringList texts;
        for (const DrawOp& op : parsed.ops)
            if (const auto* text = std::get_if<op::Text>(&op))
                texts.append(QString::fromStdU16String(text->text));
        return texts;
    }

    // The words of a PDF, as pdftotext reads them.
    static QString PdfText(const std::string& path)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QString::fromStdString(path), QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils, scripts/install-deps)";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    static QByteArray Read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray ZipMember(const std::string& path, const char* member)
    {
        QByteArray bytes;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
        if (!archive)
            return bytes;
        zip_stat_t stat;
        if (zip_stat(archive, member, 0, &stat) == 0) {
            if (zip_file_t* file = zip_fopen(archive, member, 0)) {
                bytes.resize(qsizetype(stat.size));
                if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
                    bytes.clear();
                zip_fclose(file);
            }
        }
        zip_close(archive);
        return bytes;
    }

    static bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

    QTemporaryDir m_dir;
    std::ostringstream out, err;
};

constexpr const char* kThreeSets = "Fruit,Red,Round\n"
                                   "Apple,apple,Apple\n"
                                   "kiwi,Cherry,kiwi\n"
                                   "pear,,Orange\n";

TEST_F(HeadlessRun, WritesEveryOutputFromOneRecording)
{
    const std::string book = Workbook("three.csv", kThreeSets);
    const int code = Run({"--emf", Path("d.emf"), "--png", Path("d.png"), "--width", "700", "--svg", Path("d.svg"),
                          "--pdf", Path("d.pdf"), "--pptx", Path("d.pptx"), "--listing", Path("l.xlsx"), "--json",
                          Path("d.json"), book});
    EXPECT_EQ(code, ExitOk) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();

    const QByteArray emf = Read(Path("d.emf"));
    std::string error;
    const auto parsed = parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size())), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->fromEmfPlus);

    const QImage png(QString::fromStdString(Path("d.png")));
    EXPECT_EQ(png.width(), 700);
    // Opaque: colour type 2 (truecolour without alpha) in the header chunk.
    EXPECT_FALSE(png.hasAlphaChannel());
    EXPECT_EQ(Read(Path("d.png")).at(25), 2);
    EXPECT_TRUE(Read(Path("d.svg")).contains("<svg"));
    EXPECT_TRUE(Read(Path("d.pdf")).startsWith("%PDF-"));
    EXPECT_TRUE(Read(Path("l.xlsx")).startsWith("PK"));
    // The slide holds the very recording the EMF file holds.
    EXPECT_EQ(ZipMember(Path("d.pptx"), "ppt/media/image1.emf"), emf);

    const QJsonObject json = QJsonDocument::fromJson(Read(Path("d.json"))).object();
    EXPECT_EQ(json["setCount"].toInt(), 3);
    EXPECT_EQ(json["sets"].toArray()[1].toObject()["header"].toString(), "Red");
    const QJsonArray regions = json["regions"].toArray();
    ASSERT_EQ(regions.size(), 7);
    // Apple is in all three sets, kiwi in sets 1 and 3 (the header cells are items too).
    EXPECT_EQ(regions[6].toObject()["items"].toArray(), (QJsonArray{"Apple"}));
    EXPECT_EQ(regions[4].toObject()["items"].toArray(), (QJsonArray{"kiwi"}));
    // Each set's total is what the regions holding it count together.
    const QJsonArray sets = json["sets"].toArray();
    for (int j = 0; j < 3; ++j) {
        int sum = 0;
        for (const auto& region : regions)
            if (region.toObject()["sets"].toArray().contains(j + 1))
                sum += region.toObject()["count"].toInt();
        EXPECT_EQ(sets[j].toObject()["total"].toInt(), sum) << "set " << j + 1;
    }
    EXPECT_EQ(sets[0].toObject()["total"].toInt(), 4);  // Fruit, Apple, kiwi, pear
}

TEST_F(HeadlessRun, LegendNamesTheSetsAndKeepsThePictureSize)
{
    const std::string book = Workbook("three.csv", kThreeSets);
    ASSERT_EQ(Run({"--legend", "--emf", Path("named.emf"), "--png", Path("named.png"), book}), ExitOk) << err.str();
    ASSERT_EQ(Run({"--emf", Path("plain.emf"), "--png", Path("plain.png"), book}), ExitOk) << err.str();

    const auto texts = [&](const char* name) {
        const QByteArray emf = Read(Path(name));
        const auto parsed =
            parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size())));
        EXPECT_TRUE(parsed);
        QStringList all;
        for (const DrawOp& op : parsed ? parsed->ops : std::vector<DrawOp>{})
            if (const auto* text = std::get_if<op::Text>(&op))
                all.append(QString::fromStdU16String(text->text));
        return std::pair{all, parsed ? parsed->header.frame : EdgeRect{}};
    };
    const auto [named, namedFrame] = texts("named.emf");
    const auto [plain, plainFrame] = texts("plain.emf");
    for (const char* line : {"Fruit  4", "Red  3", "Round  4"}) {
        EXPECT_TRUE(named.contains(QString::fromUtf8(line))) << line;
        EXPECT_FALSE(plain.contains(QString::fromUtf8(line))) << line;
    }
    EXPECT_EQ(named.size(), plain.size() + 3);
    EXPECT_EQ(namedFrame, plainFrame);
    EXPECT_EQ(QImage(QString::fromStdString(Path("named.png"))).size(),
              QImage(QString::fromStdString(Path("plain.png"))).size());
}

TEST_F(HeadlessRun, FitLabelsShrinksOnlyTheLabelsTooWideForTheirBoxes)
{
    // Six sets; set 5 alone holds 120 items, too wide a count for its 32-unit box.
    std::string csv = "A,B,C,D,E,F\nshared,shared,shared,shared,shared,shared\n";
    for (int i = 0; i < 119; ++i)
        csv += ",,,,e" + std::to_string(i) + ",\n";
    const std::string book = Workbook("six.csv", csv.c_str());
    ASSERT_EQ(Run({"--fit-labels", "--emf", Path("fit.emf"), book}), ExitOk) << err.str();
    ASSERT_EQ(Run({"--emf", Path("plain.emf"), book}), ExitOk) << err.str();

    const auto sizes = [&](const char* name) {
        const QByteArray emf = Read(Path(name));
        const auto parsed =
            parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size())));
        EXPECT_TRUE(parsed);
        std::map<std::u16string, float> byText;
        for (const DrawOp& op : parsed ? parsed->ops : std::vector<DrawOp>{})
            if (const auto* text = std::get_if<op::Text>(&op))
                byText[text->text] = text->font.sizePx;
        return byText;
    };
    const auto fit = sizes("fit.emf");
    const auto plain = sizes("plain.emf");
    EXPECT_FALSE(plain.count(u"120")) << "the plain label breaks the number";
    ASSERT_TRUE(fit.count(u"120"));
    EXPECT_LT(fit.at(u"120"), 20.0f);
    EXPECT_EQ(fit.at(u"0"), 20.0f) << "what fits keeps its size";
}

TEST_F(HeadlessRun, JsonToStandardOutputAndTheMatchingSwitches)
{
    const std::string book = Workbook("case.csv", "A,B\nitem,ITEM\nto go,togo\n");
    const auto regionCounts = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--json", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(book);
        EXPECT_EQ(Run(args), ExitOk) << err.str();
        std::vector<int> counts;
        for (const auto& region : QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object()["regions"].toArray())
            counts.push_back(region.toObject()["count"].toInt());
        return counts;
    };
    EXPECT_EQ(regionCounts({}), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(regionCounts({"--no-upper-case"}), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(regionCounts({"--keep-blanks"}), (std::vector<int>{2, 2, 1}));
}

TEST_F(HeadlessRun, SkippedErrorCellsAreCountedOnStandardError)
{
    // The workbook of the cell kinds: two error values in its set column Value.
    const std::string cells = QUORV_WORKBOOK_DATA "/cells.xlsx";
    EXPECT_EQ(Run({"--json", Path("cells.json"), cells}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "Skipped 2 cells holding an error value (such as #N/A or #REF!).\n");
    EXPECT_EQ(Run({"--upset", "--json", Path("cells.json"), cells}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "Skipped 2 cells holding an error value (such as #N/A or #REF!).\n");

    EXPECT_EQ(Run({"--json", Path("plain.json"), Workbook("plain.csv", "A,B\n#N/A,x\n")}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "") << "a text that reads like an error value is an item";
}

TEST_F(HeadlessRun, FailuresGiveTheirExitCodesAndMessages)
{
    const std::string seven = Workbook("seven.csv", "A,B,C,D,E,F,G\n1,2,3,4,5,6,7\n");
    const std::string noSets = Workbook("blank.csv", " ,  \nx,y\n");
    const std::string three = Workbook("three.csv", kThreeSets);

    EXPECT_EQ(Run({"--emf", Path("a.emf"), Path("missing.xlsx")}), ExitUnreadableWorkbook);
    EXPECT_NE(err.str().find("missing.xlsx"), std::string::npos) << err.str();
    EXPECT_FALSE(Exists(Path("a.emf")));

    EXPECT_EQ(Run({"--emf", Path("b.emf"), "--json", Path("b.json"), seven}), ExitTooManySets);
    EXPECT_NE(err.str().find("Too many sets!"), std::string::npos) << err.str();
    EXPECT_FALSE(Exists(Path("b.emf")));
    EXPECT_FALSE(Exists(Path("b.json")));

    // No set column: no picture, but the JSON still says so.
    EXPECT_EQ(Run({"--png", Path("c.png"), "--json", Path("c.json"), noSets}), ExitUnreadableWorkbook);
    EXPECT_NE(err.str().find("No image"), std::string::npos) << err.str();
    EXPECT_FALSE(Exists(Path("c.png")));
    EXPECT_EQ(QJsonDocument::fromJson(Read(Path("c.json"))).object()["setCount"].toInt(), 0);

    EXPECT_EQ(Run({"--emf", Path("no/such/folder/d.emf"), "--json", Path("d.json"), three}), ExitOutputFailed);
    EXPECT_NE(err.str().find("no/such/folder/d.emf"), std::string::npos) << err.str();
    EXPECT_TRUE(Exists(Path("d.json"))) << "the other outputs are still written";
}

// Eight sets: the diagram refuses them, the plot draws them and its JSON and
// listing give the non-empty combinations in the plot's order.
TEST_F(HeadlessRun, UpSetDrawsBeyondSixSetsAndListsTheCombinations)
{
    const std::string eight = Workbook("eight.csv", "A,B,C,D,E,F,G,H\n"
                                                    "x,x,x,x,x,x,x,x\n"
                                                    "y,y,,,,,,\n"
                                                    "z,,,,,,,\n");
    EXPECT_EQ(Run({"--png", Path("d.png"), eight}), ExitTooManySets);
    EXPECT_FALSE(Exists(Path("d.png")));

    EXPECT_EQ(Run({"--upset", "--emf", Path("u.emf"), "--png", Path("u.png"), "--svg", Path("u.svg"), "--pdf",
                   Path("u.pdf"), "--pptx", Path("u.pptx"), "--listing", Path("u.xlsx"), "--json", Path("u.json"),
                   eight}),
              ExitOk)
        << err.str();
    const QByteArray emf = Read(Path("u.emf"));
    std::string error;
    const auto parsed =
        parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size())), &error);
    ASSERT_TRUE(parsed) << error;
    const QImage png(QString::fromStdString(Path("u.png")));
    EXPECT_EQ(png.width(), parsed->header.bounds.right - parsed->header.bounds.left + 1);
    EXPECT_EQ(ZipMember(Path("u.pptx"), "ppt/media/image1.emf"), emf);
    EXPECT_TRUE(Read(Path("u.svg")).contains("<svg"));
    EXPECT_TRUE(Read(Path("u.pdf")).startsWith("%PDF-"));
    EXPECT_FALSE(TextsOf(*parsed).contains(QStringLiteral("Set size"))) << "the scales only when asked for";
    // The listing: a column per combination in plot order, its header row
    // naming the combination's sets, its items below.
    const WorkbookReadResult listing = ReadWorkbookFile(Path("u.xlsx"));
    ASSERT_TRUE(listing.block) << listing.error;
    const CellBlock& sheet = *listing.block;
    ASSERT_GE(sheet.cols, 10);
    EXPECT_EQ(sheet.at(0, 0), "A");
    EXPECT_EQ(sheet.at(1, 0), "A");
    EXPECT_EQ(sheet.at(2, 0), "z");
    EXPECT_EQ(sheet.at(0, 8), "A \xE2\x88\xA9 B");
    EXPECT_EQ(sheet.at(1, 8), "y");
    EXPECT_EQ(sheet.at(0, 9), "A \xE2\x88\xA9 B \xE2\x88\xA9 C \xE2\x88\xA9 D \xE2\x88\xA9 E \xE2\x88\xA9 F "
                              "\xE2\x88\xA9 G \xE2\x88\xA9 H");
    EXPECT_EQ(sheet.at(1, 9), "x");
    EXPECT_FALSE(ZipMember(Path("u.xlsx"), "xl/worksheets/sheet2.xml").isEmpty()) << "the Regions sheet";

    const QJsonObject json = QJsonDocument::fromJson(Read(Path("u.json"))).object();
    EXPECT_EQ(json["setCount"].toInt(), 8);
    EXPECT_EQ(json["sets"].toArray()[0].toObject()["total"].toInt(), 4);
    const QJsonArray combinations = json["combinations"].toArray();
    // A: A z (2); B..H: their headers (1 each, by set order); {A,B}: y; all: x.
    ASSERT_EQ(combinations.size(), 10);
    EXPECT_EQ(combinations[0].toObject()["mask"].toInteger(), 1);
    EXPECT_EQ(combinations[0].toObject()["items"].toArray(), (QJsonArray{"A", "z"}));
    EXPECT_EQ(combinations[1].toObject()["mask"].toInteger(), 2);
    EXPECT_EQ(combinations[8].toObject()["sets"].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(combinations[9].toObject()["mask"].toInteger(), 255);
    EXPECT_EQ(combinations[9].toObject()["count"].toInt(), 1);
}

// The plot's order, its number of bars and its empty combinations reach the
// JSON (every combination, in the plot's order) and the listing (those with
// items, in the same order); the title and the palette reach every picture.
TEST_F(HeadlessRun, UpSetOrderTitleAndPaletteReachEveryOutput)
{
    // {A} 3 (A, a1, a2), {B} 1, {C} 2, {A,B} 2, {A,B,C} 1; {A,C} and {B,C} hold nothing.
    const std::string three = Workbook("three.csv", "A,B,C\n"
                                                    "a1,ab1,c1\n"
                                                    "a2,ab2,abc\n"
                                                    "ab1,abc,\n"
                                                    "ab2,,\n"
                                                    "abc,,\n");
    ASSERT_EQ(Run({"--upset", "--upset-sort", "degree", "--upset-bars", "2", "--upset-empty", "--upset-axes", "--palette", "okabe-ito",
                   "--title", "Screens by degree", "--emf", Path("o.emf"), "--svg", Path("o.svg"), "--pdf", Path("o.pdf"),
                   "--pptx", Path("o.pptx"), "--listing", Path("o.xlsx"), "--json", Path("o.json"), three}),
              ExitOk)
        << err.str();

    const QJsonArray combinations =
        QJsonDocument::fromJson(Read(Path("o.json"))).object()["combinations"].toArray();
    std::vector<std::pair<int, int>> ranked;  // mask, count
    for (const auto& c : combinations)
        ranked.emplace_back(c.toObject()["mask"].toInt(), c.toObject()["count"].toInt());
    EXPECT_EQ(ranked, (std::vector<std::pair<int, int>>{{1, 3}, {4, 2}, {2, 1}, {3, 2}, {5, 0}, {6, 0}, {7, 1}}))
        << "every combination, though two bars are drawn";
    EXPECT_EQ(combinations[4].toObject()["items"].toArray(), QJsonArray{});

    const WorkbookReadResult listing = ReadWorkbookFile(Path("o.xlsx"));
    ASSERT_TRUE(listing.block) << listing.error;
    QStringList headers;
    for (int c = 0; c < listing.block->cols; ++c)
        if (listing.block->at(0, c))
            headers << QString::fromStdString(std::string(*listing.block->at(0, c)));
    EXPECT_EQ(headers, (QStringList{"A", "C", "B", "A \u2229 B", "A \u2229 B \u2229 C"}));

    const QByteArray emf = Read(Path("o.emf"));
    const auto parsed = parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size())));
    ASSERT_TRUE(parsed);
    const QStringList texts = TextsOf(*parsed);
    EXPECT_TRUE(texts.contains(QStringLiteral("Screens by degree")));
    EXPECT_TRUE(texts.contains(QStringLiteral("+ 5 more combinations")));
    const auto filled = [&](Argb colour) {
        return std::ranges::any_of(parsed->ops, [colour](const DrawOp& op) {
            const auto* dot = std::get_if<op::FillEllipse>(&op);
            return dot && dot->color == colour;
        });
    };
    EXPECT_TRUE(filled(0xFFD55E00)) << "set A's dot in vermilion";
    EXPECT_FALSE(filled(0xFFFF0000)) << "no red";
    EXPECT_EQ(ZipMember(Path("o.pptx"), "ppt/media/image1.emf"), emf);
    // The title and the scales' titles are words in every picture file that keeps words.
    for (const char* words : {"Screens by degree", "Intersection size", "Set size"}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(words))) << words;
        EXPECT_TRUE(Read(Path("o.svg")).contains(words)) << words;
        EXPECT_TRUE(PdfText(Path("o.pdf")).contains(QString::fromLatin1(words))) << words;
    }

    // The title and the palette over the diagram and the Euler view too.
    for (const char* view : {"--legend", "--euler"}) {
        ASSERT_EQ(Run({view, "--palette", "okabe-ito", "--title", "Three screens", "--emf", Path("v.emf"), three}), ExitOk)
            << err.str();
        const QByteArray bytes = Read(Path("v.emf"));
        const auto picture = parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())));
        ASSERT_TRUE(picture) << view;
        EXPECT_TRUE(TextsOf(*picture).contains(QStringLiteral("Three screens"))) << view;
        const bool vermilion = std::ranges::any_of(picture->ops, [](const DrawOp& op) {
            const auto* line = std::get_if<op::Line>(&op);
            const auto* curve = std::get_if<op::Beziers>(&op);
            return (line && line->pen.color == 0xFFD55E00) || (curve && curve->pen.color == 0xFFD55E00);
        });
        EXPECT_TRUE(vermilion) << view << ": set A's stroke in vermilion";
    }
}

TEST_F(HeadlessRun, UpSetStopsAtSixtyFourSets)
{
    std::string header, row;
    for (int s = 1; s <= 65; ++s) {
        header += (s > 1 ? "," : "") + std::string("S") + std::to_string(s);
        row += (s > 1 ? "," : "") + std::string("x");
    }
    const std::string sixtyFive = Workbook("65.csv", (header + "\n" + row + "\n").c_str());
    EXPECT_EQ(Run({"--upset", "--png", Path("a.png"), sixtyFive}), ExitTooManySets);
    EXPECT_NE(err.str().find("Too many sets!"), std::string::npos) << err.str();
    EXPECT_FALSE(Exists(Path("a.png")));

    const std::string noSets = Workbook("blank.csv", " ,  \nx,y\n");
    EXPECT_EQ(Run({"--upset", "--png", Path("b.png"), noSets}), ExitUnreadableWorkbook);
    EXPECT_NE(err.str().find("No image"), std::string::npos) << err.str();
}

// The refusal says how many set columns there are and which view draws how
// many, so the user knows whether --upset helps.
TEST_F(HeadlessRun, TooManySetsSaysHowManyAndWhatDrawsThem)
{
    struct Case {
        const char* name;
        int sets;
        std::vector<std::string> view;
        std::string message;
    };
    const Case cases[] = {
        {"seven sets in the diagram", 7, {},
         "Too many sets! The workbook has 7 set columns; the diagram draws up to 6, --upset up to 64.\n"},
        {"nine sets in the Euler view", 9, {"--euler"},
         "Too many sets! The workbook has 9 set columns; the Euler view draws up to 6, --upset up to 64.\n"},
        {"70 sets in the diagram", 70, {},
         "Too many sets! The workbook has 70 set columns; the diagram draws up to 6, --upset up to 64.\n"},
        {"65 sets in the UpSet view", 65, {"--upset"},
         "Too many sets! The workbook has 65 set columns; --upset draws up to 64, the most of any view.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set columns among blank-headed ones, which are not sets.
        std::string header = ",";
        for (int s = 1; s <= c.sets; ++s)
            header += "S" + std::to_string(s) + (s % 10 == 0 ? ",," : ",");
        const std::string book = Workbook("many.csv", (header + "\nx\n").c_str());
        std::vector<std::string> args = c.view;
        args.insert(args.end(), {"--png", Path("d.png"), book});
        EXPECT_EQ(Run(args), ExitTooManySets);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_FALSE(Exists(Path("d.png")));
    }
}

// One set is one region: every view's JSON and listing hold it with every
// item of the set, named by the set. The UpSet view always had it.
TEST_F(HeadlessRun, OneSetListsItsOneRegionInEveryView)
{
    const std::string one = Workbook("one.csv", "Genes\nBRCA1\nTP53\nbrca1\n\nEGFR\n");
    const QJsonArray items{"Genes", "BRCA1", "TP53", "EGFR"};
    struct Case {
        const char* name;
        std::vector<std::string> view;
        const char* list;     // the JSON's list of regions or combinations
        const char* heading;  // the listing's header above them
    };
    const Case cases[] = {
        {"diagram", {}, "regions", "1"},
        {"Euler view", {"--euler"}, "regions", "1"},
        {"UpSet view", {"--upset"}, "combinations", "Genes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.view;
        args.insert(args.end(), {"--json", Path("one.json"), "--listing", Path("one.xlsx"), one});
        ASSERT_EQ(Run(args), ExitOk) << err.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
        const QJsonObject json = QJsonDocument::fromJson(Read(Path("one.json"))).object();
        EXPECT_EQ(json["sets"].toArray()[0].toObject()["total"].toInt(), 4);
        const QJsonArray list = json[c.list].toArray();
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].toObject()["mask"].toInt(), 1);
        EXPECT_EQ(list[0].toObject()["sets"].toArray(), (QJsonArray{1}));
        EXPECT_EQ(list[0].toObject()["count"].toInt(), 4);
        EXPECT_EQ(list[0].toObject()["items"].toArray(), items);

        const WorkbookReadResult listing = ReadWorkbookFile(Path("one.xlsx"));
        ASSERT_TRUE(listing.block) << listing.error;
        EXPECT_EQ(listing.block->at(0, 0), c.heading);
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(listing.block->at(i + 1, 0), items[i].toString().toStdString());
        EXPECT_FALSE(listing.block->at(0, 1)) << "one column";

        args = c.view;
        args.insert(args.end(), {"--listing", Path("one.csv.out.csv"), one});
        ASSERT_EQ(Run(args), ExitOk) << err.str();
        EXPECT_EQ(Read(Path("one.csv.out.csv")), "item,region\nGenes,Genes\nBRCA1,Genes\nTP53,Genes\nEGFR,Genes\n");
    }
}

// A listing named *.csv is the long form, the same rows whichever view:
// each region's items beside its sets' names, as the "Regions" sheet
// names the region (or the UpSet view's combination).
TEST_F(HeadlessRun, ListingAsCsvGivesEveryItemBesideItsRegionsSets)
{
    const std::string book = Workbook("three.csv", kThreeSets);
    const QByteArray expected = "item,region\n"
                                "Fruit,Fruit\npear,Fruit\n"
                                "Red,Red\nCherry,Red\n"
                                "Round,Round\nOrange,Round\n"
                                "kiwi,Fruit \u2229 Round\n"
                                "Apple,Fruit \u2229 Red \u2229 Round\n";
    const std::vector<std::vector<std::string>> views = {{}, {"--euler"}, {"--upset"}, {"--background", "100"}};
    for (const auto& view : views) {
        std::vector<std::string> args = view;
        args.insert(args.end(), {"--listing", Path("regions.CSV"), "--json", Path("j.json"), book});
        ASSERT_EQ(Run(args), ExitOk) << err.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
        EXPECT_EQ(Read(Path("regions.CSV")), expected) << (view.empty() ? "diagram" : view[0]);
    }
}

// A region of more items than a column of a sheet holds (its header is an
// item too: 1,048,576 of them under the one below the header row): the
// listing workbook holds all but the last and says so, and how to get them
// all (the CSV has no limit to reach: its tests read back every row).
TEST_F(HeadlessRun, AListingWorkbookTooShortForARegionIsWrittenAndWarnedOf)
{
    std::string csv = "A\n";
    csv.reserve(std::size_t{9} << 20);
    for (int i = 1; i < 1048576; ++i)
        csv += "i" + std::to_string(i) + "\n";
    const std::string book = Workbook("full.csv", csv.c_str());

    ASSERT_EQ(Run({"--listing", Path("full.xlsx"), book}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "The listing workbook holds 1,048,575 items under a column's header: 1 item of A (column 1) is "
                         "not in it; quorv --listing FILE.csv writes every item.\n");
    EXPECT_FALSE(ZipMember(Path("full.xlsx"), "xl/worksheets/sheet2.xml").isEmpty()) << "written whole otherwise";
}

TEST_F(HeadlessRun, OutputsReplaceEarlierFiles)
{
    const std::string three = Workbook("three.csv", kThreeSets);
    for (const char* name : {"old.xlsx", "old.emf", "old.json"})
        Workbook(name, "stale");
    EXPECT_EQ(Run({"--listing", Path("old.xlsx"), "--emf", Path("old.emf"), "--json", Path("old.json"), three}),
              ExitOk)
        << err.str();
    EXPECT_TRUE(Read(Path("old.xlsx")).startsWith("PK"));
    EXPECT_FALSE(Read(Path("old.emf")).startsWith("stale"));
    EXPECT_TRUE(Read(Path("old.json")).startsWith("{"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 4) << "no temporary files left behind";
}

// Drains a named pipe on a thread of its own until every writer has closed
// it. It holds a writing end itself until Bytes(), so that neither side's
// open waits for the other: a run that never opens the pipe shows as no
// bytes rather than a test that hangs.
class PipeReader {
public:
    explicit PipeReader(const std::string& path)
        : m_hold(::open(path.c_str(), O_RDWR | O_CLOEXEC)), m_read(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
          m_thread([this] {
              char buffer[65536];
              for (ssize_t n; m_read >= 0 && (n = ::read(m_read, buffer, sizeof buffer)) > 0;)
                  m_bytes.append(buffer, qsizetype(n));
          })
    {
    }
    ~PipeReader() { Bytes(); }
    QByteArray Bytes()
    {
        if (m_hold >= 0)
            ::close(std::exchange(m_hold, -1));
        if (m_thread.joinable())
            m_thread.join();
        if (m_read >= 0)
            ::close(std::exchange(m_read, -1));
        return m_bytes;
    }

private:
    int m_hold;
    int m_read;
    QByteArray m_bytes;
    std::thread m_thread;
};

bool IsFileType(const std::string& path, mode_t type)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// A device or a pipe named as an output is written as it is: renaming a
// finished file over it, as for a regular file, would put a plain file in
// the place of /dev/null or of the pipe a script reads.
TEST_F(HeadlessRun, ADeviceOrAPipeIsWrittenInPlace)
{
    const std::string three = Workbook("three.csv", kThreeSets);
    const std::vector<std::string> streamed{"--json", "--emf", "--png", "--svg", "--pdf"};
    const std::vector<std::string> zipped{"--pptx", "--listing"};

    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    for (const std::string& option : streamed) {
        SCOPED_TRACE(option);
        PipeReader reader(pipe);
        EXPECT_EQ(Run({option, pipe, three}), ExitOk) << err.str();
        const QByteArray piped = reader.Bytes();
        EXPECT_TRUE(IsFileType(pipe, S_IFIFO));
        ASSERT_EQ(Run({option, Path("file"), three}), ExitOk) << err.str();
        if (option == "--pdf")  // it carries the time it was made
            EXPECT_TRUE(piped.startsWith("%PDF")) << piped.left(16).toStdString();
        else if (const QByteArray written = Read(Path("file")); piped != written)
            ADD_FAILURE() << piped.size() << " bytes through the pipe, " << written.size() << " into a file";
    }
    // A zip archive goes back to fill in its headers, which a pipe cannot do:
    // that is reported, and the pipe stays.
    for (const std::string& option : zipped) {
        SCOPED_TRACE(option);
        PipeReader reader(pipe);
        EXPECT_EQ(Run({option, pipe, three}), ExitOutputFailed);
        EXPECT_NE(err.str().find("Cannot write \"" + pipe + "\""), std::string::npos) << err.str();
        reader.Bytes();
        EXPECT_TRUE(IsFileType(pipe, S_IFIFO));
    }

    // A null device of our own, where we may make one (as root), stands for /dev/null.
    const std::string null = Path("null");
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        for (const std::vector<std::string>* options : {&streamed, &zipped}) {
            for (const std::string& option : *options) {
                SCOPED_TRACE(option);
                EXPECT_EQ(Run({option, null, three}), ExitOk) << err.str();
                EXPECT_TRUE(IsFileType(null, S_IFCHR));
            }
        }
    }
    QStringList left = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("null"));
    EXPECT_EQ(left, (QStringList{"file", "pipe", "three.csv"})) << "no temporary files left behind";
}

// A listing that cannot be written whole (the disk full) is reported with
// its reason, and the file it was to replace stays as it was.
TEST_F(HeadlessRun, AFailedListingLeavesTheEarlierFileIntact)
{
    std::string csv = "A,B,C\n";
    for (int i = 0; i < 20000; ++i)
        csv += "a" + std::to_string(i) + ",b" + std::to_string(i * 7) + ",c" + std::to_string(i * 13) + "\n";
    const std::string book = Workbook("big.csv", csv.c_str());
    Workbook("old.xlsx", "stale");
    int code = ExitOk;
    {
        const test::FileSizeLimit limit(32 * 1024);
        ASSERT_TRUE(limit.active());
        code = Run({"--listing", Path("old.xlsx"), book});
    }
    EXPECT_EQ(code, ExitOutputFailed);
    EXPECT_NE(err.str().find("Cannot write \"" + Path("old.xlsx") + "\": cannot save "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(std::strerror(EFBIG)), std::string::npos) << err.str();
    EXPECT_EQ(Read(Path("old.xlsx")), QByteArray("stale"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"big.csv", "old.xlsx"})) << "no temporary left";
}

// What a terminal shows of `written`: a carriage return goes back to the
// start of the line, a line feed ends it, other characters overwrite. Blank
// lines and trailing blanks are dropped.
std::vector<std::string> Screen(const std::string& written)
{
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (const char c : written) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            std::string& line = lines.back();
            if (line.size() <= column)
                line.resize(column + 1, ' ');
            line[column++] = c;
        }
    }
    std::vector<std::string> shown;
    for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
            shown.push_back(line);
    }
    return shown;
}

TEST_F(HeadlessRun, ProgressLineOnlyOnATerminalAndGoneAtTheEnd)
{
    const std::string three = Workbook("three.csv", kThreeSets);
    const std::string seven = Workbook("seven.csv", "A,B,C,D,E,F,G\n1,2,3,4,5,6,7\n");
    const std::string noSets = Workbook("blank.csv", " ,  \nx,y\n");
    const std::string eight = Workbook("eight.csv", "A,B,C,D,E,F,G,H\nx,x,x,x,x,x,x,x\ny,y,,,,,,\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {"the UpSet view", {"--upset", "--listing", Path("u.xlsx"), "--json", Path("u.json"), "--png", Path("u.png"), eight},
         ExitOk},
        {"all written", {"--listing", Path("l.xlsx"), "--json", Path("d.json"), "--emf", Path("d.emf"), three}, ExitOk},
        {"too many sets", {"--json", Path("e.json"), seven}, ExitTooManySets},
        {"a message mid-way", {"--png", Path("f.png"), "--listing", Path("f.xlsx"), noSets}, ExitUnreadableWorkbook},
        {"JSON to standard output", {"--json", "-", three}, ExitOk},
    };
    ProgressLineOptions terminal;
    terminal.terminal = true;
    terminal.delay = std::chrono::milliseconds(0);
    terminal.interval = std::chrono::hours(1);  // drawn only as each stage starts
    ProgressLineOptions slowTerminal = terminal;
    slowTerminal.delay = std::chrono::hours(1);  // work shorter than the delay

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not a terminal: the messages, nothing else.
        EXPECT_EQ(Run(c.args), c.code);
        const std::string plain = err.str();
        EXPECT_EQ(plain.find('\r'), std::string::npos);
        const std::string plainOut = out.str();

        EXPECT_EQ(Run(c.args, slowTerminal), c.code);
        EXPECT_EQ(err.str(), plain) << "work shorter than the delay shows no line";

        EXPECT_EQ(Run(c.args, terminal), c.code);
        const std::string drawn = err.str();
        EXPECT_NE(drawn.find("\rquorv: reading the workbook"), std::string::npos) << drawn;
        if (c.code != ExitTooManySets) {
            EXPECT_NE(drawn.find("\rquorv: writing the"), std::string::npos) << drawn;
        }
        // Each message on a line of its own, and the line gone at the end.
        EXPECT_EQ(Screen(drawn), Screen(plain)) << drawn;
        EXPECT_EQ(out.str(), plainOut) << "standard output never gets the line";
    }
}

TEST(ProgressLineText, NamesTheStageAndItsShare)
{
    EXPECT_EQ(ProgressLineText(LoadStage::Reading, 0, 0), "quorv: reading the workbook");
    EXPECT_EQ(ProgressLineText(LoadStage::Tallying, 1, 3), "quorv: sorting the items into regions 33 %");
    EXPECT_EQ(ProgressLineText(LoadStage::WritingListing, 7, 5), "quorv: writing the listing 100 %");
}

// Files named on the command line are made like any other file of the
// user's: 0666 less the umask when new, their own mode kept when replaced.
TEST_F(HeadlessRun, OutputsTakeTheUsersFileMode)
{
    const std::string book = Workbook("three.csv", kThreeSets);
    const std::pair<const char*, const char*> outputs[] = {
        {"--emf", "d.emf"}, {"--png", "d.png"},     {"--svg", "d.svg"},   {"--pdf", "d.pdf"},
        {"--pptx", "d.pptx"}, {"--listing", "d.xlsx"}, {"--json", "d.json"},
    };
    const struct {
        mode_t umask;
        mode_t existing;  // 0: no file there yet
        mode_t expected;
    } cases[] = {{022, 0, 0644}, {077, 0, 0600}, {077, 0640, 0640}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        std::vector<std::string> args;
        for (const auto& [option, name] : outputs) {
            const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
            if (c.existing) {
                Workbook("stale", "stale");
                ASSERT_TRUE(QFile::copy(QString::fromStdString(Path("stale")), QString::fromStdString(path)));
                ASSERT_EQ(::chmod(path.c_str(), c.existing), 0);
            }
            args.insert(args.end(), {option, path});
        }
        args.push_back(book);
        const mode_t oldMask = ::umask(c.umask);
        const int code = Run(args);
        ::umask(oldMask);
        EXPECT_EQ(code, ExitOk) << err.str();
        for (const auto& [option, name] : outputs) {
            struct stat st {};
            ASSERT_EQ(::stat(folder.filePath(QString::fromLatin1(name)).toLocal8Bit().constData(), &st), 0) << name;
            EXPECT_EQ(st.st_mode & 07777, c.expected)
                << option << std::oct << ", umask " << c.umask << ", existing " << c.existing;
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), std::size(outputs)) << "no temporary left";
    }
}

// A command-line run says nothing about the desktop session, even where
// the environment names no runtime folder (Qt looks in it while starting).
// What the default run wrote before the Euler view existed, byte for byte:
// the view must leave the diagram's files as they were.
TEST_F(HeadlessRun, WithoutTheEulerViewTheFilesStayAsTheyWere)
{
    const std::string book = Workbook("golden.csv", "Genes A,Genes B,Genes C\n"
                                                    "TP53,BRCA1,TP53\n"
                                                    "EGFR,TP53,MYC\n"
                                                    "MYC,EGFR,KRAS\n"
                                                    ",PTEN,EGFR\n");
    const struct {
        std::vector<std::string> options;
        const char* emf;
    } runs[] = {
        {{"--mode", "total"}, "b50140044b997da36e696816aad369b874a59ef0ce8993cf541ae95a41f2a2a7"},
        {{"--mode", "text", "--legend"}, "f320f07cc21f3d21286647965187d3789118eabf8f04d10a88384884ee6693b5"},
    };
    const auto sha256 = [](const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
    };
    for (const auto& run : runs) {
        std::vector<std::string> args = run.options;
        for (const std::string& more : {std::string("--emf"), Path("g.emf"), std::string("--json"), Path("g.json"), book})
            args.push_back(more);
        ASSERT_EQ(Run(args), ExitOk) << err.str();
        EXPECT_EQ(sha256(Read(Path("g.emf"))), run.emf) << args[1];
        EXPECT_EQ(sha256(Read(Path("g.json"))), "afb209436a17c13f1138c33b27a40b25ab5133aa1504e21c8c249006eba6029a") << args[1];
    }
}

// The Euler view: every picture format, the JSON with the fit beside the
// regions, and the listing's fitted shares.
TEST_F(HeadlessRun, EulerViewWritesTheFitBesideTheRegions)
{
    const std::string book = Workbook("three.csv", kThreeSets);
    ASSERT_EQ(Run({"--euler", "--emf", Path("e.emf"), "--png", Path("e.png"), "--pptx", Path("e.pptx"), "--listing",
                   Path("e.xlsx"), "--json", Path("e.json"), book}),
              ExitOk)
        << err.str();
    const QByteArray emf = Read(Path("e.emf"));
    const auto parsed = parseMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size())));
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(std::ranges::any_of(parsed->ops, [](const DrawOp& op) { return std::holds_alternative<op::FillPolygon>(op); }));
    EXPECT_EQ(ZipMember(Path("e.pptx"), "ppt/media/image1.emf"), emf);
    EXPECT_FALSE(QImage(QString::fromStdString(Path("e.png"))).isNull());

    const QJsonObject json = QJsonDocument::fromJson(Read(Path("e.json"))).object();
    EXPECT_EQ(json["setCount"].toInt(), 3);
    EXPECT_EQ(json["sets"].toArray().size(), 3);
    const QJsonArray regions = json["regions"].toArray();
    ASSERT_EQ(regions.size(), 7);
    double areaSum = 0, countSum = 0;
    for (const auto& r : regions) {
        ASSERT_TRUE(r.toObject()["area"].isDouble()) << "every region has its area";
        EXPECT_GE(r.toObject()["area"].toDouble(), 0);
        areaSum += r.toObject()["area"].toDouble();
        countSum += r.toObject()["count"].toInt();
    }
    // Regions of no item are listed all the same, with their count of 0.
    EXPECT_EQ(regions[2].toObject()["mask"].toInt(), 3);
    EXPECT_EQ(regions[2].toObject()["count"].toInt(), 0);
    EXPECT_EQ(regions[6].toObject()["items"].toArray(), (QJsonArray{"Apple"}));

    const QJsonObject euler = json["euler"].toObject();
    const QJsonArray shapes = euler["shapes"].toArray();
    ASSERT_EQ(shapes.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QJsonObject shape = shapes[k].toObject();
        EXPECT_EQ(shape["set"].toInt(), k + 1);
        for (const char* key : {"x", "y", "a", "b", "angle"})
            EXPECT_TRUE(shape[key].isDouble()) << key;
        // Centres inside the diagram's frame, in picture units.
        EXPECT_GT(shape["x"].toDouble(), -5);
        EXPECT_LT(shape["x"].toDouble(), 1405);
        EXPECT_GT(shape["y"].toDouble(), -14);
        EXPECT_LT(shape["y"].toDouble(), 964);
        EXPECT_GT(shape["a"].toDouble(), 0);
    }
    // The reported diagError is the one the listed areas and counts give.
    double diagError = 0;
    for (const auto& r : regions)
        diagError = std::max(diagError, std::fabs(r.toObject()["area"].toDouble() / areaSum -
                                                  r.toObject()["count"].toInt() / countSum));
    EXPECT_NEAR(euler["diagError"].toDouble(), diagError, 1e-9);
    EXPECT_GE(euler["stress"].toDouble(), 0);

    // The listing's region table gains the fitted shares, which add up to one.
    const QString regionsSheet = QString::fromUtf8(ZipMember(Path("e.xlsx"), "xl/worksheets/sheet2.xml"));
    EXPECT_TRUE(regionsSheet.contains(QStringLiteral("Fitted share")));
    double shares = 0;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<c r=\"D([0-9]+)\"><v>([^<]*)</v>")).globalMatch(regionsSheet))
        shares += m.captured(2).toDouble();
    EXPECT_NEAR(shares, 1.0, 1e-9);
    // Without the view the table keeps its three columns.
    ASSERT_EQ(Run({"--listing", Path("d.xlsx"), book}), ExitOk) << err.str();
    EXPECT_FALSE(QString::fromUtf8(ZipMember(Path("d.xlsx"), "xl/worksheets/sheet2.xml")).contains(QStringLiteral("Fitted")));

    // With the overlaps tested, their statistics come between the regions and the fit.
    ASSERT_EQ(Run({"--euler", "--background", "100", "--json", Path("s.json"), book}), ExitOk) << err.str();
    const QJsonObject tested = QJsonDocument::fromJson(Read(Path("s.json"))).object();
    EXPECT_TRUE(tested["statistics"].isArray());
    EXPECT_EQ(tested["euler"].toObject()["shapes"].toArray().size(), 3);

    // Circles only: every shape's axes are equal.
    ASSERT_EQ(Run({"--euler", "--euler-shape", "circle", "--json", Path("c.json"), book}), ExitOk) << err.str();
    for (const auto& shape : QJsonDocument::fromJson(Read(Path("c.json"))).object()["euler"].toObject()["shapes"].toArray())
        EXPECT_NEAR(shape.toObject()["a"].toDouble(), shape.toObject()["b"].toDouble(), 1e-9);
}

TEST_F(HeadlessRun, EulerViewExitCodes)
{
    const std::string seven = Workbook("seven.csv", "A,B,C,D,E,F,G\n1,2,3,4,5,6,7\n");
    EXPECT_EQ(Run({"--euler", "--png", Path("a.png"), "--json", Path("a.json"), seven}), ExitTooManySets);
    EXPECT_NE(err.str().find("Too many sets!"), std::string::npos) << err.str();
    EXPECT_FALSE(Exists(Path("a.png")));
    EXPECT_FALSE(Exists(Path("a.json")));

    const std::string noSets = Workbook("blank.csv", " ,  \nx,y\n");
    EXPECT_EQ(Run({"--euler", "--png", Path("b.png"), noSets}), ExitUnreadableWorkbook);
    EXPECT_NE(err.str().find("No image"), std::string::npos) << err.str();

    // The program itself: two views at once is a usage error.
    const std::string three = Workbook("three.csv", kThreeSets);
    QProcess program;
    program.start(QStringLiteral(QUORV_PROGRAM), {QStringLiteral("--euler"), QStringLiteral("--upset"), QStringLiteral("--png"),
                                                  QString::fromStdString(Path("c.png")), QString::fromStdString(three)});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), ExitUsage);
    EXPECT_TRUE(program.readAllStandardError().contains("--euler"));
    EXPECT_FALSE(Exists(Path("c.png")));
}

TEST_F(HeadlessRun, ProgramSaysNothingAboutAMissingRuntimeFolder)
{
    const std::string book = Workbook("three.csv", kThreeSets);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORV_PROGRAM),
                  {QStringLiteral("--png"), QString::fromStdString(Path("d.png")), QString::fromStdString(book)});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), ExitOk);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_TRUE(Exists(Path("d.png")));
}

// Sets A and B of four items (their headers included) and C of five: A and B
// share g1 and g2, every pair and all three share g1.
constexpr const char* kTestedSets = "Genes A,Genes B,Screen C\ng1,g1,g1\ng2,g2,g5\ng3,g4,g6\n,,g7\n";

TEST_F(HeadlessRun, BackgroundAddsStatisticsToTheJsonAndNothingElse)
{
    const std::string book = Workbook("tested.csv", kTestedSets);
    ASSERT_EQ(Run({"--json", Path("plain.json"), book}), ExitOk) << err.str();
    ASSERT_EQ(Run({"--background", "12", "--json", Path("tested.json"), book}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "");

    // Exact values: sums of binomial-coefficient ratios in rational arithmetic.
    struct Expected {
        std::vector<int> sets;
        int observed;
        double expected, fold, p, q;
    };
    const Expected rows[] = {
        {{1, 2}, 2, 4.0 / 3, 1.5, 0.40606060606060607, 0.9292929292929293},
        {{1, 3}, 1, 5.0 / 3, 0.6, 0.9292929292929293, 0.9292929292929293},
        {{2, 3}, 1, 5.0 / 3, 0.6, 0.9292929292929293, 0.9292929292929293},
        {{1, 2, 3}, 1, 5.0 / 9, 1.8, 0.4761963064993368, 0.9292929292929293},
    };
    const QByteArray text = Read(Path("tested.json"));
    const QJsonArray statistics = QJsonDocument::fromJson(text).object()["statistics"].toArray();
    ASSERT_EQ(statistics.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject entry = statistics[i].toObject();
        EXPECT_EQ(entry.keys(), (QStringList{"expected", "fold", "observed", "p", "q", "sets"}));
        std::vector<int> sets;
        for (const auto set : entry["sets"].toArray())
            sets.push_back(set.toInt());
        EXPECT_EQ(sets, rows[i].sets);
        EXPECT_EQ(entry["observed"].toInt(), rows[i].observed);
        for (const auto& [key, value] : {std::pair{"expected", rows[i].expected}, std::pair{"fold", rows[i].fold},
                                         std::pair{"p", rows[i].p}, std::pair{"q", rows[i].q}})
            EXPECT_NEAR(entry[key].toDouble(), value, 1e-12 * value) << key;
    }
    // Keys in the documented order, numbers as numbers.
    EXPECT_TRUE(text.contains("{\"sets\": [1, 2], \"observed\": 2, \"expected\": 1.33333333333"));
    // The rest of the document is the one written without a background.
    const QByteArray plain = Read(Path("plain.json"));
    const qsizetype member = text.indexOf(",\n  \"statistics\": [");
    ASSERT_GT(member, 0);
    EXPECT_EQ(text.left(member) + "\n}\n", plain);
    EXPECT_TRUE(text.endsWith("\n  ]\n}\n"));
}

TEST_F(HeadlessRun, BackgroundAddsAStatisticsSheetToTheListing)
{
    const std::string book = Workbook("tested.csv", kTestedSets);
    ASSERT_EQ(Run({"--listing", Path("plain.xlsx"), book}), ExitOk) << err.str();
    ASSERT_EQ(Run({"--background", "12", "--listing", Path("tested.xlsx"), book}), ExitOk) << err.str();

    const QByteArray sheet = ZipMember(Path("tested.xlsx"), "xl/worksheets/sheet3.xml");
    ASSERT_FALSE(sheet.isEmpty());
    const QByteArray header = "<row r=\"1\">";
    EXPECT_TRUE(sheet.contains(header));
    for (const char* title : {">Sets<", ">Observed<", ">Expected<", ">Fold<", ">p<", ">q<"})
        EXPECT_TRUE(sheet.contains(title)) << title;
    // Sets named as on the "Regions" sheet, every figure a number cell.
    EXPECT_TRUE(sheet.contains("Genes A \xE2\x88\xA9 Genes B \xE2\x88\xA9 Screen C"));
    EXPECT_TRUE(sheet.contains("<c r=\"B2\"><v>2</v></c>"));
    EXPECT_TRUE(sheet.contains("<c r=\"D2\"><v>1.5</v></c>"));
    EXPECT_TRUE(sheet.contains("<c r=\"E2\"><v>0.4060606060606"));
    EXPECT_TRUE(sheet.contains("<c r=\"E5\"><v>0.4761963064993"));
    EXPECT_TRUE(ZipMember(Path("tested.xlsx"), "xl/workbook.xml").contains("<sheet name=\"Statistics\" sheetId=\"3\" r:id=\"rId3\"/>"));

    // Without a background the package is the two-sheet one it always was.
    EXPECT_TRUE(ZipMember(Path("plain.xlsx"), "xl/worksheets/sheet3.xml").isEmpty());
    EXPECT_EQ(ZipMember(Path("plain.xlsx"), "xl/_rels/workbook.xml.rels"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
              "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
              "</Relationships>");
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/styles.xml"})
        EXPECT_EQ(ZipMember(Path("plain.xlsx"), part), ZipMember(Path("tested.xlsx"), part)) << part;
    EXPECT_FALSE(ZipMember(Path("plain.xlsx"), "[Content_Types].xml").contains("sheet3"));
    EXPECT_FALSE(ZipMember(Path("plain.xlsx"), "docProps/app.xml").contains("Statistics"));
}

TEST_F(HeadlessRun, ASetLargerThanTheBackgroundIsNamedAndTheRestWritten)
{
    const std::string book = Workbook("tested.csv", kTestedSets);
    EXPECT_EQ(Run({"--background", "4", "--json", Path("small.json"), "--listing", Path("small.xlsx"), book}), ExitOk);
    EXPECT_NE(err.str().find("The background of 4 items is smaller than set \"Screen C\" (5 items): "
                             "its combinations are not tested."),
              std::string::npos)
        << err.str();
    const QJsonObject json = QJsonDocument::fromJson(Read(Path("small.json"))).object();
    EXPECT_EQ(json["regions"].toArray().size(), 7);
    const QJsonArray statistics = json["statistics"].toArray();
    ASSERT_EQ(statistics.size(), 1);
    EXPECT_EQ(statistics[0].toObject()["sets"].toArray(), (QJsonArray{1, 2}));
    // Four of four items: every pair of 4-sets shares all of them.
    EXPECT_EQ(statistics[0].toObject()["p"].toDouble(), 1.0);
    EXPECT_FALSE(ZipMember(Path("small.xlsx"), "xl/worksheets/sheet3.xml").isEmpty());
}

}  // namespace
}  // namespace quorv
