/*
 * Writes each PresentationML part as a fixed sequence of tags, with only ids, sizes and the
 * picture's frame filled in. The schema prescribes the order of child elements, so statements
 * cannot be swapped freely even where the result would still be well-formed XML. The helpers hold
 * what several parts share: the root with its three namespaces, the group that opens a shape tree,
 * the colour mapping and the text styles. Relationship ids are written as given, and the caller
 * must define them in the .rels part of the same source part.
 */
#include "platform/presentation/presentation_parts.h"

#include "platform/package/ooxml_names.h"
#include "platform/package/xml_writer.h"

namespace quorv::pptx {

using package::XmlWriter;
namespace ns = package::ns;

namespace {

std::string Num(std::int64_t v)
{
    return std::to_string(v);
}

// Leaves the root element open; the caller adds the content and ends it with the same name.
void StartPresentationMlRoot(XmlWriter& w, std::string_view name)
{
    w.declaration();
    w.startTag(name, {{"xmlns:a", ns::kDrawingMain}, {"xmlns:r", ns::kOfficeRels}, {"xmlns:p", ns::kPresentationMain}});
}

// The group that every shape tree opens with, at the origin and unscaled.
void WriteShapeTreeGroup(XmlWriter& w)
{
    w.startTag("p:nvGrpSpPr");
    // Takes id 1 in the shape tree, which is why a PictureShape starts at 2.
    w.emptyTag("p:cNvPr", {{"id", "1"}, {"name", ""}});
    w.emptyTag("p:cNvGrpSpPr");
    w.emptyTag("p:nvPr");
    w.endTag("p:nvGrpSpPr");
    w.startTag("p:grpSpPr");
    w.startTag("a:xfrm");
    // The group's offset and extent equal those of its child space, so shapes inside it are placed
    // directly in slide coordinates.
    w.emptyTag("a:off", {{"x", "0"}, {"y", "0"}});
    w.emptyTag("a:ext", {{"cx", "0"}, {"cy", "0"}});
    w.emptyTag("a:chOff", {{"x", "0"}, {"y", "0"}});
    w.emptyTag("a:chExt", {{"cx", "0"}, {"cy", "0"}});
    w.endTag("a:xfrm");
    w.endTag("p:grpSpPr");
}

// For parts without shapes of their own. A slide with a picture must put it before the closing
// tag, so it calls WriteShapeTreeGroup directly.
void WriteEmptyShapeTree(XmlWriter& w)
{
    w.startTag("p:spTree");
    WriteShapeTreeGroup(w);
    w.endTag("p:spTree");
}

void WriteMasterColourMapping(XmlWriter& w)
{
    w.startTag("p:clrMapOvr");
    w.emptyTag("a:masterClrMapping");
    w.endTag("p:clrMapOvr");
}

// Sets the first paragraph level only. The size is in hundredths of a point, so "4400" is 44 pt;
// "+mj-lt" and "+mn-lt" stand for the theme's major and minor Latin fonts, so the typeface follows
// the theme.
void WriteTextStyle(XmlWriter& w, std::string_view name, std::string_view size, std::string_view typeface)
{
    w.startTag(name);
    w.startTag("a:lvl1pPr");
    w.startTag("a:defRPr", {{"sz", size}});
    w.startTag("a:solidFill");
    w.emptyTag("a:schemeClr", {{"val", "tx1"}});
    w.endTag("a:solidFill");
    w.emptyTag("a:latin", {{"typeface", typeface}});
    w.endTag("a:defRPr");
    w.endTag("a:lvl1pPr");
    w.endTag(name);
}

}  // namespace

std::string PresentationXml(std::string_view masterRelId, std::string_view slideRelId, EmuSize slideSize)
{
    XmlWriter w;
    StartPresentationMlRoot(w, "p:presentation");
    w.startTag("p:sldMasterIdLst");
    // 2147483648 is one more than a signed 32-bit integer holds, hence the 64-bit parameter of
    // Num.
    w.emptyTag("p:sldMasterId", {{"id", Num(kFirstMasterId)}, {"r:id", masterRelId}});
    w.endTag("p:sldMasterIdLst");
    w.startTag("p:sldIdLst");
    w.emptyTag("p:sldId", {{"id", Num(kFirstSlideId)}, {"r:id", slideRelId}});
    w.endTag("p:sldIdLst");
    // Both sides must match exactly, 9144000 by 6858000 EMU. For another size the type is left
    // out, which the schema reads as custom.
    const bool is4x3 = slideSize.cx == kSlide4x3.cx && slideSize.cy == kSlide4x3.cy;
    if (is4x3)
        w.emptyTag("p:sldSz", {{"cx", Num(slideSize.cx)}, {"cy", Num(slideSize.cy)}, {"type", "screen4x3"}});
    else
        w.emptyTag("p:sldSz", {{"cx", Num(slideSize.cx)}, {"cy", Num(slideSize.cy)}});
    // Notes pages are portrait letter-like; the element is required.
    w.emptyTag("p:notesSz", {{"cx", "6858000"}, {"cy", "9144000"}});
    w.endTag("p:presentation");
    return w.take();
}

std::string SlideMasterXml(std::string_view layoutRelId)
{
    XmlWriter w;
    StartPresentationMlRoot(w, "p:sldMaster");
    w.startTag("p:cSld");
    // The theme's first background fill in the first light colour: white.
    w.startTag("p:bg");
    w.startTag("p:bgRef", {{"idx", "1001"}});
    w.emptyTag("a:schemeClr", {{"val", "bg1"}});
    w.endTag("p:bgRef");
    w.endTag("p:bg");
    WriteEmptyShapeTree(w);
    w.endTag("p:cSld");
    // Ties the names used in slides to theme colours: the background's bg1 resolves to lt1 and the
    // text styles' tx1 to dk1. The theme has to define each colour on the right.
    w.emptyTag("p:clrMap", {{"bg1", "lt1"}, {"tx1", "dk1"}, {"bg2", "lt2"}, {"tx2", "dk2"},
                            {"accent1", "accent1"}, {"accent2", "accent2"}, {"accent3", "accent3"},
                            {"accent4", "accent4"}, {"accent5", "accent5"}, {"accent6", "accent6"},
                            {"hlink", "hlink"}, {"folHlink", "folHlink"}});
    w.startTag("p:sldLayoutIdLst");
    // Layout ids share one number range with master ids and must not repeat one, so the first
    // layout gets 2147483649.
    w.emptyTag("p:sldLayoutId", {{"id", Num(kFirstMasterId + 1)}, {"r:id", layoutRelId}});
    w.endTag("p:sldLayoutIdLst");
    w.startTag("p:txStyles");
    WriteTextStyle(w, "p:titleStyle", "4400", "+mj-lt");
    WriteTextStyle(w, "p:bodyStyle", "2800", "+mn-lt");
    WriteTextStyle(w, "p:otherStyle", "1800", "+mn-lt");
    w.endTag("p:txStyles");
    w.endTag("p:sldMaster");
    return w.take();
}

std::string BlankSlideLayoutXml()
{
    XmlWriter w;
    w.declaration();
    // Writes its root itself because it needs two more attributes than StartPresentationMlRoot
    // gives. "preserve" keeps the layout even when no slide uses it.
    w.startTag("p:sldLayout", {{"xmlns:a", ns::kDrawingMain}, {"xmlns:r", ns::kOfficeRels},
                               {"xmlns:p", ns::kPresentationMain}, {"type", "blank"}, {"preserve", "1"}});
    w.startTag("p:cSld", {{"name", "Blank"}});
    WriteEmptyShapeTree(w);
    w.endTag("p:cSld");
    WriteMasterColourMapping(w);
    w.endTag("p:sldLayout");
    return w.take();
}

// The picture's three blocks come in schema order: identity, image fill, then position and shape.
std::string PictureSlideXml(const PictureShape& picture)
{
    XmlWriter w;
    StartPresentationMlRoot(w, "p:sld");
    w.startTag("p:cSld");
    w.startTag("p:spTree");
    WriteShapeTreeGroup(w);
    w.startTag("p:pic");
    w.startTag("p:nvPicPr");
    w.emptyTag("p:cNvPr", {{"id", std::to_string(picture.id)}, {"name", picture.name}});
    w.startTag("p:cNvPicPr");
    w.emptyTag("a:picLocks", {{"noChangeAspect", "1"}});
    w.endTag("p:cNvPicPr");
    w.emptyTag("p:nvPr");
    w.endTag("p:nvPicPr");
    w.startTag("p:blipFill");
    // Names a relationship of the slide, not a file; the slide's .rels part leads on to the image.
    w.emptyTag("a:blip", {{"r:embed", picture.imageRelId}});
    // An empty fillRect has no insets, so the image is stretched over the whole frame. A frame
    // with other proportions than the image distorts it; the aspect lock above only governs later
    // resizing by the user.
    w.startTag("a:stretch");
    w.emptyTag("a:fillRect");
    w.endTag("a:stretch");
    w.endTag("p:blipFill");
    w.startTag("p:spPr");
    w.startTag("a:xfrm");
    w.emptyTag("a:off", {{"x", Num(picture.frame.x)}, {"y", Num(picture.frame.y)}});
    w.emptyTag("a:ext", {{"cx", Num(picture.frame.cx)}, {"cy", Num(picture.frame.cy)}});
    w.endTag("a:xfrm");
    w.startTag("a:prstGeom", {{"prst", "rect"}});
    w.emptyTag("a:avLst");
    w.endTag("a:prstGeom");
    w.endTag("p:spPr");
    w.endTag("p:pic");
    w.endTag("p:spTree");
    w.endTag("p:cSld");
    WriteMasterColourMapping(w);
    w.endTag("p:sld");
    return w.take();
}

// A root without children is enough here: each setting inside is optional. The same holds for
// ViewPropsXml.
std::string PresPropsXml()
{
    XmlWriter w;
    w.declaration();
    w.emptyTag("p:presentationPr", {{"xmlns:a", ns::kDrawingMain}, {"xmlns:r", ns::kOfficeRels}, {"xmlns:p", ns::kPresentationMain}});
    return w.take();
}

std::string ViewPropsXml()
{
    XmlWriter w;
    w.declaration();
    w.emptyTag("p:viewPr", {{"xmlns:a", ns::kDrawingMain}, {"xmlns:r", ns::kOfficeRels}, {"xmlns:p", ns::kPresentationMain}});
    return w.take();
}

std::string TableStylesXml()
{
    XmlWriter w;
    w.declaration();
    // The default is the built-in "Medium Style 2 - Accent 1"; the list itself stays empty.
    w.emptyTag("a:tblStyleLst", {{"xmlns:a", ns::kDrawingMain}, {"def", "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"}});
    return w.take();
}

}  // namespace quorv::pptx
