// The package-level parts of an Office Open XML file: the content-type map,
// relationship parts and the two document-property parts, each function
// returning the part's complete text; and a list of parts added to a zip
// archive. Used by the presentation packager and the listing workbook.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace quorv {
class ZipWriter;
}

namespace quorv::package {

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
    std::string creator;      // the core part's dc:creator; may be empty
    std::string application;  // the producing program's name, as the app part gives it
    std::string created;      // W3CDTF in UTC, e.g. "2026-12-15T03:30:00Z"
    int slides = -1;          // a presentation's slide count; none when negative
    // The document's parts by title under one heading, e.g. "Worksheets" and
    // the sheet names; none when the heading is empty.
    std::string titlesHeading;
    std::vector<std::string> titles;
};

std::string ContentTypesXml(const std::vector<ContentTypeDefault>& defaults,
                            const std::vector<ContentTypeOverride>& overrides);
std::string RelationshipsXml(const std::vector<Relationship>& relationships);
std::string CorePropertiesXml(const DocumentProperties& properties);
std::string AppPropertiesXml(const DocumentProperties& properties);

// A moment as W3CDTF in UTC, to the second: "2026-12-15T03:30:00Z".
std::string W3cdtf(std::time_t moment);

struct PackagePart {
    std::string name;                    // without the leading '/'
    std::string contentType;             // empty when a Default entry covers it
    std::string text;                    // the part's XML ...
    std::span<const std::uint8_t> data;  // ... or, for a binary part, its bytes
};

// Adds each part as a member deflated at `level` (ZipWriter::Add); false
// with zip.Error() set once one fails.
bool AddParts(ZipWriter& zip, const std::vector<PackagePart>& parts, int level);

}  // namespace quorv::package
