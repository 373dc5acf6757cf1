// The text records the writer lays out in place are the bytes libUEMF's
// constructors make of the same fields: every text record of a recording is
// made again with the library and compared.
#include "metafile_fixtures.h"

#include "platform/metafile/emf_constants.h"
#include "platform/metafile/metafile_recorder.h"
#include "surface/graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <upmf.h>
}

namespace quorv {
namespace {

using namespace quorv::test;
using Bytes = std::vector<std::uint8_t>;

// The fields are copied out with memcpy because a record's bytes need not be aligned for T, so a
// cast pointer would not be a valid read. No length is checked here: the caller must know that
// offset plus sizeof T lies inside the record.
template <class T>
T at(const std::uint8_t* p, std::size_t offset)
{
    T value;
    std::memcpy(&value, p + offset, sizeof value);
    return value;
}

// Takes ownership of a record a libUEMF constructor allocated and frees it. Its length comes from
// the 32-bit size field at offset 4. A null record fails the test but returns empty bytes, so the
// walk goes on to the next record.
Bytes fromHeap(char* record)
{
    EXPECT_TRUE(record);
    if (!record)
        return {};
    const auto* p = reinterpret_cast<const std::uint8_t*>(record);
    Bytes bytes(p, p + at<std::uint32_t>(p, 4));
    std::free(record);
    return bytes;
}

// The EMF+ counterpart of fromHeap: it also takes ownership, but the length is the object's Used
// count, since the buffer behind Data may be allocated larger than what was written.
Bytes fromPseudo(U_PSEUDO_OBJ* po)
{
    EXPECT_TRUE(po);
    if (!po)
        return {};
    Bytes bytes(po->Data, po->Data + po->Used);
    U_PO_free(&po);
    return bytes;
}

// The library's record for an EMF record of ours, made from its fields;
// nothing for a kind this test leaves alone.
std::optional<Bytes> libraryEmf(const std::uint8_t* r)
{
    // Type and size fill the first 8 bytes, so each kind's own fields start at offset 8.
    switch (at<std::uint32_t>(r, 0)) {
    case emf::EmrSaveDc:
        return fromHeap(U_EMRSAVEDC_set());
    case emf::EmrRestoreDc:
        return fromHeap(U_EMRRESTOREDC_set(at<std::int32_t>(r, 8)));
    case emf::EmrIntersectClipRect:
        return fromHeap(U_EMRINTERSECTCLIPRECT_set(at<U_RECTL>(r, 8)));
    case emf::EmrSelectObject:
        return fromHeap(U_EMRSELECTOBJECT_set(at<std::uint32_t>(r, 8)));
    case emf::EmrDeleteObject:
        return fromHeap(U_EMRDELETEOBJECT_set(at<std::uint32_t>(r, 8)));
    case emf::EmrSetBkMode:
        return fromHeap(U_EMRSETBKMODE_set(at<std::uint32_t>(r, 8)));
    case emf::EmrSetTextColor:
        return fromHeap(U_EMRSETTEXTCOLOR_set(at<U_COLORREF>(r, 8)));
    case emf::EmrSetTextAlign:
        return fromHeap(U_EMRSETTEXTALIGN_set(at<std::uint32_t>(r, 8)));
    case emf::EmrExtCreateFontIndirectW: {
        // The font handle is at offset 8 and the LOGFONT follows it at 12. The constructor takes
        // either this plain form or an extended one, hence the null last argument.
        const U_LOGFONT lf = at<U_LOGFONT>(r, 12);
        return fromHeap(U_EMREXTCREATEFONTINDIRECTW_set(at<std::uint32_t>(r, 8), reinterpret_cast<const char*>(&lf),
                                                        nullptr));
    }
    case emf::EmrExtTextOutW: {
        // Offsets 48 and 72 hold the positions of the string and of the advances, both counted
        // from the start of the record. Characters are UTF-16 units of 2 bytes, with one 32-bit
        // advance for each.
        const auto chars = at<std::uint32_t>(r, 44);
        std::u16string text(chars, u'\0');
        std::memcpy(text.data(), r + at<std::uint32_t>(r, 48), chars * 2);
        std::vector<std::uint32_t> dx(chars);
        std::memcpy(dx.data(), r + at<std::uint32_t>(r, 72), chars * 4);
        // This block is an input that the record constructor copies from, so it stays ours and is
        // freed separately after the record is made.
        char* emrtext = emrtext_set(at<U_POINTL>(r, 36), chars, 2, text.data(), at<std::uint32_t>(r, 52),
                                    at<U_RECTL>(r, 56), dx.data());
        EXPECT_TRUE(emrtext);
        Bytes made = fromHeap(U_EMREXTTEXTOUTW_set(at<U_RECTL>(r, 8), at<std::uint32_t>(r, 24), at<float>(r, 28),
                                                   at<float>(r, 32), reinterpret_cast<PU_EMRTEXT>(emrtext)));
        std::free(emrtext);
        return made;
    }
    default:
        return std::nullopt;
    }
}

std::optional<Bytes> libraryPlus(const std::uint8_t* r)
{
    // An EMF+ record opens with a 16-bit type, 16-bit flags and two 32-bit sizes, so its payload
    // starts at offset 12.
    const auto flags = at<std::uint16_t>(r, 2);
    switch (at<std::uint16_t>(r, 0)) {
    case emf::PlusResetClip:
        return fromPseudo(U_PMR_RESETCLIP_set());
    case emf::PlusSetClipRect: {
        U_PMF_RECTF rect = at<U_PMF_RECTF>(r, 12);
        U_PSEUDO_OBJ* box = U_PMF_RECTF_set(&rect);
        // Bits 8 to 11 of the flags carry the combine mode: flags of 0x0100 give mode 1.
        Bytes made = fromPseudo(U_PMR_SETCLIPRECT_set((flags >> 8) & 0xF, box));
        U_PO_free(&box);
        return made;
    }
    case emf::PlusDrawString: {
        // With the top flag bit set, the 32 bits at offset 12 are the colour itself; without it
        // they would be a brush object's index, and the rebuilding below would not apply.
        EXPECT_TRUE(flags & 0x8000) << "a colour, not a brush object";
        const auto argb = at<std::uint32_t>(r, 12);
        const auto length = at<std::uint32_t>(r, 20);
        U_PMF_RECTF rect = at<U_PMF_RECTF>(r, 24);
        std::u16string text(length, u'\0');
        // The string starts at 40: 12 bytes of header, 12 for colour, format and length, and 16
        // for the rectangle.
        std::memcpy(text.data(), r + 40, length * 2);
        // The constructor wants alpha, red, green and blue apart: 0x80123456 becomes 0x80, 0x12,
        // 0x34, 0x56.
        U_PSEUDO_OBJ* color = U_PMF_ARGB_set(std::uint8_t(argb >> 24), std::uint8_t(argb >> 16), std::uint8_t(argb >> 8),
                                             std::uint8_t(argb));
        U_PSEUDO_OBJ* box = U_PMF_RECTF_set(&rect);
        Bytes made = fromPseudo(U_PMR_DRAWSTRING_set(flags & 0xFF, color, at<std::uint32_t>(r, 16), length, box,
                                                     reinterpret_cast<const std::uint16_t*>(text.data())));
        U_PO_free(&color);
        U_PO_free(&box);
        return made;
    }
    default:
        return std::nullopt;
    }
}

TEST(RecordBytes, TextRecordsAreTheLibrarysOwn)
{
    const StringFormat near{0, StringAlignment::Near, StringAlignment::Near};
    // The texts vary what can upset the layout in place: "Odd" has three 2-byte units and so needs
    // padding to a multiple of four, the emoji takes two UTF-16 units, one text has a blank line,
    // and one box starts at fractional coordinates.
    const std::vector<op::Text> texts = {
        {u"Centred", kLabelFont, RectF{100, 50, 200, 80}, kCentred, 0xFF000000},
        {u"Odd", Font{"Arial", 13, FontStyleRegular}, RectF{0.5f, 0.25f, 40, 30}, near, 0x80123456},
        {u"APPLE BANANA CHERRY DATE ELDERBERRY FIG", kLabelFont, RectF{100, 50, 150, 200}, kCentred, 0xFF202080},
        {u"A\n\nB", kLabelFont, RectF{0, 0, 100, 120}, kCentred, 0xFF000000},
        {u"unclipped \u00e9t\u00e9 \U0001F600 fi", kLabelFont, RectF{300, 300, 0, 0}, kCentred, 0xFF00FF00},
        {u"\u0645\u0631\u062d\u0628\u0627 \u0431\u0443\u043a\u0432\u044b", kLabelFont, RectF{10, 10, 90, 0}, near,
         0xFFFF0000},
    };
    MetafileRecorder recorder;
    Graphics graphics(recorder);
    for (const op::Text& t : texts)
        graphics.drawString(t.text, t.font, t.box, t.format, t.color);
    const Metafile recording = recorder.finish();
    const auto bytes = recording.bytes();
    ASSERT_FALSE(bytes.empty());

    std::map<std::uint32_t, int> emfSeen, plusSeen;
    for (std::size_t off = 0; off + 8 <= bytes.size();) {
        const std::uint8_t* r = bytes.data() + off;
        const auto type = at<std::uint32_t>(r, 0), size = at<std::uint32_t>(r, 4);
        // A size below 8 could stall the loop, and one past the end would make the copy below read
        // outside the file.
        ASSERT_GE(size, 8u);
        ASSERT_LE(off + size, bytes.size());
        if (const std::optional<Bytes> made = libraryEmf(r)) {
            EXPECT_EQ(Bytes(r, r + size), *made) << "EMF record " << type << " at " << off;
            ++emfSeen[type];
        }
        if (type == emf::EmrComment && size >= 16 && at<std::uint32_t>(r, 12) == emf::kEmfPlusSignature) {
            // The data length at offset 8 counts from offset 12, signature included. For a comment
            // at 0 with length 32, the EMF+ records run from 16 to 44.
            const std::size_t end = off + 12 + at<std::uint32_t>(r, 8);
            for (std::size_t p = off + 16; p + 12 <= end;) {
                const std::uint8_t* pr = bytes.data() + p;
                const auto plusSize = at<std::uint32_t>(pr, 4);
                ASSERT_GE(plusSize, 12u);
                if (const std::optional<Bytes> made = libraryPlus(pr)) {
                    EXPECT_EQ(Bytes(pr, pr + plusSize), *made) << "EMF+ record " << at<std::uint16_t>(pr, 0);
                    ++plusSeen[at<std::uint16_t>(pr, 0)];
                }
                p += plusSize;
            }
        }
        off += size;
    }
    // Every kind was there to compare: 6 texts, 4 of them clipped, 11 lines.
    for (const std::uint32_t type : {emf::EmrSaveDc, emf::EmrRestoreDc, emf::EmrExtCreateFontIndirectW,
                                     emf::EmrSetBkMode, emf::EmrSetTextColor, emf::EmrSetTextAlign, emf::EmrDeleteObject})
        EXPECT_EQ(emfSeen[type], 6) << type;
    // The other two texts have a box of height 0 and are not clipped. A kind that never occurred
    // reads as 0 from the map, so it fails here instead of passing unnoticed.
    EXPECT_EQ(emfSeen[emf::EmrIntersectClipRect], 4);
    EXPECT_EQ(plusSeen[emf::PlusSetClipRect], 4);
    EXPECT_EQ(plusSeen[emf::PlusResetClip], 4);
    EXPECT_GE(emfSeen[emf::EmrExtTextOutW], 8);
    // Each line of text is written once for either kind of reader, so the two counts must agree.
    EXPECT_EQ(plusSeen[emf::PlusDrawString], emfSeen[emf::EmrExtTextOutW]);
}

}  // namespace
}  // namespace quorv
