/*
 * Turns plain structs into the XML text of a package's bookkeeping parts. Each function runs the
 * same course: a fresh XmlWriter takes the declaration, a root that declares its namespaces, the
 * children and the matching end tag, then take() hands over the text. No state passes between the
 * functions and none checks its input, so the caller must keep ids, part names and targets
 * consistent.
 */
#include "platform/presentation/package_parts.h"

#include "platform/presentation/ooxml_names.h"
#include "platform/presentation/xml_writer.h"

namespace quorv::pptx {

// A package reader looks for an Override with the part's name first and falls back on the Default
// for its extension.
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
    w.dataElement("dc:creator", properties.application);
    // The xsi:type value is itself a prefixed name, so the root has to declare dcterms as well as
    // xsi. Both dates come from the one timestamp the struct carries.
    w.dataElement("dcterms:created", properties.created, {{"xsi:type", "dcterms:W3CDTF"}});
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
    w.dataElement("Slides", std::to_string(properties.slides));
    w.endTag("Properties");
    return w.take();
}

}  // namespace quorv::pptx
