// Numbers shared by the metafile writer and reader: record types, EMF+ ids,
// the fixed 96-DPI reference device and the pixel <-> 0.01 mm conversion.
// Used by render/metafile_recorder and the reader/player in this folder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorv::emf {

// Plain EMF record types.
enum RecordType : std::uint32_t {
    EmrHeader = 1,
    EmrPolyBezier = 2,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrEof = 14,
    EmrSetBkMode = 18,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrMoveToEx = 27,
    EmrIntersectClipRect = 30,
    EmrSaveDc = 33,
    EmrRestoreDc = 34,
    EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrArc = 45,
    EmrLineTo = 54,
    EmrComment = 70,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrExtCreatePen = 95,
};

enum WorldTransformMode : std::uint32_t { MwtIdentity = 1, MwtLeftMultiply = 2, MwtRightMultiply = 3, MwtSet = 4 };

inline constexpr std::uint32_t kStockObject = 0x80000000u;
inline constexpr std::uint32_t kNullBrush = 0x80000005u;
inline constexpr std::uint32_t kNullPen = 0x80000008u;
inline constexpr std::uint32_t kPsNull = 5;
inline constexpr std::uint32_t kBsNull = 1;
inline constexpr std::uint32_t kTaCenter = 6;
inline constexpr std::uint32_t kTaRight = 2;
inline constexpr std::uint32_t kTaBottom = 8;
inline constexpr std::uint32_t kTaBaseline = 24;
inline constexpr std::uint32_t kEtoClipped = 4;
inline constexpr std::size_t kFaceNameLength = 32;  // UTF-16 units in LOGFONTW

inline constexpr std::uint32_t kHeaderSignature = 0x464D4520u;  // " EMF"
inline constexpr std::uint32_t kEmfPlusSignature = 0x2B464D45u;  // "EMF+" as it lies in a comment
inline constexpr std::uint32_t kHeaderMinSize = 88;

// EMF+ record types (without the 0x4000 marker bit they carry in files).
enum PlusRecordType : std::uint16_t {
    PlusHeader = 0x4001,
    PlusEndOfFile = 0x4002,
    PlusGetDc = 0x4004,
    PlusObject = 0x4008,
    PlusFillRects = 0x400A,
    PlusFillPolygon = 0x400C,
    PlusDrawLines = 0x400D,
    PlusFillEllipse = 0x400E,
    PlusDrawEllipse = 0x400F,
    PlusDrawArc = 0x4012,
    PlusDrawBeziers = 0x4019,
    PlusDrawString = 0x401C,
    PlusSetAntiAliasMode = 0x401E,
    PlusResetClip = 0x4031,
    PlusSetClipRect = 0x4032,
};

enum PlusObjectType : std::uint32_t { PlusObjBrush = 1, PlusObjPen = 2, PlusObjFont = 6, PlusObjStringFormat = 7 };

inline constexpr std::uint16_t kPlusFlagCompressed = 0x4000;  // int16 coordinates
inline constexpr std::uint16_t kPlusFlagSolidColor = 0x8000;  // brush field is an ARGB colour
inline constexpr std::uint16_t kPlusFlagClosed = 0x2000;
inline constexpr std::uint16_t kPlusFlagRelative = 0x0800;
inline constexpr std::uint32_t kPlusGraphicsVersion = 0xDBC01002u;

// Fixed object ids: every operation redefines the objects it uses, so a
// handful of slots suffice.
inline constexpr std::uint32_t kPlusPenId = 0;
inline constexpr std::uint32_t kPlusFontId = 1;
inline constexpr std::uint32_t kPlusFormatId = 2;

// The reference device: 96 DPI, with a size whose pixel <-> millimetre
// ratio is exact, because readers scale by szlMillimeters / szlDevice.
inline constexpr int kDeviceWidthPx = 1920;
inline constexpr int kDeviceHeightPx = 1440;
inline constexpr int kDeviceWidthMm = 508;
inline constexpr int kDeviceHeightMm = 381;
inline constexpr int kDpi = 96;

// Pixel coordinate of the reference device -> 0.01 mm, rounded to nearest.
constexpr std::int32_t pxToHimetric(std::int32_t px)
{
    const std::int64_t scaled = static_cast<std::int64_t>(px) * 2540;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + kDpi / 2) / kDpi : -((-scaled + kDpi / 2) / kDpi));
}

}  // namespace quorv::emf
