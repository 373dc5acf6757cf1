// The presentation package read back with libzip: every part typed, every
// relationship resolving, the picture where it was asked to be and its bytes
// untouched; and a failed write that leaves an existing file alone.
#include "platform/package/ooxml_names.h"
#include "platform/presentation/pptx_writer.h"

#include "file_size_limit.h"
#include "package_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace quorv::pptx {
namespace {

namespace content_type = package::content_type;
namespace rel_type = package::rel_type;
using test::FindElements;
using test::ReadZipPackage;
using test::ZipPackage;

// Folder of a part name and a relationship target resolved against it.
std::string ResolveTarget(const std::string& sourcePart, const std::string& target)
{
    // The folder is all but the last section: "ppt/slides/slide1.xml" with "../media/image1.emf"
    // becomes "ppt/slides/../media/image1.emf", cleaned to "ppt/media/image1.emf". An empty source
    // leaves an empty folder and so a leading slash, which is removed because zip entry names have
    // none.
    const QString folder = QString::fromStdString(sourcePart).section('/', 0, -2);
    return QDir::cleanPath(folder + "/" + QString::fromStdString(target)).remove(QRegularExpression("^/")).toStdString();
}

// The source part of a relationship part: "ppt/_rels/presentation.xml.rels" -> "ppt/presentation.xml".
std::string SourceOfRels(const std::string& relsName)
{
    // The package's own "_rels/.rels" loses the folder and then the suffix, which leaves an empty
    // name; callers take that as the package itself.
    QString name = QString::fromStdString(relsName);
    name.replace("_rels/", "");
    name.chop(int(std::string_view(".rels").size()));
    return name.toStdString();
}

// Starts each test with a complete slide and an empty temporary folder that is deleted with the
// fixture. A test changes m_slide first and then writes, as the writer sees only what the slide
// holds at the call.
class PptxWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder to write to.
        ASSERT_TRUE(m_dir.isValid());
        // Not a real metafile: the writer must embed whatever it is given, byte for byte.
        for (int i = 0; i < 3000; ++i)
            m_emf.push_back(std::uint8_t(i * 7 + (i >> 8)));
        // The pattern filled in above runs through all 256 byte values in each block of 256, zero
        // included, and i >> 8 shifts each block by one against the last. A byte that is lost,
        // moved or altered as text therefore shows up in the comparison.
        m_slide.emf = m_emf;
        m_slide.frame = {0, 0, 718 * kEmuPerPoint, 514 * kEmuPerPoint};
        m_slide.created = "2026-12-15T03:30:00Z";
    }

    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // Writes m_slide as it stands and reads the file back. Its expectations are not fatal, so
    // after a failure the test goes on with an incomplete package, and a lookup of a missing part
    // with at() throws, which also fails the test.
    ZipPackage writeAndRead()
    {
        const std::string file = path("out.pptx");
        const auto error = WritePictureSlidePptx(file, m_slide);
        // The message is evaluated only when the expectation fails, which is when error holds a
        // string to dereference.
        EXPECT_FALSE(error) << *error;
        ZipPackage package = ReadZipPackage(file);
        EXPECT_TRUE(package.ok) << package.error;
        return package;
    }

    QTemporaryDir m_dir;
    std::vector<std::uint8_t> m_emf;
    PictureSlide m_slide;
};

// Checks the type list in both directions: each override must name a part that exists, and each
// part must be covered by an override or by its extension's default.
TEST_F(PptxWriterTest, EveryPartHasAContentTypeAndNoOverrideDangles)
{
    const ZipPackage package = writeAndRead();
    ASSERT_FALSE(package.names.empty());
    EXPECT_EQ(package.names.front(), "[Content_Types].xml");
    const std::string types = package.entries.at("[Content_Types].xml");

    std::set<std::string> defaults;
    for (const auto& d : FindElements(types, "Default"))
        defaults.insert(d.attributes.at("Extension"));
    std::set<std::string> overridden;
    for (const auto& o : FindElements(types, "Override")) {
        // Part names start with a slash and zip entry names do not: "/ppt/presentation.xml" is
        // stored as "ppt/presentation.xml".
        const std::string part = o.attributes.at("PartName").substr(1);
        EXPECT_TRUE(package.entries.count(part)) << "override for a missing part " << part;
        overridden.insert(part);
    }
    for (const auto& name : package.names) {
        if (name == "[Content_Types].xml")
            continue;
        // Takes what follows the last dot, so "_rels/.rels" has the extension "rels".
        const std::string extension = name.substr(name.rfind('.') + 1);
        EXPECT_TRUE(overridden.count(name) || defaults.count(extension)) << "untyped part " << name;
    }
    EXPECT_TRUE(defaults.count("emf"));
    const auto emfType = FindElements(types, "Default");
    EXPECT_TRUE(std::any_of(emfType.begin(), emfType.end(), [](const test::XmlElement& d) {
        return d.attributes.at("Extension") == "emf" && d.attributes.at("ContentType") == "image/x-emf";
    }));
}

TEST_F(PptxWriterTest, EveryRelationshipResolvesToAPartOfTheRightKind)
{
    const ZipPackage package = writeAndRead();
    const std::string types = package.entries.at("[Content_Types].xml");
    // Holds the overrides only. A part typed by its extension is absent here, which is why images
    // are judged by their file name below.
    std::map<std::string, std::string> typeOfPart;
    for (const auto& o : FindElements(types, "Override"))
        typeOfPart[o.attributes.at("PartName").substr(1)] = o.attributes.at("ContentType");

    // What each relationship type must point at. A type that is not in this table makes at()
    // throw, so a new kind of relationship in the package needs a line here.
    const std::map<std::string_view, std::string_view> expectedTypeOfTarget{
        {rel_type::kOfficeDocument, content_type::kPresentation},
        {rel_type::kSlideMaster, content_type::kSlideMaster},
        {rel_type::kSlideLayout, content_type::kSlideLayout},
        {rel_type::kSlide, content_type::kSlide},
        {rel_type::kTheme, content_type::kTheme},
        {rel_type::kPresProps, content_type::kPresProps},
        {rel_type::kViewProps, content_type::kViewProps},
        {rel_type::kTableStyles, content_type::kTableStyles},
        {rel_type::kCoreProperties, content_type::kCoreProperties},
        {rel_type::kExtendedProperties, content_type::kExtendedProperties},
    };

    int relsParts = 0;
    for (const auto& name : package.names) {
        if (!name.ends_with(".rels"))
            continue;
        ++relsParts;
        // The package's own relationship part has an empty source, which is accepted in place of
        // an entry.
        const std::string source = SourceOfRels(name);
        EXPECT_TRUE(source.empty() || package.entries.count(source)) << name << " belongs to no part";
        std::set<std::string> ids;
        for (const auto& r : FindElements(package.entries.at(name), "Relationship")) {
            // Ids need to be unique only within one relationship part, so the set is fresh for
            // each; insert reports a repeat through second.
            EXPECT_TRUE(ids.insert(r.attributes.at("Id")).second) << name << " repeats " << r.attributes.at("Id");
            const std::string target = ResolveTarget(source, r.attributes.at("Target"));
            ASSERT_TRUE(package.entries.count(target)) << name << " -> missing " << target;
            const std::string& type = r.attributes.at("Type");
            if (type == rel_type::kImage)
                EXPECT_TRUE(target.ends_with(".emf")) << target;
            else
                EXPECT_EQ(typeOfPart[target], expectedTypeOfTarget.at(type)) << name << " -> " << target;
        }
    }
    EXPECT_EQ(relsParts, 5);  // package, presentation, master, layout, slide

    // The ids that parts use are the ones their relationship parts declare.
    const auto relTarget = [&](const std::string& part, const std::string& id) {
        // The relationship part sits in a _rels folder beside its part: "ppt/slides/slide1.xml"
        // has "ppt/slides/_rels/slide1.xml.rels".
        for (const auto& r : FindElements(package.entries.at(
                 QString::fromStdString(part).section('/', 0, -2).toStdString() + "/_rels/" +
                 QString::fromStdString(part).section('/', -1).toStdString() + ".rels"),
                 "Relationship"))
            if (r.attributes.at("Id") == id)
                return ResolveTarget(part, r.attributes.at("Target"));
        // No part has a name like this, so the comparison fails and its message shows the id.
        return std::string("(undeclared ") + id + ")";
    };
    // Follows the ids from the presentation to its master and slide, from the master to its layout
    // and from the slide to its picture.
    const std::string presentation = package.entries.at("ppt/presentation.xml");
    EXPECT_EQ(relTarget("ppt/presentation.xml", FindElements(presentation, "p:sldMasterId").at(0).attributes.at("r:id")),
              "ppt/slideMasters/slideMaster1.xml");
    EXPECT_EQ(relTarget("ppt/presentation.xml", FindElements(presentation, "p:sldId").at(0).attributes.at("r:id")),
              "ppt/slides/slide1.xml");
    const std::string master = package.entries.at("ppt/slideMasters/slideMaster1.xml");
    EXPECT_EQ(relTarget("ppt/slideMasters/slideMaster1.xml",
                        FindElements(master, "p:sldLayoutId").at(0).attributes.at("r:id")),
              "ppt/slideLayouts/slideLayout1.xml");
    const std::string slide = package.entries.at("ppt/slides/slide1.xml");
    EXPECT_EQ(relTarget("ppt/slides/slide1.xml", FindElements(slide, "a:blip").at(0).attributes.at("r:embed")),
              "ppt/media/image1.emf");
}

TEST_F(PptxWriterTest, HoldsOneFourByThreeSlideWithThePictureInPlaceAndItsBytesUntouched)
{
    // Offsets of one and two points, unequal and not zero, so that swapped or ignored coordinates
    // are noticed.
    m_slide.frame = {12700, 25400, 718 * kEmuPerPoint, 514 * kEmuPerPoint};
    const ZipPackage package = writeAndRead();

    const auto size = FindElements(package.entries.at("ppt/presentation.xml"), "p:sldSz").at(0);
    // At 12700 units to the point this is 720 by 540 points, a ratio of 4 to 3.
    EXPECT_EQ(size.attributes.at("cx"), "9144000");
    EXPECT_EQ(size.attributes.at("cy"), "6858000");
    EXPECT_EQ(FindElements(package.entries.at("ppt/presentation.xml"), "p:sldId").size(), 1u);

    const std::string slide = package.entries.at("ppt/slides/slide1.xml");
    EXPECT_EQ(FindElements(slide, "p:pic").size(), 1u);
    // The shape tree's own group writes its offset and extent first, so the picture's are the last
    // ones.
    const auto off = FindElements(slide, "a:off").back();
    const auto ext = FindElements(slide, "a:ext").back();
    EXPECT_EQ(off.attributes.at("x"), "12700");
    EXPECT_EQ(off.attributes.at("y"), "25400");
    // 718 * 12700; the height is 514 * 12700 = 6527800.
    EXPECT_EQ(ext.attributes.at("cx"), "9118600");
    EXPECT_EQ(ext.attributes.at("cy"), "6527800");

    const std::string& image = package.entries.at("ppt/media/image1.emf");
    // Built from iterators, so zero bytes in the picture do not end the string early.
    EXPECT_EQ(image, std::string(m_emf.begin(), m_emf.end()));
}

TEST_F(PptxWriterTest, EmptyPictureIsRefusedAndNothingWritten)
{
    m_slide.emf = {};
    const auto error = WritePictureSlidePptx(path("out.pptx"), m_slide);
    ASSERT_TRUE(error);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("out.pptx")));
}

TEST_F(PptxWriterTest, FailedWriteNamesThePathAndKeepsTheExistingFile)
{
    const std::string target = path("keep.pptx");
    {
        // The inner scope closes the file, so its contents are on disk before the size limit
        // starts.
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    std::optional<std::string> error;
    {
        // 64 bytes is far less than the 3000 of the picture, so the package cannot be written in
        // full. The limit holds for the whole process and has to end with this scope, before
        // anything else writes a file.
        test::FileSizeLimit full(64);
        // Without the limit in force the write would succeed and the test would say nothing about
        // failures.
        ASSERT_TRUE(full.active());
        error = WritePictureSlidePptx(target, m_slide);
    }
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(target), std::string::npos) << *error;
    QFile old(QString::fromStdString(target));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old contents");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"keep.pptx"}) << "temporary file left behind";

    // Here the failure comes from a folder that does not exist, and the message must still name
    // the path.
    const auto missing = WritePictureSlidePptx(path("no/such/folder/x.pptx"), m_slide);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("no/such/folder/x.pptx"), std::string::npos) << *missing;
}

}  // namespace
}  // namespace quorv::pptx
