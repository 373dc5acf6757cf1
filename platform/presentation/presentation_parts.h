// The PresentationML parts of a one-slide presentation: presentation.xml, the
// slide master, its blank layout, the slide with its picture, and the three
// small property parts PowerPoint expects beside them. Used by the packager;
// each function returns the part's complete text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorv::pptx {

// English Metric Units: 12700 per point, 914400 per inch.
inline constexpr std::int64_t kEmuPerPoint = 12700;

struct EmuSize {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
};

struct EmuRect {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
};

// A 4:3 on-screen slide, 720 x 540 pt.
inline constexpr EmuSize kSlide4x3{720 * kEmuPerPoint, 540 * kEmuPerPoint};

struct PictureShape {
    int id = 2;                  // unique within the slide; 1 is the shape tree
    std::string name = "Picture 1";
    std::string imageRelId;      // the slide's relationship to the image part
    EmuRect frame;
};

// Master ids start at 2^31 and layout ids follow them; slide ids start at 256.
inline constexpr std::uint32_t kFirstMasterId = 2147483648u;
inline constexpr std::uint32_t kFirstSlideId = 256;

std::string PresentationXml(std::string_view masterRelId, std::string_view slideRelId, EmuSize slideSize);
std::string SlideMasterXml(std::string_view layoutRelId);
std::string BlankSlideLayoutXml();
std::string PictureSlideXml(const PictureShape& picture);
std::string PresPropsXml();
std::string ViewPropsXml();
std::string TableStylesXml();

}  // namespace quorv::pptx
