#include "platform/presentation/pptx_writer.h"

#include "platform/presentation/ooxml_names.h"
#include "platform/presentation/package_parts.h"
#include "platform/presentation/theme_part.h"

#include <QDateTime>

#include <zip.h>

namespace quorv::pptx {

namespace {

std::string Str(std::string_view s)
{
    return std::string(s);
}

std::string NowW3cdtf()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

std::string ZipErrorText(zip_error_t* error)
{
    return zip_error_strerror(error);
}

std::string Failure(const std::string& path, const std::string& reason)
{
    return "Cannot write \"" + path + "\": " + reason + ".";
}

}  // namespace

std::vector<PackagePart> PictureSlideParts(const PictureSlide& slide)
{
    const DocumentProperties properties{slide.application,
                                        slide.created.empty() ? NowW3cdtf() : slide.created, 1};

    std::vector<PackagePart> parts;
    parts.push_back({"_rels/.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kOfficeDocument), "ppt/presentation.xml"},
                                       {"rId2", Str(rel_type::kCoreProperties), "docProps/core.xml"},
                                       {"rId3", Str(rel_type::kExtendedProperties), "docProps/app.xml"}}),
                     {}});
    parts.push_back({"docProps/core.xml", Str(content_type::kCoreProperties), CorePropertiesXml(properties), {}});
    parts.push_back({"docProps/app.xml", Str(content_type::kExtendedProperties), AppPropertiesXml(properties), {}});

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
    parts.push_back({"ppt/slides/_rels/slide1.xml.rels", "",
                     RelationshipsXml({{"rId1", Str(rel_type::kSlideLayout), "../slideLayouts/slideLayout1.xml"},
                                       {"rId2", Str(rel_type::kImage), "../media/image1.emf"}}),
                     {}});
    parts.push_back({"ppt/media/image1.emf", "", {}, slide.emf});

    parts.push_back({"ppt/theme/theme1.xml", Str(content_type::kTheme), ThemeXml(), {}});
    parts.push_back({"ppt/presProps.xml", Str(content_type::kPresProps), PresPropsXml(), {}});
    parts.push_back({"ppt/viewProps.xml", Str(content_type::kViewProps), ViewPropsXml(), {}});
    parts.push_back({"ppt/tableStyles.xml", Str(content_type::kTableStyles), TableStylesXml(), {}});

    // The content-type map is built from the list so the two cannot disagree.
    std::vector<ContentTypeOverride> overrides;
    for (const auto& part : parts) {
        if (!part.contentType.empty())
            overrides.push_back({"/" + part.name, part.contentType});
    }
    const std::vector<ContentTypeDefault> defaults{{"rels", Str(content_type::kRelationships)},
                                                   {"xml", Str(content_type::kXml)},
                                                   {"emf", Str(content_type::kEmf)}};
    parts.insert(parts.begin(), {"[Content_Types].xml", "", ContentTypesXml(defaults, overrides), {}});
    return parts;
}

std::optional<std::string> WritePictureSlidePptx(const std::string& path, const PictureSlide& slide)
{
    if (slide.emf.empty())
        return Failure(path, "the picture is empty");

    // libzip reads the buffers only when the archive is closed.
    const std::vector<PackagePart> parts = PictureSlideParts(slide);

    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string reason = ZipErrorText(&error);
        zip_error_fini(&error);
        return Failure(path, reason);
    }

    for (const auto& part : parts) {
        const void* bytes = part.data.empty() ? static_cast<const void*>(part.text.data()) : part.data.data();
        const zip_uint64_t size = part.data.empty() ? part.text.size() : part.data.size();
        zip_source_t* source = zip_source_buffer(archive, bytes, size, 0);
        if (!source || zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            std::string reason = ZipErrorText(zip_get_error(archive));
            zip_discard(archive);
            return Failure(path, reason);
        }
    }

    if (zip_close(archive) != 0) {
        std::string reason = ZipErrorText(zip_get_error(archive));
        zip_discard(archive);
        return Failure(path, reason);
    }
    return std::nullopt;
}

}  // namespace quorv::pptx
