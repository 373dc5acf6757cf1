// The package-level parts of an Office Open XML file: the content-type map,
// relationship parts and the two document-property parts. Used by the
// presentation packager; each function returns the part's complete text.
#pragma once

#include <string>
#include <vector>

namespace quorv::pptx {

struct ContentTypeDefault {
    std::string extension;  // without the dot, e.g. "emf"
    std::string contentType;
};

struct ContentTypeOverride {
    std::string partName;  // absolute, e.g. "/ppt/presentation.xml"
    std::string contentType;
};

struct Relationship {
    std::string id;      // "rId1", unique within one relationship part
    std::string type;    // one of rel_type::*
    std::string target;  // relative to the source part's folder
};

struct DocumentProperties {
    std::string application;  // the producing program's name
    std::string created;      // W3CDTF in UTC, e.g. "2026-12-15T03:30:00Z"
    int slides = 0;
};

std::string ContentTypesXml(const std::vector<ContentTypeDefault>& defaults,
                            const std::vector<ContentTypeOverride>& overrides);
std::string RelationshipsXml(const std::vector<Relationship>& relationships);
std::string CorePropertiesXml(const DocumentProperties& properties);
std::string AppPropertiesXml(const DocumentProperties& properties);

}  // namespace quorv::pptx
