/*
 * Opens an .xlsx read-only through libzip, loads the parts it needs whole into memory and walks
 * each with a pull parser. For a worksheet, the shared strings and the cell styles are first
 * turned into two vectors, because a cell refers to both only by index. The pass over the sheet
 * then builds one cell at a time and resolves those indexes as it goes. Trouble is reported in the
 * result: an error text for a sheet, an empty list for the names, or a marker such as "<bad
 * index>" inside a cell.
 */
#include "tests/model/xlsx_peek.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <memory>
#include <vector>

namespace quorv::test {

namespace {

// Sizes the buffer from the archive's directory, then reads the member in one call. A short read
// counts as failure, while an empty member succeeds with an empty buffer. When the member is
// missing, out is left as it was.
bool ReadMember(zip_t* archive, const char* name, QByteArray& out)
{
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return false;
    // A unique_ptr does not run its deleter on null, so a failed open needs no special handling.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name, 0), &zip_fclose);
    if (!file)
        return false;
    out.resize(static_cast<qsizetype>(st.size));
    return zip_fread(file.get(), out.data(), st.size) == static_cast<zip_int64_t>(st.size);
}

std::vector<std::string> SharedStrings(const QByteArray& xml)
{
    std::vector<std::string> strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // The entry is added at the start of the item, so an item without text still takes up its
        // index and later ones do not shift. Text split into runs is joined: runs "ab" and "cd" in
        // one item give "abcd".
        if (reader.name() == u"si")
            strings.emplace_back();
        else if (reader.name() == u"t" && !strings.empty())
            strings.back() += reader.readElementText().toStdString();
    }
    return strings;
}

// Format codes of the cell styles, in style order. Only the built-in codes a
// listing can use are named; custom ones come from <numFmts>.
std::vector<std::string> CellFormats(const QByteArray& xml)
{
    std::map<int, std::string> codes = {{0, "General"}, {49, "@"}};
    std::vector<std::string> formats;
    QXmlStreamReader reader(xml);
    // Elements named xf also occur outside cellXfs, in cellStyleXfs. Counting those would shift
    // every index that the cells' s attributes refer to.
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto attrs = reader.attributes();
        if (reader.isStartElement() && reader.name() == u"numFmt")
            codes[attrs.value(QLatin1StringView("numFmtId")).toInt()] =
                attrs.value(QLatin1StringView("formatCode")).toString().toStdString();
        else if (reader.isStartElement() && reader.name() == u"cellXfs")
            inCellXfs = true;
        else if (reader.isEndElement() && reader.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && reader.isStartElement() && reader.name() == u"xf") {
            const int id = attrs.value(QLatin1StringView("numFmtId")).toInt();
            // An id with no known code stays visible as its number: 14 without a numFmt gives
            // "#14". The lookup happens at once, so the numFmt elements have to come before
            // cellXfs.
            formats.push_back(codes.count(id) ? codes[id] : "#" + std::to_string(id));
        }
    }
    return formats;
}

}  // namespace

PeekSheet PeekFirstSheet(const std::string& path)
{
    return PeekWorksheet(path, 1);
}

std::vector<std::string> SheetNames(const std::string& path)
{
    std::vector<std::string> names;
    // zip_discard closes the archive without writing anything back, which suits a read-only look.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr), &zip_discard);
    QByteArray xml;
    if (!archive || !ReadMember(archive.get(), "xl/workbook.xml", xml))
        return names;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"sheet")
            names.push_back(reader.attributes().value(QLatin1StringView("name")).toString().toStdString());
    }
    return names;
}

PeekSheet PeekWorksheet(const std::string& path, int n)
{
    PeekSheet sheet;
    int err = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &err), &zip_discard);
    if (!archive) {
        sheet.error = "cannot open the zip";
        return sheet;
    }
    QByteArray sheetXml, stringsXml, stylesXml;
    // The writer names the sheets' parts by their order.
    const std::string member = "xl/worksheets/sheet" + std::to_string(n) + ".xml";
    if (!ReadMember(archive.get(), member.c_str(), sheetXml)) {
        sheet.error = "no sheet " + std::to_string(n);
        return sheet;
    }
    // Both results are ignored on purpose of the flow below: a missing part leaves its buffer
    // empty, its vector comes out empty, and the lookups fall back to their markers.
    ReadMember(archive.get(), "xl/sharedStrings.xml", stringsXml);
    ReadMember(archive.get(), "xl/styles.xml", stylesXml);
    const auto strings = SharedStrings(stringsXml);
    const auto formats = CellFormats(stylesXml);

    QXmlStreamReader reader(sheetXml);
    // The reference and the cell outlive one token: they are set at the start of a c element,
    // filled by its children and stored at its end.
    std::string ref;
    PeekCell cell;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"c") {
            ref = reader.attributes().value(QLatin1StringView("r")).toString().toStdString();
            cell = PeekCell{};
            cell.type = reader.attributes().value(QLatin1StringView("t")).toString().toStdString();
            // A cell without an s attribute converts to 0 and so takes the first style.
            const auto style = static_cast<std::size_t>(reader.attributes().value(QLatin1StringView("s")).toInt());
            cell.numFmt = style < formats.size() ? formats[style] : "<no style>";
        } else if (reader.isStartElement() && reader.name() == u"f") {
            cell.hasFormula = true;
        } else if (reader.isStartElement() && (reader.name() == u"v" || reader.name() == u"t")) {
            const std::string value = reader.readElementText().toStdString();
            // For a shared string the value is an index from 0, so "2" picks the third string.
            // Other values are appended, which joins the runs of an inline string.
            if (cell.type == "s") {
                const auto index = std::stoul(value);
                cell.text = index < strings.size() ? strings[index] : "<bad index>";
            } else {
                cell.text += value;
            }
        } else if (reader.isEndElement() && reader.name() == u"c") {
            sheet.cells[ref] = cell;
        }
    }
    // Cells completed before the XML broke stay in the result beside the error.
    if (reader.hasError())
        sheet.error = "sheet XML: " + reader.errorString().toStdString();
    return sheet;
}

}  // namespace quorv::test
