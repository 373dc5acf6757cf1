/*
 * Builds small spreadsheet packages in memory from XML text and compares what the reader makes of
 * them with a list of expected cells. The .xlsx and .ods builders put fixed parts around the
 * caller's XML and end in MakeZip, whose bytes the patching helpers can then alter. ReadOk turns
 * bytes into a block, and ExpectBlock walks that block by A1 name. Nothing is kept between calls,
 * so the helpers can be used in any order.
 */
#include "workbook_test_support.h"

#include "platform/workbook/workbook_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace quorv::test {

CellBlock ReadOk(const Bytes& bytes)
{
    const WorkbookReadResult result = ReadWorkbookBytes(bytes);
    // EXPECT rather than ASSERT: a gtest ASSERT returns without a value, which does not compile in
    // a function that returns a block. After a failure the caller goes on with a default block.
    EXPECT_TRUE(result.block) << result.error;
    return result.block.value_or(CellBlock());
}

Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes MakeZip(const std::vector<ZipMember>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create a zip in memory");
    // zip_close gives up the archive's reference to the buffer source. This extra one keeps the
    // source alive so that the finished bytes can be read back below.
    zip_source_keep(buffer);
    for (const auto& [name, content] : members) {
        // The final 0 leaves ownership of the content with the caller, and libzip reads it only in
        // zip_close. The loop must therefore bind to the strings in `members` by reference; a copy
        // made per pass would be gone by then.
        zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + name);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write the zip");
    zip_source_open(buffer);
    // The size is found by seeking to the end and asking for the position; the second seek rewinds
    // so that the read starts at the first byte.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    Bytes bytes(static_cast<std::size_t>(size));
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

namespace {

const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(</Types>)";
const char* kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
// The r:id of the sheet must equal the Id of the worksheet relationship below, since that is what
// leads from the sheet "One" to its part.
const char* kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// This text is the same for each package, so without shared strings rId2 names a part that the zip
// does not hold.
const char* kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";

}  // namespace

Bytes MakeXlsxWithSheetPart(const std::string& sheetXml, const std::optional<std::string>& sharedStrings)
{
    std::vector<ZipMember> members{{"[Content_Types].xml", kContentTypes},
                                   {"_rels/.rels", kPackageRels},
                                   {"xl/workbook.xml", kWorkbook},
                                   {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                                   {"xl/worksheets/sheet1.xml", sheetXml}};
    // An empty string still adds the part, as an sst element with no entries; only nullopt leaves
    // it out.
    if (sharedStrings)
        members.emplace_back("xl/sharedStrings.xml",
                             R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                                 *sharedStrings + "</sst>");
    return MakeZip(members);
}

// The rows go inside sheetData unescaped, so the caller writes the XML markup and its entities. An
// empty string gives a sheet with no rows.
Bytes MakeXlsx(const std::string& sheetData, const std::optional<std::string>& sharedStrings)
{
    return MakeXlsxWithSheetPart(
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        "<sheetData>" + sheetData + "</sheetData></worksheet>",
        sharedStrings);
}

Bytes MakeOds(const std::string& tableContent)
{
    const std::string content =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
        R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.3">)"
        R"(<office:body><office:spreadsheet><table:table table:name="One">)" +
        tableContent + "</table:table></office:spreadsheet></office:body></office:document-content>";
    return MakeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DataPath(const std::string& name)
{
    return std::string(QUORV_TEST_DATA) + "/" + name;
}

namespace {

std::string RefName(int row, int col)
{
    std::string letters;
    // Column letters are base 26 without a zero digit, hence the 1-based start and the c - 1 in
    // each step. Column 27 starts as c = 28: 27 % 26 = 1 gives B, then c = 1 gives A in front, so
    // "AB". Column 25 gives "Z" and stops.
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

}  // namespace

void ExpectBlock(const CellBlock& block, int rows, int cols, const std::vector<ExpectedCell>& cells)
{
    // The extent is checked first because the loops below index the block by these numbers. A
    // mismatch leaves this function only; the calling test runs on.
    ASSERT_EQ(block.rows, rows);
    ASSERT_EQ(block.cols, cols);
    ASSERT_LE(block.StoredColumns(), static_cast<std::size_t>(cols));
    std::map<std::string, std::string> expected;
    // If a reference is listed twice, the later text replaces the earlier one.
    for (const ExpectedCell& cell : cells)
        expected[cell.ref] = cell.text;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::string ref = RefName(r, c);
            const auto it = expected.find(ref);
            if (it == expected.end()) {
                EXPECT_FALSE(block.at(r, c).has_value()) << ref << " holds \"" << block.at(r, c).value_or("") << "\"";
            } else {
                EXPECT_TRUE(block.at(r, c).has_value()) << ref << " should hold \"" << it->second << "\"";
                // The fallback text keeps a cell that is not text apart from one holding an empty
                // string, so an expected "" is met only by real, empty text.
                EXPECT_EQ(block.at(r, c).value_or("<not text>"), it->second) << ref;
                // Found cells are struck off, so what remains after the loops was never visited:
                // with 3 rows and 2 columns, an expected "C1" is left over and reported.
                expected.erase(it);
            }
        }
    for (const auto& [ref, text] : expected)
        ADD_FAILURE() << ref << " lies outside the block but should hold \"" << text << "\"";
}

// D1 (a number), E1 (a boolean), D2 (a number), C3 (#DIV/0!) and D3 (a date)
// hold values that are not text; the last used cell is G8.
std::vector<ExpectedCell> SetsSheetAs(const std::string& format)
{
    // D1, E1, D2 and D3 hold values: Calc saved the truth value and the
    // date, which have no number format in the source, as plain numbers in
    // every format. C3 holds an error value.
    std::vector<ExpectedCell> cells = {
        {"A1", "Alpha"},    {"B1", "Beta"},   {"C1", "Gamma"},  {"D1", "2024"},   {"E1", "1"},
        {"A2", "apple"},    {"B2", "Straße"}, {"C2", "日本語"}, {"D2", "1"},      {"E2", "x"},
        {"A3", "Bold run"}, {"B3", "line one\nline two"},       {"D3", "45352"},
        {"A4", "same"},     {"B4", "same"},   {"C4", "concat"}, {"E4", "  spaced  "},
        {"A5", "dup row"},  {"B5", "dup row"},
        {"A6", "dup row"},  {"B6", "dup row"},
        {"G8", "far"},
    };
    // Calc saved the .xls with the number 0 as the result of C4's formula
    // (it stores a text result only for formulas it has computed itself).
    if (format == "xls")
        std::ranges::find(cells, std::string("C4"), &ExpectedCell::ref)->text = "0";
    // Cells without an entry, such as C3, must be not text when this list goes to ExpectBlock. The
    // lookup of C4 above is dereferenced unchecked, which holds as long as C4 stays in the list.
    return cells;
}

Bytes WithField(Bytes zip, const std::string& member, std::size_t localAt, std::size_t centralAt, std::uint32_t value)
{
    auto patch = [&](const char* signature, std::size_t nameLengthAt, std::size_t nameAt, std::size_t fieldAt) {
        // The bound keeps the fixed part of the header and the whole name inside the archive. A
        // field offset must lie within that fixed part. The scan does not stop at a match, and a
        // name that is not found leaves the bytes as they were.
        for (std::size_t i = 0; i + nameAt + member.size() <= zip.size(); ++i) {
            if (std::memcmp(&zip[i], signature, 4) != 0)
                continue;
            const std::size_t nameLength = zip[i + nameLengthAt] | zip[i + nameLengthAt + 1] << 8;
            // Comparing length and name picks the one member's header, and also passes over a
            // signature that merely turns up in packed data.
            if (nameLength == member.size() && std::memcmp(&zip[i + nameAt], member.data(), member.size()) == 0)
                for (int k = 0; k < 4; ++k)
                    zip[i + fieldAt + k] = static_cast<std::uint8_t>(value >> (8 * k));
        }
    };
    patch("PK\x03\x04", 26, 30, localAt);    // local file header
    patch("PK\x01\x02", 28, 46, centralAt);  // central directory entry
    return zip;
}

Bytes WithDeclaredSize(Bytes zip, const std::string& member, std::uint32_t size)
{
    // The uncompressed size stands at byte 22 of the local header and byte 24 of the central
    // directory entry. The packed data stays as it was.
    return WithField(std::move(zip), member, 22, 24, size);
}

}  // namespace quorv::test
