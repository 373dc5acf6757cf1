// The XML writer under the package parts and its one escaper: exact output,
// and escaping that keeps any text from breaking a part, for element text,
// attribute values and spreadsheet cells alike.
#include "platform/package/xml_escape.h"
#include "platform/package/xml_writer.h"

#include <gtest/gtest.h>

namespace quorv::package {
namespace {

std::string Escaped(std::string_view text, XmlEscape how)
{
    std::string out;
    AppendEscapedXml(out, text, how);
    return out;
}

TEST(XmlWriter, WritesNestedTagsWithAttributesInOrder)
{
    XmlWriter w;
    w.declaration();
    w.startTag("p:sld", {{"xmlns:a", "urn:a"}, {"id", "7"}});
    w.emptyTag("a:off", {{"x", "0"}, {"y", "12700"}});
    w.dataElement("dc:creator", "Quorv");
    w.emptyTag("p:nvPr");
    w.endTag("p:sld");
    EXPECT_EQ(w.text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<p:sld xmlns:a=\"urn:a\" id=\"7\"><a:off x=\"0\" y=\"12700\"/>"
              "<dc:creator>Quorv</dc:creator><p:nvPr/></p:sld>");
}

// The same input under each escape. Cell text has the _xHHHH_ form for what
// XML cannot carry; element text and attributes have none, so such
// characters, like bytes that are not UTF-8, become U+FFFD.
TEST(XmlEscaper, EscapesTextAttributesAndCellsEachTheirWay)
{
    struct Case {
        std::string in;
        std::string text;
        std::string attribute;
        std::string cell;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain", "plain", "plain", "plain"},
        {"a & b", "a &amp; b", "a &amp; b", "a &amp; b"},
        {"<tag>", "&lt;tag&gt;", "&lt;tag&gt;", "&lt;tag&gt;"},
        {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;", "say \"hi\""},
        {"two\nlines\r", "two\nlines&#xD;", "two&#xA;lines&#xD;", "two\nlines_x000D_"},
        {"tab\there", "tab\there", "tab&#x9;here", "tab\there"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"bell\x07", "bell" + fffd, "bell" + fffd, "bell_x0007_"},
        {"\xEF\xBF\xBE", fffd, fffd, "_xFFFE_"},
        {"a\xFF" "b", "a" + fffd + "b", "a" + fffd + "b", "a" + fffd + "b"},
        {"_x0041_", "_x0041_", "_x0041_", "_x005F_x0041_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Escaped(c.in, XmlEscape::Text), c.text) << c.in;
        EXPECT_EQ(Escaped(c.in, XmlEscape::Attribute), c.attribute) << c.in;
        EXPECT_EQ(Escaped(c.in, XmlEscape::CellText), c.cell) << c.in;
    }

    XmlWriter w;
    w.dataElement("t", "<&>", {{"v", "\"&\""}});
    EXPECT_EQ(w.text(), "<t v=\"&quot;&amp;&quot;\">&lt;&amp;&gt;</t>");
}

// Every byte at its worst stays within the room callers reserve.
TEST(XmlEscaper, NeverWritesMoreThanTheRoomPerByte)
{
    const std::string worst[] = {std::string(64, '\x01'), std::string(64, '"'), std::string(64, '\xFF'),
                                 std::string(64, '&'), "\xEF\xBF\xBF\xEF\xBF\xBF"};
    for (const std::string& text : worst)
        for (const XmlEscape how : {XmlEscape::Text, XmlEscape::Attribute, XmlEscape::CellText})
            EXPECT_LE(Escaped(text, how).size(), kMaxEscapedPerByte * text.size()) << text;
}

}  // namespace
}  // namespace quorv::package
