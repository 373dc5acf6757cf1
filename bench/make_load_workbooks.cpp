// Writes the workbooks the load benchmark (bench/load-speed) times: six
// columns of `rows` 15-character IDs from a fixed seed, about 40 % of each
// column drawn from a pool every column shares, as .xlsx with inline strings
// (libxlsxwriter's constant-memory mode), .xlsx with shared strings (its
// normal mode, the form spreadsheet programs save), .csv and .ods; and, as
// .xlsx with inline strings, six columns of IDs drawn at random from a pool
// of 2.5 IDs a row, so that the tally meets millions of distinct items; and
// six columns of numeric IDs (as gene IDs are) as number cells, beside the
// same digits as text, each as .xlsx with inline strings and as .ods.
// With `csv`, only the .csv, of any length; with `shapes`, the .csv and the
// same memberships as a membership matrix, item-set pairs and combination
// counts (-matrix.csv, -pairs.csv, -counts.csv).
//   make_load_workbooks FOLDER ROWS [csv|shapes]
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kCols = 6;
constexpr std::uint64_t kSeed = 20240611;

std::uint64_t Mix(std::uint64_t x)
{
    // splitmix64: cheap, and the same IDs on every machine.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The 15-character text of ID `id`, starting with `lead`.
std::string IdText(std::uint64_t id, char lead, std::uint64_t salt)
{
    std::uint64_t x = Mix(id + salt);
    static const char kDigits[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    std::string text(1, lead);
    for (int i = 0; i < 14; ++i) {
        text += kDigits[x % 34];
        x /= 34;
        if (x == 0)
            x = Mix(id + static_cast<std::uint64_t>(i));
    }
    return text;
}

// The item in column c, row r (r from 1): 40 % from the shared pool.
std::string Item(int c, std::int64_t r, std::int64_t rows)
{
    const std::uint64_t h = Mix(kSeed ^ (static_cast<std::uint64_t>(c) << 40) ^ static_cast<std::uint64_t>(r));
    const bool shared = h % 100 < 40;
    const std::uint64_t id = shared ? Mix(h) % static_cast<std::uint64_t>(rows)
                                    : (static_cast<std::uint64_t>(c + 1) << 36) + static_cast<std::uint64_t>(r);
    return IdText(id, shared ? 'S' : 'U', shared ? 0 : 0x5555);
}

// The item in column c, row r of the pool workbook: any of 2.5 * rows IDs.
std::string PoolItem(int c, std::int64_t r, std::int64_t rows)
{
    const std::uint64_t h = Mix(~kSeed ^ (static_cast<std::uint64_t>(c) << 40) ^ static_cast<std::uint64_t>(r));
    return IdText(h % static_cast<std::uint64_t>(rows * 5 / 2), 'P', 0);
}

// The number in column c, row r of the number workbooks: an ID of up to
// nine digits, 40 % from a pool every column shares.
std::string NumberItem(int c, std::int64_t r, std::int64_t rows)
{
    const std::uint64_t h = Mix(kSeed ^ 0x4E554D ^ (static_cast<std::uint64_t>(c) << 40) ^ static_cast<std::uint64_t>(r));
    const bool shared = h % 100 < 40;
    return std::to_string(1 + (shared ? Mix(h) % static_cast<std::uint64_t>(rows) : Mix(~h) % 999999999));
}

std::string Header(int c)
{
    return "Set " + std::to_string(c + 1);
}

void Fail(const std::string& what)
{
    std::fprintf(stderr, "make_load_workbooks: %s\n", what.c_str());
    std::exit(1);
}

using ItemOf = std::string (*)(int c, std::int64_t r, std::int64_t rows);

// `numbers`: the items as number cells rather than text.
void WriteXlsx(const std::string& path, std::int64_t rows, bool inlineStrings, ItemOf item = Item, bool numbers = false)
{
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook)
        Fail("cannot create " + path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // Row by row: constant-memory mode can write no other way.
    for (int c = 0; c < kCols; ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), Header(c).c_str(), nullptr);
    for (std::int64_t r = 1; r <= rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (numbers)
                worksheet_write_number(sheet, row, col, std::stod(item(c, r, rows)), nullptr);
            else
                worksheet_write_string(sheet, row, col, item(c, r, rows).c_str(), nullptr);
        }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        Fail("cannot write " + path);
}

void WriteCsv(const std::string& path, std::int64_t rows)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        Fail("cannot create " + path);
    std::string line;
    for (std::int64_t r = 0; r <= rows; ++r) {
        line.clear();
        for (int c = 0; c < kCols; ++c) {
            line += c ? "," : "";
            line += r == 0 ? Header(c) : Item(c, r, rows);
        }
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    if (std::fclose(file) != 0)
        Fail("cannot write " + path);
}

// Writes lines to a file, failing the program when it cannot.
class LineFile {
public:
    explicit LineFile(const std::string& path) : m_path(path), m_file(std::fopen(path.c_str(), "wb"))
    {
        if (!m_file)
            Fail("cannot create " + path);
    }
    ~LineFile()
    {
        if (std::fclose(m_file) != 0)
            Fail("cannot write " + m_path);
    }
    void Line(const std::string& line) { std::fwrite(line.data(), 1, line.size(), m_file); }

private:
    std::string m_path;
    std::FILE* m_file;
};

// The memberships of the .csv in the other shapes: each distinct item with
// the sets that hold it (a matrix), each cell as an item and its set (pairs),
// and how many items each combination of sets holds (counts).
void WriteShapes(const std::string& stem, std::int64_t rows)
{
    std::unordered_map<std::string, std::uint8_t> maskOf;
    std::vector<std::string> order;  // items in order of first occurrence, by set, then row
    maskOf.reserve(static_cast<std::size_t>(rows) * kCols);
    {
        LineFile pairs(stem + "-pairs.csv");
        pairs.Line("item,set\r\n");
        for (std::int64_t r = 1; r <= rows; ++r)
            for (int c = 0; c < kCols; ++c)
                pairs.Line(Item(c, r, rows) + "," + Header(c) + "\r\n");
    }
    for (int c = 0; c < kCols; ++c)
        for (std::int64_t r = 1; r <= rows; ++r) {
            const auto [it, added] = maskOf.try_emplace(Item(c, r, rows), 0);
            if (added)
                order.push_back(it->first);
            it->second |= static_cast<std::uint8_t>(1u << c);
        }
    {
        LineFile matrix(stem + "-matrix.csv");
        std::string line = "item";
        for (int c = 0; c < kCols; ++c)
            line += "," + Header(c);
        matrix.Line(line + "\r\n");
        for (const std::string& item : order) {
            line = item;
            for (int c = 0; c < kCols; ++c)
                line += (maskOf[item] >> c) & 1 ? ",1" : ",0";
            matrix.Line(line + "\r\n");
        }
    }
    std::map<std::uint8_t, std::int64_t> counts;
    for (const auto& [item, mask] : maskOf)
        ++counts[mask];
    LineFile table(stem + "-counts.csv");
    table.Line("combination,items\r\n");
    for (const auto& [mask, count] : counts) {
        std::string combination;
        for (int c = 0; c < kCols; ++c)
            if ((mask >> c) & 1)
                combination += (combination.empty() ? "" : "&") + Header(c);
        table.Line(combination + "," + std::to_string(count) + "\r\n");
    }
}

// A minimal OpenDocument spreadsheet: content.xml as LibreOffice writes text
// and number cells (without its calcext extras), mimetype stored first.
void WriteOds(const std::string& path, std::int64_t rows, ItemOf item = Item, bool numbers = false)
{
    std::string content =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        "\n"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.3">)"
        R"(<office:body><office:spreadsheet><table:table table:name="Sheet1">)"
        R"(<table:table-column table:number-columns-repeated="6"/>)";
    content.reserve(static_cast<std::size_t>(rows + 1) * kCols * 90 + 512);
    for (std::int64_t r = 0; r <= rows; ++r) {
        content += "<table:table-row>";
        for (int c = 0; c < kCols; ++c) {
            const std::string text = r == 0 ? Header(c) : item(c, r, rows);
            if (numbers && r > 0)
                content += R"(<table:table-cell office:value-type="float" office:value=")" + text + R"(">)";
            else
                content += R"(<table:table-cell office:value-type="string">)";
            content += "<text:p>" + text + "</text:p></table:table-cell>";
        }
        content += "</table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    static const char kMimetype[] = "application/vnd.oasis.opendocument.spreadsheet";
    static const char kManifest[] =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">)"
        R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
        R"(</manifest:manifest>)";

    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        Fail("cannot create " + path);
    const auto add = [&](const char* name, const void* data, std::size_t size, bool store) {
        zip_source_t* source = zip_source_buffer(zip, data, size, 0);
        const zip_int64_t index = source ? zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
            Fail(std::string("cannot add ") + name);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    };
    add("mimetype", kMimetype, sizeof kMimetype - 1, true);
    add("META-INF/manifest.xml", kManifest, sizeof kManifest - 1, false);
    add("content.xml", content.data(), content.size(), false);
    if (zip_close(zip) != 0)
        Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string text = argc == 4 ? argv[3] : "";
    if (argc < 3 || argc > 4 || (argc == 4 && text != "csv" && text != "shapes"))
        Fail("usage: make_load_workbooks FOLDER ROWS [csv|shapes]");
    const std::string folder = argv[1];
    const std::int64_t rows = std::atoll(argv[2]);
    // Text files have no sheet's row limit.
    if (rows < 1 || (text.empty() && rows > 1048575))
        Fail("ROWS must lie between 1 and 1048575 (any number from 1 with csv or shapes)");
    const std::string stem = folder + "/items-" + std::to_string(rows);
    if (!text.empty()) {
        WriteCsv(stem + ".csv", rows);
        if (text == "shapes")
            WriteShapes(stem, rows);
        return 0;
    }
    WriteXlsx(stem + "-inline.xlsx", rows, true);
    WriteXlsx(stem + "-shared.xlsx", rows, false);
    WriteCsv(stem + ".csv", rows);
    WriteOds(stem + ".ods", rows);
    WriteXlsx(stem + "-pool.xlsx", rows, true, PoolItem);
    WriteXlsx(stem + "-numbers.xlsx", rows, true, NumberItem, true);
    WriteXlsx(stem + "-number-texts.xlsx", rows, true, NumberItem);
    WriteOds(stem + "-numbers.ods", rows, NumberItem, true);
    WriteOds(stem + "-number-texts.ods", rows, NumberItem);
    return 0;
}
