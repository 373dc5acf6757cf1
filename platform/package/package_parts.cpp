/*
 * Builds the text of the package-level XML parts and puts a list of finished parts into an
 * archive. Each builder fills a local XmlWriter from top to bottom and moves its text out at the
 * end, so the builders share no state and can be called in any order. AddParts passes names and
 * bytes to the ZipWriter in list order and does not read contentType; that map has to be built
 * separately with ContentTypesXml.
 */
#include "platform/package/package_parts.h"

#include "platform/package/ooxml_names.h"
#include "platform/package/xml_writer.h"
#include "platform/package/zip_writer.h"

#include <string_view>

namespace quorv::package {

std::string ContentTypesXml(const std::vector<ContentTypeDefault>& defaults,
                            const std::vector<ContentTypeOverride>& overrides)
{
    XmlWriter w;
    w.declaration();
    w.startTag("Types", {{"xmlns", ns::kContentTypes}});
    for (const auto& d : defaults)
        w.emptyTag("Default", {{"Extension", d.extension}, {"ContentType", d.contentType}});
    for (const auto& o : overrides)
        w.emptyTag("Override", {{"PartName", o.partName}, {"ContentType", o.contentType}});
    w.endTag("Types");
    return w.take();
}

std::string RelationshipsXml(const std::vector<Relationship>& relationships)
{
    XmlWriter w;
    w.declaration();
    w.startTag("Relationships", {{"xmlns", ns::kRelationships}});
    for (const auto& r : relationships)
        w.emptyTag("Relationship", {{"Id", r.id}, {"Type", r.type}, {"Target", r.target}});
    w.endTag("Relationships");
    return w.take();
}

std::string CorePropertiesXml(const DocumentProperties& properties)
{
    XmlWriter w;
    w.declaration();
    w.startTag("cp:coreProperties", {{"xmlns:cp", ns::kCoreProperties},
                                     {"xmlns:dc", ns::kDublinCore},
                                     {"xmlns:dcterms", ns::kDublinCoreTerms},
                                     {"xmlns:dcmitype", ns::kDublinCoreTypes},
                                     {"xmlns:xsi", ns::kXmlSchemaInstance}});
    w.dataElement("dc:creator", properties.creator);
    w.dataElement("dcterms:created", properties.created, {{"xsi:type", "dcterms:W3CDTF"}});
    // DocumentProperties holds a single moment, so the modified date equals the created one.
    w.dataElement("dcterms:modified", properties.created, {{"xsi:type", "dcterms:W3CDTF"}});
    w.endTag("cp:coreProperties");
    return w.take();
}

std::string AppPropertiesXml(const DocumentProperties& properties)
{
    XmlWriter w;
    w.declaration();
    w.startTag("Properties", {{"xmlns", ns::kExtendedProperties}, {"xmlns:vt", ns::kDocPropsVTypes}});
    w.dataElement("Application", properties.application);
    if (properties.slides >= 0)
        w.dataElement("Slides", std::to_string(properties.slides));
    // HeadingPairs gives the heading with its number of titles, and TitlesOfParts lists them. The
    // count is taken once because the two have to agree: three sheets under "Worksheets" give a
    // vt:i4 of 3 and a vector of size 3. The first vector's size stays 2, one variant for the
    // heading and one for the count.
    if (!properties.titlesHeading.empty()) {
        const std::string count = std::to_string(properties.titles.size());
        w.startTag("HeadingPairs");
        w.startTag("vt:vector", {{"size", "2"}, {"baseType", "variant"}});
        w.startTag("vt:variant");
        w.dataElement("vt:lpstr", properties.titlesHeading);
        w.endTag("vt:variant");
        w.startTag("vt:variant");
        w.dataElement("vt:i4", count);
        w.endTag("vt:variant");
        w.endTag("vt:vector");
        w.endTag("HeadingPairs");
        w.startTag("TitlesOfParts");
        w.startTag("vt:vector", {{"size", count}, {"baseType", "lpstr"}});
        for (const std::string& title : properties.titles)
            w.dataElement("vt:lpstr", title);
        w.endTag("vt:vector");
        w.endTag("TitlesOfParts");
    }
    w.endTag("Properties");
    return w.take();
}

std::string W3cdtf(std::time_t moment)
{
    // gmtime_r fills the local tm rather than a shared one, so threads can call this at the same
    // time. A four-digit year gives 20 characters and the ending null, which fits the 32 bytes.
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

bool AddParts(ZipWriter& zip, const std::vector<PackagePart>& parts, int level)
{
    for (const PackagePart& part : parts) {
        // Non-empty data wins over text; a part with both empty becomes an empty member.
        const std::string_view bytes = part.data.empty()
                                           ? std::string_view(part.text)
                                           : std::string_view(reinterpret_cast<const char*>(part.data.data()),
                                                              part.data.size());
        if (!zip.Add(part.name, bytes, level))
            return false;
    }
    return true;
}

}  // namespace quorv::package
