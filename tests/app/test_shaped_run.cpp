// The command line on the shapes a file may hold its sets in: the note on
// standard error, the names row, several text lists, combination counts in
// every view and file (their items not known), the counts one SQL query
// makes, and a shape asked for that does not fit.
#include "app/command_line.h"

#include "model/itemless_listing.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <zip.h>

namespace quorv {
namespace {

// Runs the command line inside the test process on files in a temporary directory. gtest makes a
// new fixture for each test, so names can be reused between tests. Json() and RegionCounts() read
// whatever the last Run left in out, so they have to be called before the next one.
class ShapedRun : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }

    std::string File(const std::string& name, const std::string& text) const
    {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the path is used. Binary mode keeps \r\n as given.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    int Run(const std::vector<std::string>& args)
    {
        const ParsedCommandLine parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        out.str({});
        err.str({});
        return parsed.options ? RunHeadless(*parsed.options, out, err) : ExitUsage;
    }

    QByteArray Bytes(const std::string& name) const
    {
        QFile file(QString::fromStdString(Path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QJsonObject Json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object(); }

    // "count" of every region of --json -, by mask.
    std::vector<int> RegionCounts() const
    {
        // Index i is mask i + 1. For three sets the order is A, B, A&B, C, A&C, B&C, A&B&C.
        std::vector<int> counts;
        for (const auto& region : Json()["regions"].toArray())
            counts.push_back(region.toObject()["count"].toInt());
        return counts;
    }

    // An .xlsx file is a zip archive, and its sheets are numbered from 1 here. A missing archive
    // or member gives an empty array, so a contains check on it fails.
    QByteArray SheetXml(const std::string& listing, int sheet) const
    {
        QByteArray bytes;
        zip_t* archive = zip_open(Path(listing).c_str(), ZIP_RDONLY, nullptr);
        const std::string member = "xl/worksheets/sheet" + std::to_string(sheet) + ".xml";
        zip_stat_t stat;
        if (archive && zip_stat(archive, member.c_str(), 0, &stat) == 0) {
            zip_file_t* file = zip_fopen(archive, member.c_str(), 0);
            bytes.resize(qsizetype(stat.size));
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
        }
        if (archive)
            zip_close(archive);
        return bytes;
    }

    QTemporaryDir m_dir;
    std::ostringstream out, err;
};

// Each count covers the items in exactly that combination: A,5 means 5 in A and in no other set.
// The total of B is therefore 3 + 2 + 1 = 6, and all rows add up to 15.
constexpr const char* kCounts = "combination,items\nA,5\nB,3\nA&B,2\nB&C,1\nC,4\n";

TEST_F(ShapedRun, AMatrixIsReadAsItsSetsAndSaysSo)
{
    // Name and Year hold no 0/1 marks, so the sets begin at column C. Film A is in Action alone
    // (mask 1), Film B in Action and Comedy (mask 3), Film C in Comedy and Drama (mask 6).
    const std::string matrix = File("films.csv", "Name;Year;Action;Comedy;Drama\n"
                                                 "Film A;1995;1;0;0\nFilm B;1996;1;1;0\nFilm C;1997;0;1;1\n");
    ASSERT_EQ(Run({"--json", "-", matrix}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "Read as a membership matrix: 3 sets from columns C\u2013E, 3 items\n");
    const QJsonArray sets = Json()["sets"].toArray();
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0].toObject()["column"].toString(), "C");
    EXPECT_EQ(sets[0].toObject()["header"].toString(), "Action");
    EXPECT_EQ(RegionCounts(), (std::vector<int>{1, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Json()["regions"].toArray()[0].toObject()["items"].toArray(), (QJsonArray{"Film A"}));
}

TEST_F(ShapedRun, NamesRowCountsAsOtherToolsDo)
{
    const std::string book = File("ab.csv", "A,B\nx,y\ny,z\n");
    ASSERT_EQ(Run({"--json", "-", book}), ExitOk);
    // The header cells count as items here: A and x are in the first set alone, B and z in the
    // second alone, y in both. With --names-row the headers drop out and each region keeps 1.
    EXPECT_EQ(RegionCounts(), (std::vector<int>{2, 2, 1}));
    ASSERT_EQ(Run({"--names-row", "--json", "-", book}), ExitOk);
    EXPECT_EQ(RegionCounts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Json()["sets"].toArray()[1].toObject()["total"].toInt(), 2);
    EXPECT_TRUE(err.str().empty()) << "columns need no note: " << err.str();
}

TEST_F(ShapedRun, SeveralFilesAreTextListsOneSetEach)
{
    const std::string up = File("up.txt", "TP53\nMDM2\n");
    // MDM2 has to match across the two files, so the carriage return must not stay on the item.
    const std::string down = File("down.txt", "MDM2\r\nEGFR\r\n");
    ASSERT_EQ(Run({"--json", "-", up, down}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "Read as 2 text lists, one set per file\n");
    const QJsonArray sets = Json()["sets"].toArray();
    EXPECT_EQ(sets[0].toObject()["header"].toString(), "up");
    EXPECT_EQ(sets[1].toObject()["header"].toString(), "down");
    EXPECT_EQ(RegionCounts(), (std::vector<int>{1, 1, 1}));

    ASSERT_EQ(Run({"--input-shape", "lists", "--upset", "--json", "-", up}), ExitOk) << err.str();
    // Both lines are items; the first is not taken as a header.
    EXPECT_EQ(Json()["combinations"].toArray()[0].toObject()["count"].toInt(), 2);

    // One missing file fails the whole run, even though the other can be read.
    EXPECT_EQ(Run({"--json", "-", up, Path("gone.txt")}), ExitUnreadableWorkbook);
    EXPECT_EQ(err.str(), "Cannot load \"" + Path("gone.txt") + "\": the file does not exist\n");
}

TEST_F(ShapedRun, CountsDrawEveryViewAndSayTheItemsAreNotKnown)
{
    const std::string counts = File("counts.csv", kCounts);
    ASSERT_EQ(Run({"--json", "-", counts}), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "Read as combination counts: 3 sets, 5 combinations, 15 items (the items themselves are not known)\n");
    EXPECT_TRUE(out.str().starts_with("{\n  \"itemsKnown\": false,\n  \"setCount\": 3,")) << out.str();
    EXPECT_EQ(RegionCounts(), (std::vector<int>{5, 3, 2, 4, 0, 1, 0}));
    // The key is left out instead of holding an empty list, so a reader can tell unknown items
    // from none.
    EXPECT_FALSE(Json()["regions"].toArray()[0].toObject().contains("items"));
    EXPECT_EQ(Json()["sets"].toArray()[1].toObject()["total"].toInt(), 6);

    ASSERT_EQ(Run({"--upset", "--json", "-", counts}), ExitOk) << err.str();
    // The default is true, so a missing key fails this check too.
    EXPECT_FALSE(Json()["itemsKnown"].toBool(true));
    const QJsonArray combinations = Json()["combinations"].toArray();
    ASSERT_EQ(combinations.size(), 5);
    EXPECT_EQ(combinations[0].toObject()["count"].toInt(), 5);
    EXPECT_FALSE(combinations[0].toObject().contains("items"));

    // Text mode has no items to write: its labels are the counts.
    ASSERT_EQ(Run({"--mode", "text", "--emf", Path("text.emf"), counts}), ExitOk);
    ASSERT_EQ(Run({"--emf", Path("total.emf"), counts}), ExitOk);
    EXPECT_EQ(Bytes("text.emf"), Bytes("total.emf"));

    ASSERT_EQ(Run({"--euler", "--png", Path("e.png"), "--json", "-", counts}), ExitOk) << err.str();
    EXPECT_TRUE(Json().contains("euler"));
    EXPECT_TRUE(Bytes("e.png").startsWith("\x89PNG"));
    ASSERT_EQ(Run({"--background", "100", "--json", "-", counts}), ExitOk) << err.str();
    // Two of the five combinations join more than one set: A&B and B&C.
    EXPECT_EQ(Json()["statistics"].toArray().size(), 2);

    ASSERT_EQ(Run({"--listing", Path("l.xlsx"), counts}), ExitOk) << err.str();
    EXPECT_TRUE(SheetXml("l.xlsx", 1).contains(kItemsNotKnown));
    EXPECT_TRUE(SheetXml("l.xlsx", 2).contains("<v>5</v>")) << "the Regions sheet keeps the counts";
}

// The README's query, run by SQLite on a table of memberships, gives the
// counts of the same regions as the table itself.
TEST_F(ShapedRun, ACountsQueryInSqliteLoadsAsItsTable)
{
    QFile readme(QStringLiteral(QUORV_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype marker = text.indexOf(QStringLiteral("<!-- counts query for SQLite -->"));
    ASSERT_GE(marker, 0) << "the README marks its SQLite query";
    QString query;
    // The first line is the marker itself. Blank lines before the query are skipped; once it has
    // begun, the first line not indented by four spaces ends it, a blank one included, so the
    // query cannot hold an empty line.
    const QStringList lines = text.mid(marker).split(u'\n').mid(1);
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("    ")))
            query += line.mid(4) + u'\n';
        else if (!line.trimmed().isEmpty() || !query.isEmpty())
            break;
    }
    ASSERT_TRUE(query.contains(QStringLiteral("GROUP BY"))) << query.toStdString();

    // TP53 is in all three sets, MDM2 in A, EGFR in A and B, MYC in B, KRAS and BRAF in C. MDM2,A
    // stands twice and has to count once, in the table and in the query alike.
    const std::string pairs = File("memberships.csv", "item,set_name\nTP53,A\nMDM2,A\nTP53,B\nEGFR,B\nKRAS,C\n"
                                                      "TP53,C\nEGFR,A\nBRAF,C\nMDM2,A\nMYC,B\n");
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:")});
    ASSERT_TRUE(sqlite.waitForStarted()) << "sqlite3 is missing: scripts/install-deps installs it";
    // The path and the query go in through one arg call, so a percent sign with a digit in either
    // is not replaced in turn.
    sqlite.write(QStringLiteral(".import --csv %1 memberships\n.headers on\n.mode csv\n%2")
                     .arg(QString::fromStdString(pairs), query)
                     .toUtf8());
    // End of input is what makes sqlite3 exit; without it the wait below would run out.
    sqlite.closeWriteChannel();
    ASSERT_TRUE(sqlite.waitForFinished());
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    const std::string counts = File("counts.csv", sqlite.readAllStandardOutput().toStdString());

    ASSERT_EQ(Run({"--names-row", "--json", "-", pairs}), ExitOk) << err.str();
    EXPECT_EQ(err.str().rfind("Read as item\u2013set pairs", 0), 0u) << err.str();
    const std::vector<int> fromTable = RegionCounts();
    ASSERT_EQ(Run({"--json", "-", counts}), ExitOk) << err.str();
    EXPECT_EQ(err.str().rfind("Read as combination counts", 0), 0u) << err.str();
    EXPECT_EQ(RegionCounts(), fromTable);
    EXPECT_EQ(fromTable, (std::vector<int>{1, 1, 1, 2, 0, 0, 1}));
}

TEST_F(ShapedRun, AShapeThatDoesNotFitSaysWhy)
{
    const std::string words = File("words.csv", "Fruit,Veg\napple,carrot\n");
    EXPECT_EQ(Run({"--input-shape", "counts", "--json", "-", words}), ExitUnreadableWorkbook);
    EXPECT_EQ(err.str(), "Cannot load \"" + words +
                             "\": it is not a table of combination counts: \"carrot\" on row 2 is not a whole number "
                             "of items\n");
    // A failed load leaves standard output empty, so a program reading it gets no partial JSON.
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Run({"--input-shape", "gmt", "--json", "-", words}), ExitUnreadableWorkbook);
    EXPECT_NE(err.str().find("not GMT (line 1 has no tab"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quorv
