/*
 * Builds the theme XML as one string, written front to back through a single XmlWriter. ThemeXml
 * opens the root and calls the helpers in the order the schema fixes: colours, fonts, then
 * formats. Each helper closes what it opens, so the nesting holds whichever helper runs next.
 */
#include "platform/presentation/theme_part.h"

#include "platform/package/ooxml_names.h"
#include "platform/package/xml_writer.h"

#include <array>
#include <string_view>
#include <utility>

namespace quorv::pptx {

using package::XmlWriter;
namespace ns = package::ns;

namespace {

// The array order is the element order in the output, and the schema fixes it: the dark and light
// pairs, the accents, then the link colours. Values are RRGGBB without a leading '#'.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kColours{{
    {"a:dk1", "000000"},
    {"a:lt1", "FFFFFF"},
    {"a:dk2", "1F497D"},
    {"a:lt2", "EEECE1"},
    {"a:accent1", "4F81BD"},
    {"a:accent2", "C0504D"},
    {"a:accent3", "9BBB59"},
    {"a:accent4", "8064A2"},
    {"a:accent5", "4BACC6"},
    {"a:accent6", "F79646"},
    {"a:hlink", "0000FF"},
    {"a:folHlink", "800080"},
}};

// phClr is the placeholder that takes the colour given by the shape's own style reference, so
// these fills follow the shape instead of fixing a colour.
void WritePlaceholderFill(XmlWriter& w)
{
    w.startTag("a:solidFill");
    w.emptyTag("a:schemeClr", {{"val", "phClr"}});
    w.endTag("a:solidFill");
}

void WriteFontCollection(XmlWriter& w, std::string_view name)
{
    w.startTag(name);
    // The schema expects latin, ea and cs in this order.
    w.emptyTag("a:latin", {{"typeface", "Arial"}});
    w.emptyTag("a:ea", {{"typeface", ""}});
    w.emptyTag("a:cs", {{"typeface", ""}});
    w.endTag(name);
}

void WriteFormatScheme(XmlWriter& w)
{
    w.startTag("a:fmtScheme", {{"name", "Quorv"}});
    w.startTag("a:fillStyleLst");
    for (int i = 0; i < 3; ++i)
        WritePlaceholderFill(w);
    w.endTag("a:fillStyleLst");
    w.startTag("a:lnStyleLst");
    // Widths are in EMU, 12,700 to the point: 9525 is 0.75 pt, 25400 is 2 pt and 38100 is 3 pt.
    for (std::string_view width : {"9525", "25400", "38100"}) {
        w.startTag("a:ln", {{"w", width}, {"cap", "flat"}, {"cmpd", "sng"}, {"algn", "ctr"}});
        WritePlaceholderFill(w);
        w.emptyTag("a:prstDash", {{"val", "solid"}});
        w.endTag("a:ln");
    }
    w.endTag("a:lnStyleLst");
    w.startTag("a:effectStyleLst");
    for (int i = 0; i < 3; ++i) {
        w.startTag("a:effectStyle");
        w.emptyTag("a:effectLst");
        w.endTag("a:effectStyle");
    }
    w.endTag("a:effectStyleLst");
    w.startTag("a:bgFillStyleLst");
    for (int i = 0; i < 3; ++i)
        WritePlaceholderFill(w);
    w.endTag("a:bgFillStyleLst");
    w.endTag("a:fmtScheme");
}

}  // namespace

std::string ThemeXml()
{
    XmlWriter w;
    w.declaration();
    w.startTag("a:theme", {{"xmlns:a", ns::kDrawingMain}, {"name", "Quorv"}});
    w.startTag("a:themeElements");
    w.startTag("a:clrScheme", {{"name", "Quorv"}});
    for (const auto& [slot, rgb] : kColours) {
        w.startTag(slot);
        w.emptyTag("a:srgbClr", {{"val", rgb}});
        w.endTag(slot);
    }
    w.endTag("a:clrScheme");
    w.startTag("a:fontScheme", {{"name", "Quorv"}});
    WriteFontCollection(w, "a:majorFont");
    WriteFontCollection(w, "a:minorFont");
    w.endTag("a:fontScheme");
    WriteFormatScheme(w);
    w.endTag("a:themeElements");
    // The schema places these two after themeElements, in this order.
    w.emptyTag("a:objectDefaults");
    w.emptyTag("a:extraClrSchemeLst");
    w.endTag("a:theme");
    return w.take();
}

}  // namespace quorv::pptx
