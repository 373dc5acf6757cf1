// The XML writer under the presentation parts: exact output, and escaping
// that keeps user-supplied text from breaking a part.
#include "platform/presentation/xml_writer.h"

#include <gtest/gtest.h>

namespace quorv::pptx {
namespace {

// The expected text has no line breaks or indentation between tags; only the declaration ends with
// a line break. Attributes come out in the order they were given.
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

TEST(XmlWriter, EscapesDataAndAttributes)
{
    struct Case {
        const char* in;
        const char* data;
        const char* attribute;
    };
    // Input, then its form as element data and as an attribute value. A parser turns a plain tab
    // or line break in an attribute into a space, and a plain carriage return in data into a line
    // break, so these need character references. Quotes are escaped only in attributes.
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"a & b", "a &amp; b", "a &amp; b"},
        {"<tag>", "&lt;tag&gt;", "&lt;tag&gt;"},
        {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;"},
        {"two\nlines\r", "two\nlines&#xD;", "two&#xA;lines&#xD;"},
        {"tab\there", "tab\there", "tab&#x9;here"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 passes through
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeXmlData(c.in), c.data) << c.in;
        EXPECT_EQ(EscapeXmlAttribute(c.in), c.attribute) << c.in;
    }

    // The writer applies both escapings itself, so callers pass raw text.
    XmlWriter w;
    w.dataElement("t", "<&>", {{"v", "\"&\""}});
    EXPECT_EQ(w.text(), "<t v=\"&quot;&amp;&quot;\">&lt;&amp;&gt;</t>");
}

}  // namespace
}  // namespace quorv::pptx
