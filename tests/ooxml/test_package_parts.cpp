// The package-level parts: exact text for the content types, relationships
// and both property parts, as the presentation and the listing fill them.
#include "platform/package/package_parts.h"

#include <gtest/gtest.h>

namespace quorv::package {
namespace {

// The expected texts are compared whole, so the line break after the declaration counts too.
constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

TEST(PackageParts, ContentTypesListDefaultsThenOverrides)
{
    // The first list maps extensions to types and the second maps part names to types. Part names
    // keep their leading slash.
    EXPECT_EQ(ContentTypesXml({{"emf", "image/x-emf"}}, {{"/ppt/slides/slide1.xml", "t/slide"}}),
              std::string(kDecl) +
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
                  "<Override PartName=\"/ppt/slides/slide1.xml\" ContentType=\"t/slide\"/></Types>");
}

TEST(PackageParts, RelationshipsKeepIdTypeAndTarget)
{
    // The second target holds an ampersand to show that attribute values are escaped: "a&b.xml"
    // must come out as "a&amp;b.xml". The ids are written as given, in the order of the list.
    EXPECT_EQ(RelationshipsXml({{"rId1", "t/image", "../media/image1.emf"}, {"rId2", "t/layout", "a&b.xml"}}),
              std::string(kDecl) +
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"t/image\" Target=\"../media/image1.emf\"/>"
                  "<Relationship Id=\"rId2\" Type=\"t/layout\" Target=\"a&amp;b.xml\"/></Relationships>");
}

TEST(PackageParts, DocumentPropertiesOfAPresentationAndOfAWorkbook)
{
    // One structure feeds both property parts: the creator shows up only in the core part, the
    // application and slide count only in the other, and the single created moment fills both the
    // created and the modified element.
    DocumentProperties presentation;
    presentation.creator = "Quorv";
    presentation.application = "Quorv";
    presentation.created = "2026-12-15T03:30:00Z";
    presentation.slides = 1;
    EXPECT_EQ(CorePropertiesXml(presentation),
              std::string(kDecl) +
                  "<cp:coreProperties"
                  " xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
                  " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\""
                  " xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\""
                  " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                  "<dc:creator>Quorv</dc:creator>"
                  "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2026-12-15T03:30:00Z</dcterms:created>"
                  "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2026-12-15T03:30:00Z</dcterms:modified>"
                  "</cp:coreProperties>");
    const std::string appOpen =
        std::string(kDecl) +
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\""
        " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";
    // With no titles set, neither HeadingPairs nor TitlesOfParts is written.
    EXPECT_EQ(AppPropertiesXml(presentation),
              appOpen + "<Application>Quorv</Application><Slides>1</Slides></Properties>");

    // A workbook lists its sheets by title; a sheet name is text like any other.
    DocumentProperties workbook;
    workbook.application = "Microsoft Excel";
    workbook.created = "2026-12-15T03:30:00Z";
    workbook.titlesHeading = "Worksheets";
    // Two titles give the count 2 in the heading pair and a TitlesOfParts vector of size 2. The
    // HeadingPairs vector also has size 2, but for another reason: it holds one heading and its
    // count.
    workbook.titles = {"Sheet1", "R&D"};
    // The creator was left unset, and its element is still written, only empty.
    EXPECT_NE(CorePropertiesXml(workbook).find("<dc:creator></dc:creator>"), std::string::npos);
    // The slide count was left unset too, and here no Slides element appears.
    EXPECT_EQ(AppPropertiesXml(workbook),
              appOpen +
                  "<Application>Microsoft Excel</Application>"
                  "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\">"
                  "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>"
                  "<vt:variant><vt:i4>2</vt:i4></vt:variant></vt:vector></HeadingPairs>"
                  "<TitlesOfParts><vt:vector size=\"2\" baseType=\"lpstr\">"
                  "<vt:lpstr>Sheet1</vt:lpstr><vt:lpstr>R&amp;D</vt:lpstr></vt:vector></TitlesOfParts>"
                  "</Properties>");
}

TEST(PackageParts, MomentsAreW3cdtfInUtc)
{
    // The second value is 20802 days of 86400 seconds plus 12600 seconds, which is 03:30, so a
    // shift to local time would show in the hours. The third is 11016 days: 10957 up to the start
    // of 2000 and 59 more, landing on the leap day of a century year that has one.
    const std::pair<std::time_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1797305400, "2026-12-15T03:30:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
    };
    for (const auto& [moment, text] : cases)
        EXPECT_EQ(W3cdtf(moment), text) << moment;
}

}  // namespace
}  // namespace quorv::package
