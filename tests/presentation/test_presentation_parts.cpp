// The PresentationML parts, one function each: exact text for the small
// ones, structure for the rest.
#include "platform/package/package_parts.h"
#include "platform/presentation/presentation_parts.h"
#include "platform/presentation/theme_part.h"

#include "package_reader.h"

#include <gtest/gtest.h>

namespace quorv::pptx {
namespace {

using test::FindElements;
using test::ParseXmlElements;

// Expected byte for byte, with the line break after it, in front of the presentation part.
constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Compares the whole text, so a change in attribute order or spacing fails here too. The master's
// id is 2147483648, which is 2 to the power of 31, and the slide's is 256: the two kinds are
// numbered from separate ranges.
TEST(PresentationParts, PresentationNamesMasterSlideAndSize)
{
    EXPECT_EQ(PresentationXml("rId1", "rId2", kSlide4x3),
              std::string(kDecl) +
                  "<p:presentation xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
                  " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
                  " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">"
                  "<p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"
                  "<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId2\"/></p:sldIdLst>"
                  "<p:sldSz cx=\"9144000\" cy=\"6858000\" type=\"screen4x3\"/>"
                  "<p:notesSz cx=\"6858000\" cy=\"9144000\"/></p:presentation>");

    // Any other size is a custom one: no type that would contradict it.
    const auto sizes = FindElements(PresentationXml("rId1", "rId2", {12192000, 6858000}), "p:sldSz");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].attributes.count("type"), 0u);
}

// Checks the picture through the parsed elements, so the order of attributes and the rest of the
// slide may change without failing this test.
TEST(PresentationParts, PictureSlidePlacesTheEmbeddedImage)
{
    PictureShape picture;
    picture.imageRelId = "rId2";
    picture.frame = {0, 12700, 9118600, 6527800};
    const std::string xml = PictureSlideXml(picture);

    const auto blips = FindElements(xml, "a:blip");
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].attributes.at("r:embed"), "rId2");
    const auto offsets = FindElements(xml, "a:off");
    const auto extents = FindElements(xml, "a:ext");
    // The shape tree's own group comes first, then the picture.
    ASSERT_EQ(offsets.size(), 2u);
    // The counts are asserted first because the lines below index the second element.
    ASSERT_EQ(extents.size(), 2u);
    EXPECT_EQ(offsets[1].attributes.at("x"), "0");
    EXPECT_EQ(offsets[1].attributes.at("y"), "12700");
    EXPECT_EQ(extents[1].attributes.at("cx"), "9118600");
    EXPECT_EQ(extents[1].attributes.at("cy"), "6527800");
    // The group and the picture each carry an id, and the two must differ within the slide.
    const auto ids = FindElements(xml, "p:cNvPr");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0].attributes.at("id"), ids[1].attributes.at("id"));
}

TEST(PresentationParts, MasterAndLayoutUseIdsAboveTheSlideRange)
{
    // One above the master's 2147483648 in the presentation part: masters and layouts share one
    // range of ids, so a layout must not reuse the master's.
    const auto layoutIds = FindElements(SlideMasterXml("rId1"), "p:sldLayoutId");
    ASSERT_EQ(layoutIds.size(), 1u);
    EXPECT_EQ(layoutIds[0].attributes.at("id"), "2147483649");
    EXPECT_EQ(layoutIds[0].attributes.at("r:id"), "rId1");
    const auto layouts = FindElements(BlankSlideLayoutXml(), "p:sldLayout");
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].attributes.at("type"), "blank");
}

// PowerPoint refuses a theme whose style lists hold fewer than three entries
// or whose colour scheme lacks a slot.
TEST(PresentationParts, ThemeIsCompleteEnoughForPowerPoint)
{
    const std::string theme = ThemeXml();
    // Each list with the text that starts one of its entries. The search below begins at the
    // list's own opening tag, so the space in "<a:ln " and the closing bracket in
    // "<a:effectStyle>" matter: without them "<a:lnStyleLst>" and "<a:effectStyleLst>" would count
    // as entries themselves.
    const std::pair<std::string, std::string> lists[] = {
        {"a:fillStyleLst", "<a:solidFill>"},
        {"a:lnStyleLst", "<a:ln "},
        {"a:effectStyleLst", "<a:effectStyle>"},
        {"a:bgFillStyleLst", "<a:solidFill>"},
    };
    for (const auto& [list, entry] : lists) {
        // With the bracket and prefix in the search text, "<a:fillStyleLst>" does not match inside
        // "<a:bgFillStyleLst>".
        const size_t begin = theme.find("<" + list + ">");
        const size_t end = theme.find("</" + list + ">");
        ASSERT_NE(begin, std::string::npos) << list;
        ASSERT_NE(end, std::string::npos) << list;
        const std::string body = theme.substr(begin, end - begin);
        int count = 0;
        // Going on one character after each hit finds the next entry and lets the loop end.
        for (size_t at = body.find(entry); at != std::string::npos; at = body.find(entry, at + 1))
            ++count;
        EXPECT_GE(count, 3) << list;
    }
    for (const char* slot : {"a:dk1", "a:lt1", "a:dk2", "a:lt2", "a:accent1", "a:accent2", "a:accent3",
                             "a:accent4", "a:accent5", "a:accent6", "a:hlink", "a:folHlink"})
        EXPECT_EQ(FindElements(theme, slot).size(), 1u) << slot;
    // Once in the major and once in the minor font of the theme.
    for (const char* font : {"a:latin", "a:ea", "a:cs"})
        EXPECT_EQ(FindElements(theme, font).size(), 2u) << font;
}

TEST(PresentationParts, EveryPartIsWellFormed)
{
    PictureShape picture;
    picture.imageRelId = "rId2";
    // Every field of the properties filled, each with text that needs escaping.
    const package::DocumentProperties properties{"Q<&>", "Q\"<&>", "2026-12-15T03:30:00Z", 1, "Sheets & more",
                                                 {"a<b", "c\x01"}};
    // The character \x01 is not allowed in XML 1.0, not even as a character reference, so ordinary
    // escaping is not enough for the two property parts: they are well-formed only if it does not
    // reach the text. The names on the left serve the failure message.
    const std::pair<const char*, std::string> parts[] = {
        {"presentation", PresentationXml("rId1", "rId2", kSlide4x3)},
        {"master", SlideMasterXml("rId1")},
        {"layout", BlankSlideLayoutXml()},
        {"slide", PictureSlideXml(picture)},
        {"presProps", PresPropsXml()},
        {"viewProps", ViewPropsXml()},
        {"tableStyles", TableStylesXml()},
        {"theme", ThemeXml()},
        {"core", package::CorePropertiesXml(properties)},
        {"app", package::AppPropertiesXml(properties)},
    };
    for (const auto& [name, xml] : parts) {
        std::string error;
        // Only the error is of interest: it is set to an empty string when the whole text parses.
        ParseXmlElements(xml, &error);
        EXPECT_TRUE(error.empty()) << name << ": " << error;
    }
}

}  // namespace
}  // namespace quorv::pptx
