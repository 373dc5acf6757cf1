#include "platform/workbook/xls_reader.h"

#include "platform/workbook/isolated_run.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"

#include <QTemporaryFile>

#include <freexl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace quorv {

namespace {

// An encrypted .xlsx/.docx is a compound file with these streams; the names
// are stored in UTF-16LE in the directory.
bool HasEncryptedPackage(std::span<const std::uint8_t> bytes)
{
    static constexpr std::string_view kName = "EncryptedPackage";
    std::string pattern;
    for (const char c : kName) {
        pattern += c;
        pattern += '\0';
    }
    const std::string_view haystack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return haystack.find(pattern) != std::string_view::npos;
}

std::string FreeXlError(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return "not enough memory to read the .xls workbook";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return "not a workbook (a compound file without a workbook stream)";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return "the .xls workbook holds text in an unsupported character set";
    default:
        return "the .xls workbook is damaged (FreeXL error " + std::to_string(code) + ")";
    }
}

struct Handle {
    const void* xls = nullptr;
    ~Handle()
    {
        if (xls)
            freexl_close(xls);
    }
};

}  // namespace

bool IsCompoundFile(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

namespace {

// FreeXL itself, in this process.
CellBlock ReadXlsDirect(const std::string& path, std::span<const std::uint8_t> bytes)
{
    Handle handle;
    const int opened = freexl_open(path.c_str(), &handle.xls);
    if (opened != FREEXL_OK) {
        if (HasEncryptedPackage(bytes))
            throw WorkbookError("the workbook is encrypted");
        throw WorkbookError(FreeXlError(opened));
    }
    // FreeXL gives no handle for a workbook protected by a password.
    if (!handle.xls)
        throw WorkbookError("the workbook is encrypted");
    unsigned int password = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        throw WorkbookError("the workbook is encrypted");
    unsigned int sheets = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw WorkbookError("the workbook has no sheet");
    if (const int rc = freexl_select_active_worksheet(handle.xls, 0); rc != FREEXL_OK)
        throw WorkbookError(FreeXlError(rc));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (const int rc = freexl_worksheet_dimensions(handle.xls, &rows, &cols); rc != FREEXL_OK)
        throw WorkbookError(FreeXlError(rc));
    if (static_cast<std::int64_t>(rows) > limits::kMaxRows || static_cast<std::int64_t>(cols) > limits::kMaxColumns)
        throw WorkbookError("the .xls workbook's first sheet claims an impossible size");

    SheetBuilder sheet;
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue value;
            if (const int rc = freexl_get_cell_value(handle.xls, r, c, &value); rc != FREEXL_OK)
                throw WorkbookError(FreeXlError(rc) + " in cell " + CellName(r, c));
            switch (value.type) {
            case FREEXL_CELL_NULL:
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                sheet.AddText(r, c, value.value.text_value ? value.value.text_value : "");
                break;
            default:
                sheet.AddValue(r, c);
                break;
            }
        }
    return std::move(sheet).Build();
}

// The block's text cells as they cross from the child process: rows, cols,
// then row, col, length and bytes of each text cell, all in host order.
template <typename T>
void Put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string Serialize(const CellBlock& block)
{
    std::string out;
    Put<std::int32_t>(out, block.rows);
    Put<std::int32_t>(out, block.cols);
    for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.cols; ++c)
            if (const std::optional<std::string_view> text = block.at(r, c)) {
                Put<std::int32_t>(out, r);
                Put<std::int32_t>(out, c);
                Put<std::uint32_t>(out, static_cast<std::uint32_t>(text->size()));
                out.append(*text);
            }
    return out;
}

template <typename T>
T Take(std::string_view& in)
{
    T value{};
    if (in.size() < sizeof value)
        throw WorkbookError("the .xls workbook's reader returned a damaged block");
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return value;
}

CellBlock Deserialize(std::string_view in)
{
    const auto rows = Take<std::int32_t>(in);
    const auto cols = Take<std::int32_t>(in);
    if (rows < 1 || cols < 1 || std::int64_t{rows} * cols > limits::kMaxBlockCells)
        throw WorkbookError("the .xls workbook's reader returned a damaged block");
    CellBlock block(rows, cols);
    while (!in.empty()) {
        const auto r = Take<std::int32_t>(in);
        const auto c = Take<std::int32_t>(in);
        const auto size = Take<std::uint32_t>(in);
        if (r < 0 || r >= rows || c < 0 || c >= cols || size > in.size())
            throw WorkbookError("the .xls workbook's reader returned a damaged block");
        block.SetText(r, c, in.substr(0, size));
        in.remove_prefix(size);
    }
    return block;
}

}  // namespace

CellBlock ReadXlsFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // FreeXL overruns buffers on some damaged files; in a child process such a
    // fault costs only the load.
    constexpr int kTimeoutSeconds = 120;
    const std::size_t maxOutput = static_cast<std::size_t>(limits::kMaxTextBytes + 12 * limits::kMaxUsedCells);
    const IsolatedResult result =
        RunIsolated([&] { return Serialize(ReadXlsDirect(path, bytes)); }, maxOutput, kTimeoutSeconds);
    if (!result.ok)
        throw WorkbookError(result.childFailed ? "the .xls workbook is damaged: " + result.error : result.error);
    return Deserialize(result.output);
}

CellBlock ReadXlsBytes(std::span<const std::uint8_t> bytes)
{
    // QTemporaryFile: an unpredictable name, mode 0600, removed on scope exit.
    QTemporaryFile file;
    if (!file.open())
        throw WorkbookError("cannot make a temporary copy of the .xls workbook");
    if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush())
        throw WorkbookError("cannot make a temporary copy of the .xls workbook");
    return ReadXlsFile(file.fileName().toStdString(), bytes);
}

}  // namespace quorv
