#include "platform/workbook/xls_reader.h"

#include "platform/workbook/number_formats.h"
#include "platform/workbook/quiet_container_log.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/text_decoding.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorv {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Record types of the workbook stream.
enum : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
    // The BOF records of BIFF2, BIFF3 and BIFF4, which have no compound file.
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
    // Cell records that hold no value and so never widen the block.
    kBlank = 0x0201,
    kMulBlank = 0x00BE,
};

// The BOF version of BIFF8; BIFF5 and BIFF7 say 0x0500.
constexpr std::uint16_t kBiff8 = 0x0600;

std::uint16_t U16(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(Bytes bytes, std::size_t at)
{
    return std::uint32_t{U16(bytes, at)} | std::uint32_t{U16(bytes, at + 2)} << 16;
}

double F64(Bytes bytes, std::size_t at)
{
    return std::bit_cast<double>(std::uint64_t{U32(bytes, at)} | std::uint64_t{U32(bytes, at + 4)} << 32);
}

// An RK number: the upper 30 bits of a double or a 30-bit integer, either
// perhaps a hundredfold.
double RkValue(std::uint32_t rk)
{
    const double value = (rk & 0x02) ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                                     : std::bit_cast<double>(std::uint64_t{rk & 0xFFFFFFFCu} << 32);
    return (rk & 0x01) ? value / 100 : value;
}

[[noreturn]] void Damaged(const std::string& what)
{
    throw WorkbookError("the .xls workbook is damaged: " + what);
}

[[noreturn]] void OldFormat()
{
    throw WorkbookError(
        "the .xls workbook is in a format from before Excel 97, which cannot be read; save it as .xlsx");
}

struct Record {
    std::uint16_t type = 0;
    std::size_t offset = 0;  // of its header in the stream
    Bytes body;
};

std::string At(const Record& record)
{
    return "at byte " + std::to_string(record.offset);
}

void Need(const Record& record, std::size_t size, const char* name)
{
    if (record.body.size() < size)
        Damaged(std::string("the ") + name + " record " + At(record) + " is cut short");
}

// The records of a workbook stream, each checked against the bytes present.
class RecordStream {
public:
    explicit RecordStream(Bytes stream) : stream_(stream) {}

    bool AtEnd() const { return pos_ >= stream_.size(); }
    void Seek(std::size_t offset) { pos_ = std::min(offset, stream_.size()); }

    Record Next()
    {
        if (stream_.size() - pos_ < 4)
            Damaged("a record is cut short at byte " + std::to_string(pos_));
        Record record{U16(stream_, pos_), pos_, {}};
        const std::size_t size = U16(stream_, pos_ + 2);
        if (static_cast<std::int64_t>(size) > limits::kMaxXlsRecordBytes)
            Damaged("the record " + At(record) + " is longer than the format allows (" + std::to_string(size) +
                    " bytes)");
        if (stream_.size() - pos_ - 4 < size)
            Damaged("the record " + At(record) + " is cut short");
        record.body = stream_.subspan(pos_ + 4, size);
        pos_ += 4 + size;
        return record;
    }

    // The body of `first` and those of the CONTINUE records right after it.
    std::vector<Bytes> WithContinues(const Record& first)
    {
        std::vector<Bytes> parts{first.body};
        while (stream_.size() - pos_ >= 2 && U16(stream_, pos_) == kContinue) {
            if (static_cast<std::int64_t>(parts.size()) > limits::kMaxXlsContinueRecords)
                Damaged("the record " + At(first) + " continues in more than " +
                        std::to_string(limits::kMaxXlsContinueRecords) + " records");
            parts.push_back(Next().body);
        }
        return parts;
    }

private:
    Bytes stream_;
    std::size_t pos_ = 0;
};

// A record body and its CONTINUE records read as one run of bytes. The
// characters of a string split between records go on in the next record
// after an option byte of their own (8-bit or UTF-16, either way round);
// every other field simply runs on.
class ContinuedReader {
public:
    ContinuedReader(std::vector<Bytes> parts, std::string what) : parts_(std::move(parts)), what_(std::move(what)) {}

    bool AtEnd() const
    {
        for (std::size_t p = part_; p < parts_.size(); ++p)
            if (parts_[p].size() > (p == part_ ? at_ : 0))
                return false;
        return true;
    }

    std::uint8_t Byte()
    {
        while (at_ == parts_[part_].size())
            NextPart();
        return parts_[part_][at_++];
    }
    std::uint16_t Word()
    {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }
    std::uint32_t DWord()
    {
        const std::uint32_t low = Word();
        return low | std::uint32_t{Word()} << 16;
    }

    void Skip(std::uint64_t count)
    {
        while (count > 0) {
            if (at_ == parts_[part_].size())
                NextPart();
            const std::size_t left = parts_[part_].size() - at_;
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count, left));
            at_ += take;
            count -= take;
        }
    }

    void Characters(std::u16string& out, std::size_t count, bool wide, CodePageDecoder& decoder)
    {
        while (count > 0) {
            const Bytes part = parts_[part_];
            if (at_ == part.size()) {
                NextPart();
                wide = (Byte() & 0x01) != 0;
                continue;
            }
            const std::size_t width = wide ? 2 : 1;
            const std::size_t take = std::min(count, (part.size() - at_) / width);
            if (take == 0)
                Damaged(what_ + " splits a character between two records");
            if (wide) {
                for (std::size_t i = 0; i < take; ++i)
                    out.push_back(static_cast<char16_t>(U16(part, at_ + 2 * i)));
            } else {
                decoder.Append(out, part.subspan(at_, take));
            }
            at_ += take * width;
            count -= take;
        }
    }

private:
    void NextPart()
    {
        if (part_ + 1 >= parts_.size())
            Damaged(what_ + " is cut short");
        ++part_;
        at_ = 0;
    }

    std::vector<Bytes> parts_;
    std::string what_;
    std::size_t part_ = 0;
    std::size_t at_ = 0;
};

// A string with its 16-bit length and option byte: the form of shared
// strings, inline cell texts and formula results. Formatting runs and
// phonetic data are passed over.
std::string ReadString(ContinuedReader& in, std::u16string& units, CodePageDecoder& decoder)
{
    const std::uint16_t count = in.Word();
    const std::uint8_t options = in.Byte();
    const std::uint16_t runs = (options & 0x08) ? in.Word() : 0;
    const std::uint32_t phonetic = (options & 0x04) ? in.DWord() : 0;
    units.clear();
    in.Characters(units, count, (options & 0x01) != 0, decoder);
    in.Skip(std::uint64_t{runs} * 4 + phonetic);
    std::string text;
    AppendUtf16AsUtf8(text, units);
    return text;
}

// The shared strings, kept once by the builder (texts from its TextCount()
// on); returns how many.
std::uint32_t ReadSharedStrings(std::vector<Bytes> parts, CodePageDecoder& decoder, SheetBuilder& sheet)
{
    ContinuedReader in(std::move(parts), "the shared-string table");
    in.DWord();  // references to the strings in the whole workbook
    const std::uint32_t unique = in.DWord();
    // The count is not trusted: the table ends where its records do.
    std::uint32_t count = 0;
    std::int64_t bytes = 0;
    std::u16string units;
    while (count < unique && !in.AtEnd()) {
        if (count >= limits::kMaxSharedStrings)
            throw WorkbookError("the workbook holds too many shared strings (more than " +
                                std::to_string(limits::kMaxSharedStrings) + ")");
        const std::string text = ReadString(in, units, decoder);
        sheet.KeepText(text);
        ++count;
        bytes += static_cast<std::int64_t>(text.size());
        if (bytes > limits::kMaxTextBytes)
            throw WorkbookError("the workbook's shared strings hold too much text");
    }
    return count;
}

struct Globals {
    CodePageDecoder decoder;
    std::optional<std::uint32_t> firstSheet;  // offset of its BOF in the stream
    // The shared strings are the builder's texts first .. first + count - 1
    // (a second table replaces the first).
    std::uint32_t sharedFirst = 0;
    std::uint32_t sharedCount = 0;
    // What each cell format (XF, numbered in the order of their records)
    // makes of a number, from the format codes the FORMAT records give and
    // the built-in ones.
    std::unordered_map<std::uint16_t, FormatKind> formatCodes;
    std::vector<std::uint16_t> xfFormats;
    std::vector<FormatKind> xfKinds;
    DateSystem dates = DateSystem::From1900;

    FormatKind KindOf(std::uint16_t xf) const { return xf < xfKinds.size() ? xfKinds[xf] : FormatKind::Number; }
};

// A FORMAT record's code; nullopt when it cannot be read, which costs its
// numbers no more than their form.
std::optional<std::string> FormatCode(const Record& record, CodePageDecoder& decoder)
{
    if (record.body.size() < 5)
        return std::nullopt;
    try {
        ContinuedReader in({record.body.subspan(2)}, "a number format");
        std::u16string units;
        return ReadString(in, units, decoder);
    } catch (const WorkbookError&) {
        return std::nullopt;
    }
}

// The workbook's own records, up to their EOF.
void ReadGlobals(RecordStream& records, Globals& globals, SheetBuilder& sheet)
{
    for (;;) {
        if (records.AtEnd())
            Damaged("its workbook records end without an EOF record");
        const Record record = records.Next();
        switch (record.type) {
        case kFilePass:
            throw WorkbookError("the workbook is encrypted");
        case kCodePage:
            Need(record, 2, "CODEPAGE");
            globals.decoder = CodePageDecoder(U16(record.body, 0));
            break;
        case kBoundSheet:
            // The sheets are listed in workbook order.
            Need(record, 4, "BOUNDSHEET");
            if (!globals.firstSheet)
                globals.firstSheet = U32(record.body, 0);
            break;
        case kSst:
            globals.sharedFirst = sheet.TextCount();
            globals.sharedCount = ReadSharedStrings(records.WithContinues(record), globals.decoder, sheet);
            break;
        case kFormat:
            if (const std::optional<std::string> code = FormatCode(record, globals.decoder))
                globals.formatCodes[U16(record.body, 0)] = KindOfFormatCode(*code);
            break;
        case kXf:
            // Cells name their format in 16 bits: later ones are never used.
            Need(record, 4, "XF");
            if (globals.xfFormats.size() <= 0xFFFF)
                globals.xfFormats.push_back(U16(record.body, 2));
            break;
        case kDateMode:
            Need(record, 2, "DATEMODE");
            globals.dates = U16(record.body, 0) == 1 ? DateSystem::From1904 : DateSystem::From1900;
            break;
        case kEof:
            for (const std::uint16_t format : globals.xfFormats) {
                const auto code = globals.formatCodes.find(format);
                globals.xfKinds.push_back(code != globals.formatCodes.end() ? code->second : KindOfBuiltInFormat(format));
            }
            return;
        default:
            break;
        }
    }
}

struct Cell {
    std::uint16_t row = 0;
    std::uint16_t col = 0;
};

Cell CellOf(const Record& record)
{
    return {U16(record.body, 0), U16(record.body, 2)};
}

std::string NameOf(Cell cell)
{
    return CellName(cell.row, cell.col);
}

// A number in cell format `xf`, as the text it reads as.
void AddNumber(SheetBuilder& sheet, const Globals& globals, std::int64_t row, std::int64_t col, std::uint16_t xf,
               double value)
{
    if (const std::optional<ValueText> text = FormattedText(value, globals.KindOf(xf), globals.dates))
        sheet.AddText(row, col, text->view());
    else
        sheet.AddValue(row, col);
}

// The cell records of the sheet whose BOF was just read, up to its EOF.
// Sub-streams inside it (embedded charts) are passed over.
void ReadSheet(RecordStream& records, Globals& globals, SheetBuilder& sheet)
{
    std::u16string units;
    // A formula whose text result comes in the STRING record after it.
    bool awaitingText = false;
    Cell formula;
    auto readText = [&](const Record& record, std::size_t from, const std::string& what) {
        std::vector<Bytes> parts = records.WithContinues(record);
        parts[0] = parts[0].subspan(from);
        ContinuedReader in(std::move(parts), what);
        return ReadString(in, units, globals.decoder);
    };
    int depth = 1;
    for (;;) {
        if (records.AtEnd())
            Damaged("its first sheet ends without an EOF record");
        const Record record = records.Next();
        if (record.type == kBof) {
            if (++depth > limits::kMaxXlsNesting)
                Damaged("the sub-streams of its first sheet are nested too deeply");
            continue;
        }
        if (record.type == kEof && --depth == 0)
            break;
        if (depth > 1)
            continue;
        if (record.type == kString) {
            if (awaitingText)
                sheet.AddText(formula.row, formula.col,
                              readText(record, 0, "the text result of the formula in cell " + NameOf(formula)));
            awaitingText = false;
            continue;
        }

        switch (record.type) {
        case kLabelSst:
        case kLabel:
        case kRString:
        case kFormula:
        case kBoolErr:
        case kNumber:
        case kRk:
        case kMulRk:
        case kBlank:
        case kMulBlank:
            // A text result missing before the next cell: the formula keeps
            // its place in the block but reads as not text.
            if (awaitingText)
                sheet.AddValue(formula.row, formula.col);
            awaitingText = false;
            break;
        default:
            continue;
        }

        switch (record.type) {
        case kLabelSst: {
            Need(record, 10, "LABELSST");
            const Cell cell = CellOf(record);
            const std::uint32_t index = U32(record.body, 6);
            if (index >= globals.sharedCount)
                throw WorkbookError("the .xls workbook refers to a missing shared string (" + std::to_string(index) +
                                    ") in cell " + NameOf(cell));
            sheet.AddTextAt(cell.row, cell.col, globals.sharedFirst + index);
            break;
        }
        case kLabel:
        case kRString: {
            Need(record, 9, record.type == kLabel ? "LABEL" : "RSTRING");
            const Cell cell = CellOf(record);
            sheet.AddText(cell.row, cell.col, readText(record, 6, "the text of cell " + NameOf(cell)));
            break;
        }
        case kFormula: {
            Need(record, 14, "FORMULA");
            const Cell cell = CellOf(record);
            const std::uint16_t xf = U16(record.body, 4);
            // The cached result: a number, or after 0xFFFF in its last two
            // bytes a type: 0 text (in the STRING record), 1 boolean (in the
            // third byte), 2 error, 3 empty text.
            if (U16(record.body, 12) != 0xFFFF)
                AddNumber(sheet, globals, cell.row, cell.col, xf, F64(record.body, 6));
            else if (record.body[6] == 0) {
                awaitingText = true;
                formula = cell;
            } else if (record.body[6] == 1)
                sheet.AddText(cell.row, cell.col, record.body[8] ? kTrueText : kFalseText);
            else if (record.body[6] == 2)
                sheet.AddError(cell.row, cell.col);
            else if (record.body[6] == 3)
                sheet.AddText(cell.row, cell.col, std::string());
            else
                sheet.AddValue(cell.row, cell.col);
            break;
        }
        case kBoolErr: {
            // The value, then whether it is an error code rather than a truth value.
            Need(record, 8, "BOOLERR");
            const Cell cell = CellOf(record);
            if (record.body[7] != 0)
                sheet.AddError(cell.row, cell.col);
            else
                sheet.AddText(cell.row, cell.col, record.body[6] ? kTrueText : kFalseText);
            break;
        }
        case kNumber: {
            Need(record, 14, "NUMBER");
            const Cell cell = CellOf(record);
            AddNumber(sheet, globals, cell.row, cell.col, U16(record.body, 4), F64(record.body, 6));
            break;
        }
        case kRk: {
            Need(record, 10, "RK");
            const Cell cell = CellOf(record);
            AddNumber(sheet, globals, cell.row, cell.col, U16(record.body, 4), RkValue(U32(record.body, 6)));
            break;
        }
        case kMulRk: {
            // Row, first column, six bytes per cell (format, RK number), last column.
            Need(record, 12, "MULRK");
            const Cell first = CellOf(record);
            const std::size_t count = (record.body.size() - 6) / 6;
            sheet.ExpectCells(static_cast<std::int64_t>(count));
            for (std::size_t i = 0; i < count; ++i)
                AddNumber(sheet, globals, first.row, first.col + static_cast<std::int64_t>(i),
                          U16(record.body, 4 + 6 * i), RkValue(U32(record.body, 6 + 6 * i)));
            break;
        }
        default:
            // BLANK and MULBLANK: formatting without a value, outside the
            // used cells as in the other formats.
            break;
        }
    }
    if (awaitingText)
        sheet.AddValue(formula.row, formula.col);
}

bool SameName(std::string_view name, std::string_view wanted)
{
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// The class of a compound file made by a spreadsheet program (its Excel
// sheet and chart classes 00020810-0002082F): without a workbook stream it is
// a damaged workbook rather than some other kind of document.
bool IsSpreadsheetClass(GsfInfile* container)
{
    std::array<guint8, 16> id{};
    if (!gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(container), id.data()))
        return false;
    const std::uint32_t data1 = U32(id, 0);
    static constexpr std::array<std::uint8_t, 8> kTail{0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    return data1 >= 0x00020810 && data1 < 0x00020830 && U32(id, 4) == 0 &&
           std::equal(kTail.begin(), kTail.end(), id.begin() + 8);
}

// True when the root entry of the compound file's directory links to
// siblings, which the format forbids: libgsf reads such entries but keeps no
// hold of them, so it would leak them.
bool RootEntryHasSiblings(Bytes bytes)
{
    constexpr std::size_t kHeader = 512;
    constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
    if (bytes.size() < kHeader)
        return false;
    const unsigned shift = U16(bytes, 30);
    if (shift < 6 || shift >= 31)
        return false;  // libgsf refuses such sector sizes itself
    const std::uint64_t at = std::max<std::uint64_t>(kHeader, std::uint64_t{1} << shift) +
                             (std::uint64_t{U32(bytes, 48)} << shift);
    if (at + 128 > bytes.size())
        return false;
    const std::size_t entry = static_cast<std::size_t>(at);
    const std::uint32_t left = U32(bytes, entry + 68);
    const std::uint32_t right = U32(bytes, entry + 72);
    // 0 is the root itself, which libgsf passes over as already read.
    return (left != kNoEntry && left != 0) || (right != kNoEntry && right != 0);
}

// The bytes of the compound file's workbook stream: "Workbook" from Excel 97
// on, "Book" before (directory names compare without case).
std::vector<std::uint8_t> WorkbookStream(Bytes bytes)
{
    if (RootEntryHasSiblings(bytes))
        Damaged("its compound-file directory is damaged");
    const QuietContainerLibrary quiet;
    GsfPtr<GsfInput> memory(
        gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), /*needs_free=*/FALSE));
    GError* error = nullptr;
    GsfPtr<GsfInfile> container(gsf_infile_msole_new(memory.get(), &error));
    if (error)
        g_error_free(error);
    if (!container)
        Damaged("its compound-file container cannot be read");

    int workbook = -1;
    int book = -1;
    bool encryptedPackage = false;
    const int children = gsf_infile_num_children(container.get());
    for (int i = 0; i < children; ++i) {
        const char* name = gsf_infile_name_by_index(container.get(), i);
        if (!name)
            continue;
        if (SameName(name, "Workbook"))
            workbook = i;
        else if (SameName(name, "Book"))
            book = i;
        else if (SameName(name, "EncryptedPackage"))
            encryptedPackage = true;  // a password-protected .xlsx
    }
    const int chosen = workbook >= 0 ? workbook : book;
    if (chosen < 0) {
        if (encryptedPackage)
            throw WorkbookError("the workbook is encrypted");
        if (IsSpreadsheetClass(container.get()))
            Damaged("its workbook stream cannot be found");
        throw WorkbookError("not a workbook (a compound file without a workbook stream)");
    }
    GsfPtr<GsfInput> stream(gsf_infile_child_by_index(container.get(), chosen));
    if (!stream)
        Damaged("its workbook stream cannot be read");
    // A stream's sectors lie in the file, so it cannot be longer.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || static_cast<std::uint64_t>(size) > bytes.size())
        Damaged("its workbook stream claims more bytes than the file holds");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    if (!data.empty() && !gsf_input_read(stream.get(), data.size(), data.data()))
        Damaged("its workbook stream cannot be read");
    return data;
}

}  // namespace

bool IsCompoundFile(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

bool IsBareWorkbookStream(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 8)
        return false;
    const std::uint16_t type = U16(bytes, 0);
    const std::uint16_t size = U16(bytes, 2);
    return (type == kBof2 || type == kBof3 || type == kBof4 || type == kBof) && size >= 4 && size <= 20 &&
           bytes.size() >= 4u + size;
}

CellBlock ReadXlsWorkbookStream(std::span<const std::uint8_t> stream)
{
    RecordStream records(stream);
    if (records.AtEnd())
        Damaged("its workbook stream is empty");
    const Record bof = records.Next();
    if (bof.type == kBof2 || bof.type == kBof3 || bof.type == kBof4)
        OldFormat();
    if (bof.type != kBof)
        Damaged("its workbook stream does not start with a BOF record");
    Need(bof, 4, "BOF");
    if (U16(bof.body, 0) < kBiff8)
        OldFormat();

    Globals globals;
    SheetBuilder sheet;
    ReadGlobals(records, globals, sheet);
    sheet.MarkSharedTexts();
    if (!globals.firstSheet)
        throw WorkbookError("the workbook has no sheet");
    if (*globals.firstSheet >= stream.size())
        Damaged("its first sheet would start at byte " + std::to_string(*globals.firstSheet) +
                ", beyond the workbook stream's " + std::to_string(stream.size()) + " bytes");
    records.Seek(*globals.firstSheet);
    if (records.Next().type != kBof)
        Damaged("its first sheet does not start at byte " + std::to_string(*globals.firstSheet) +
                ", where the workbook says");

    ReadSheet(records, globals, sheet);
    return std::move(sheet).Build();
}

CellBlock ReadXls(std::span<const std::uint8_t> bytes)
{
    const std::vector<std::uint8_t> stream = WorkbookStream(bytes);
    return ReadXlsWorkbookStream(stream);
}

}  // namespace quorv
