// The pull reader's events are kept from one reader to the next on a thread:
// nothing of an earlier document may show in a later one.
#include "platform/workbook/read_error.h"
#include "platform/workbook/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv {
namespace {

// Each token as one line: "<name k=v ...", ">name" or "'text".
std::vector<std::string> Tokens(std::string_view xml, const std::vector<std::string>& keys)
{
    XmlReader reader(xml, "test");
    std::vector<std::string> out;
    for (XmlReader::Token t = reader.Next(); t != XmlReader::Token::EndDocument; t = reader.Next()) {
        if (t == XmlReader::Token::StartElement) {
            std::string line = "<" + std::string(reader.name());
            for (const std::string& key : keys)
                if (const auto value = reader.Attribute(key))
                    line += " " + key + "=" + std::string(*value);
            out.push_back(line);
        } else if (t == XmlReader::Token::EndElement) {
            out.push_back(">" + std::string(reader.name()));
        } else {
            out.push_back("'" + std::string(reader.text()));
        }
    }
    return out;
}

TEST(XmlReader, ALaterDocumentShowsNothingOfAnEarlierOne)
{
    const std::string longText(10000, 'x');
    const std::string first = "<a x=\"1\" y=\"2\"><b z=\"3\">" + longText + "</b><c w=\"" + longText + "\"/></a>";
    const std::vector<std::string> keys = {"x", "y", "z", "w"};
    ASSERT_EQ(Tokens(first, keys).size(), 7u);
    const std::vector<std::string> second = Tokens("<a><b>t</b><c/>u</a>", keys);
    EXPECT_EQ(second, (std::vector<std::string>{"<a", "<b", "'t", ">b", "<c", ">c", "'u", ">a"}));
    // While one reader holds the kept events, another starts without them.
    XmlReader outer("<p q=\"1\"/>", "outer");
    ASSERT_EQ(outer.Next(), XmlReader::Token::StartElement);
    EXPECT_EQ(Tokens("<p/>", {"q"}), (std::vector<std::string>{"<p", ">p"}));
    EXPECT_EQ(outer.Attribute("q"), "1");
}

// A reader's parser is the one the last reader left, reset: nothing of the
// state that reader left it in may carry over.
TEST(XmlReader, AParserIsAsNewWhateverTheReaderBeforeLeftItIn)
{
    auto readsNamespaces = [](const char* after) {
        XmlReader reader("<r xmlns=\"urn:a\" xmlns:p=\"urn:b\"><p:c p:k=\"v\"/>\n<d/></r>", "test");
        ASSERT_EQ(reader.Next(), XmlReader::Token::StartElement) << after;
        EXPECT_TRUE(reader.Is("urn:a", "r")) << after;
        ASSERT_EQ(reader.Next(), XmlReader::Token::StartElement) << after;
        EXPECT_TRUE(reader.Is("urn:b", "c")) << after;
        EXPECT_EQ(reader.Attribute("k", "urn:b"), "v") << after;
    };
    auto failsAtLine = [](const std::string& xml, const char* line) {
        try {
            Tokens(xml, {});
            ADD_FAILURE() << xml << " was read";
        } catch (const WorkbookError& e) {
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << e.what();
        }
    };
    readsNamespaces("first");
    {
        const std::string longer = "<a><b>" + std::string(100000, 'x') + "</b></a>";
        XmlReader left(longer, "test");
        left.Next();
        left.Next();
    }
    readsNamespaces("a reader left half-way");
    failsAtLine("<a>\n\n<b></a>", "line 3");
    failsAtLine("<a>\n\n<b></a>", "line 3");
    readsNamespaces("a malformed document");
    failsAtLine("<!DOCTYPE a []>\n<a/>", "line 1");
    readsNamespaces("a refused document type");
    EXPECT_EQ(Tokens("<a>t</a>", {}), (std::vector<std::string>{"<a", "'t", ">a"}));
}

}  // namespace
}  // namespace quorv
