/*
 * Builds the complete part list of a one-slide presentation in memory, then deflates it into a zip
 * archive that takes the target's place only once all of it is written. PictureSlideParts does the
 * first half without touching the disk, WritePictureSlidePptx the second. The parts refer to one
 * another by relationship id, so an id passed into a part's XML must also stand in the .rels part
 * that belongs to it, with the intended target.
 */
#include "platform/presentation/pptx_writer.h"

#include "platform/package/ooxml_names.h"
#include "platform/package/package_file.h"
#include "platform/package/zip_writer.h"
#include "platform/presentation/theme_part.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace quorv::pptx {

using package::AppPropertiesXml;
using package::ContentTypeDefault;
using package::ContentTypeOverride;
using package::ContentTypesXml;
using package::CorePropertiesXml;
using package::PackagePart;
using package::RelationshipsXml;
namespace content_type = package::content_type;
namespace rel_type = package::rel_type;

namespace {

// The parts are small: the smallest output costs nothing noticeable.
constexpr int kDeflateLevel = ZipWriter::kSmallest;

// std::string has no implicit conversion from string_view, and the relationship and part lists
// hold strings.
std::string Str(std::string_view s)
{
    return std::string(s);
}

// Adds the full stop itself, so a reason comes without one: Cannot write "a.pptx": the picture is
// empty.
std::string Failure(const std::string& path, const std::string& reason)
{
    return "Cannot write \"" + path + "\": " + reason + ".";
}

}  // namespace

std::vector<PackagePart> PictureSlideParts(const PictureSlide& slide)
{
    package::DocumentProperties properties;
    properties.creator = slide.application;
    properties.application = slide.application;
    // With the current time two runs give different bytes; a caller that needs repeatable output
    // sets created.
    properties.created = slide.created.empty() ? package::W3cdtf(std::time(nullptr)) : slide.created;
    properties.slides = 1;

    std::vector<PackagePart> parts;
    parts.push_back({"_rels/.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kOfficeDocument), "ppt/presentation.xml"},
                                       {"rId2", Str(rel_type::kCoreProperties), "docProps/core.xml"},
                                       {"rId3", Str(rel_type::kExtendedProperties), "docProps/app.xml"}}),
                     {}});
    parts.push_back({"docProps/core.xml", Str(content_type::kCoreProperties), CorePropertiesXml(properties), {}});
    parts.push_back({"docProps/app.xml", Str(content_type::kExtendedProperties), AppPropertiesXml(properties), {}});

    // rId1 and rId2 here must stay the master and the slide in the relationship list that follows.
    parts.push_back({"ppt/presentation.xml", Str(content_type::kPresentation),
                     PresentationXml("rId1", "rId2", slide.slideSize), {}});
    parts.push_back({"ppt/_rels/presentation.xml.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kSlideMaster), "slideMasters/slideMaster1.xml"},
                                       {"rId2", Str(rel_type::kSlide), "slides/slide1.xml"},
                                       {"rId3", Str(rel_type::kPresProps), "presProps.xml"},
                                       {"rId4", Str(rel_type::kViewProps), "viewProps.xml"},
                                       {"rId5", Str(rel_type::kTheme), "theme/theme1.xml"},
                                       {"rId6", Str(rel_type::kTableStyles), "tableStyles.xml"}}),
                     {}});

    // The master names its layout by rId1 and the layout's own relationships point back to the
    // master, so renaming either part means changing both .rels parts.
    parts.push_back({"ppt/slideMasters/slideMaster1.xml", Str(content_type::kSlideMaster), SlideMasterXml("rId1"), {}});
    parts.push_back({"ppt/slideMasters/_rels/slideMaster1.xml.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kSlideLayout), "../slideLayouts/slideLayout1.xml"},
                                       {"rId2", Str(rel_type::kTheme), "../theme/theme1.xml"}}),
                     {}});
    parts.push_back({"ppt/slideLayouts/slideLayout1.xml", Str(content_type::kSlideLayout), BlankSlideLayoutXml(), {}});
    parts.push_back({"ppt/slideLayouts/_rels/slideLayout1.xml.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kSlideMaster), "../slideMasters/slideMaster1.xml"}}),
                     {}});

    PictureShape picture;
    picture.imageRelId = "rId2";
    picture.frame = slide.frame;
    parts.push_back({"ppt/slides/slide1.xml", Str(content_type::kSlide), PictureSlideXml(picture), {}});
    // Targets are resolved from the folder of the source part, not of the .rels part: from
    // ppt/slides, "../media/image1.emf" leads to ppt/media/image1.emf. rId2 has to match
    // picture.imageRelId above; rId1 is taken by the layout.
    parts.push_back({"ppt/slides/_rels/slide1.xml.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kSlideLayout), "../slideLayouts/slideLayout1.xml"},
                                       {"rId2", Str(rel_type::kImage), "../media/image1.emf"}}),
                     {}});
    // The picture's bytes go in the last field and the text stays empty. Its type comes from the
    // "emf" default below.
    parts.push_back({"ppt/media/image1.emf", "", {}, slide.emf});

    parts.push_back({"ppt/theme/theme1.xml", Str(content_type::kTheme), ThemeXml(), {}});
    parts.push_back({"ppt/presProps.xml", Str(content_type::kPresProps), PresPropsXml(), {}});
    parts.push_back({"ppt/viewProps.xml", Str(content_type::kViewProps), ViewPropsXml(), {}});
    parts.push_back({"ppt/tableStyles.xml", Str(content_type::kTableStyles), TableStylesXml(), {}});

    // The content-type map is built from the list so the two cannot disagree.
    std::vector<ContentTypeOverride> overrides;
    for (const auto& part : parts) {
        // Parts with an empty type, the .rels parts and the picture, are left to the defaults by
        // extension. The others get an override whose name needs a leading slash:
        // ppt/slides/slide1.xml becomes /ppt/slides/slide1.xml.
        if (!part.contentType.empty())
            overrides.push_back({"/" + part.name, part.contentType});
    }
    const std::vector<ContentTypeDefault> defaults{{"rels", Str(content_type::kRelationships)},
                                                   {"xml", Str(content_type::kXml)},
                                                   {"emf", Str(content_type::kEmf)}};
    // Inserted only after the loop, so the map does not list itself.
    parts.insert(parts.begin(), {"[Content_Types].xml", "", ContentTypesXml(defaults, overrides), {}});
    return parts;
}

std::optional<std::string> WritePictureSlidePptx(const std::string& path, const PictureSlide& slide)
{
    // Checked before the file is created, so an empty picture leaves nothing on disk to clean up.
    if (slide.emf.empty())
        return Failure(path, "the picture is empty");

    PackageFile file(path, PackageFile::Kind::Replacing);
    if (!file.Create(0666))
        return Failure(path, std::strerror(errno));
    ZipWriter zip(file.fd());
    // Finish runs only if every part went in. The temporary part list lives until the whole
    // condition has been evaluated, so its text stays valid throughout.
    if (!package::AddParts(zip, PictureSlideParts(slide), kDeflateLevel) || !zip.Finish())
        return Failure(path, zip.Error());
    // Has to follow Finish: without the central directory the archive that takes path's place
    // could not be opened.
    if (!file.Commit())
        return Failure(path, std::strerror(errno));
    return std::nullopt;
}

}  // namespace quorv::pptx
