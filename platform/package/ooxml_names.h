// Namespaces, content types and relationship types of the Office Open XML
// parts that our writers produce, the presentation and the listing workbook;
// shared by the part functions, the packagers and the tests that read a
// package back.
#pragma once

#include <string_view>

namespace quorv::package {

namespace ns {
// Readers compare namespace names character by character and do not fetch them as addresses. A
// changed letter, a trailing slash or https in place of http makes a different namespace, and the
// part is no longer recognised.
inline constexpr std::string_view kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
// For the elements inside .rels parts. The r:id attributes that point at those entries belong to
// kOfficeRels instead.
inline constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
// For r:id and r:embed attributes in the parts themselves. Their values must match an Id in the
// .rels part of the same source part.
inline constexpr std::string_view kOfficeRels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kPresentationMain = "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr std::string_view kCoreProperties = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view kExtendedProperties = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
// Holds the vector and variant elements that the extended properties use for their lists.
inline constexpr std::string_view kDocPropsVTypes = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
// The created and modified dates belong here, not in kDublinCore, and each needs an xsi:type
// attribute, for which kXmlSchemaInstance has to be declared.
inline constexpr std::string_view kDublinCoreTerms = "http://purl.org/dc/terms/";
inline constexpr std::string_view kDublinCoreTypes = "http://purl.org/dc/dcmitype/";
inline constexpr std::string_view kXmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
// Shared by the workbook, worksheet and styles parts, which differ in content type but not in
// namespace.
inline constexpr std::string_view kSpreadsheetMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
}  // namespace ns

namespace content_type {
// Shares its name with the constant in ns but is a media type, so the enclosing namespace must be
// written out where both are in reach.
inline constexpr std::string_view kRelationships = "application/vnd.openxmlformats-package.relationships+xml";
// Generic XML, which suits a default for the xml extension; parts with a type of their own then
// need an override by part name.
inline constexpr std::string_view kXml = "application/xml";
inline constexpr std::string_view kEmf = "image/x-emf";
// The "main" in the type marks the part that readers open as the presentation; templates and
// macro-enabled files use other types here.
inline constexpr std::string_view kPresentation = "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
inline constexpr std::string_view kSlideMaster = "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml";
inline constexpr std::string_view kSlideLayout = "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml";
inline constexpr std::string_view kSlide = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
// Not under presentationml, because themes are common to the Office formats.
inline constexpr std::string_view kTheme = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr std::string_view kPresProps = "application/vnd.openxmlformats-officedocument.presentationml.presProps+xml";
inline constexpr std::string_view kViewProps = "application/vnd.openxmlformats-officedocument.presentationml.viewProps+xml";
inline constexpr std::string_view kTableStyles = "application/vnd.openxmlformats-officedocument.presentationml.tableStyles+xml";
inline constexpr std::string_view kCoreProperties = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view kExtendedProperties = "application/vnd.openxmlformats-officedocument.extended-properties+xml";
// Despite "sheet" in the name, this is the type of the workbook part; the single sheets use
// kWorksheet.
inline constexpr std::string_view kWorkbook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr std::string_view kWorksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr std::string_view kStyles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
}  // namespace content_type

namespace rel_type {
// Leads from the package's root .rels to the main part, and is the same for a presentation and a
// workbook. The content type of the target tells them apart.
inline constexpr std::string_view kOfficeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// The one type in this group under package/2006 instead of officeDocument/2006, so it cannot be
// built from the prefix of the others.
inline constexpr std::string_view kCoreProperties = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view kExtendedProperties = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr std::string_view kSlideMaster = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
// Used from both sides: a slide names its one layout with it, and a master lists its layouts.
inline constexpr std::string_view kSlideLayout = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
inline constexpr std::string_view kSlide = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
inline constexpr std::string_view kTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::string_view kPresProps = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/presProps";
inline constexpr std::string_view kViewProps = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/viewProps";
inline constexpr std::string_view kTableStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/tableStyles";
// The target's format is not stated here; for an EMF picture it comes from content_type::kEmf.
inline constexpr std::string_view kImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// Goes from the workbook to each sheet, whose entry in the workbook names the relationship by
// r:id.
inline constexpr std::string_view kWorksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
}  // namespace rel_type

}  // namespace quorv::package
