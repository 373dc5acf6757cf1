/*
 * Loads a zip archive fully into memory, and flattens an XML text into its start elements for
 * tests to search. Reading stops at the first entry that fails, leaving ok false and the reason in
 * error. The search by name parses the text anew on each call and drops the parse error, so a test
 * of well-formedness has to call the parser itself.
 */
#include "package_reader.h"

#include <QXmlStreamReader>

#include <zip.h>

namespace quorv::test {

ZipPackage ReadZipPackage(const std::string& path)
{
    ZipPackage package;
    int code = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an inconsistent archive is
    // refused on opening.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        package.error = zip_error_strerror(&error);
        zip_error_fini(&error);
        return package;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(archive, i, 0, &st);
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        std::string bytes(st.size, '\0');
        const zip_int64_t got = file ? zip_fread(file, bytes.data(), st.size) : -1;
        if (file)
            zip_fclose(file);
        // An entry that did not open counts as -1 and cannot match; an empty one reads 0 of 0
        // bytes and passes.
        if (got != static_cast<zip_int64_t>(st.size)) {
            package.error = std::string("cannot read ") + st.name;
            zip_discard(archive);
            return package;
        }
        package.names.push_back(st.name);
        package.entries[st.name] = std::move(bytes);
    }
    // Nothing was changed, so the archive is dropped without writing back.
    zip_discard(archive);
    package.ok = true;
    return package;
}

std::vector<XmlElement> ParseXmlElements(const std::string& xml, std::string* error)
{
    std::vector<XmlElement> elements;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    reader.setNamespaceProcessing(true);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        XmlElement e;
        e.name = reader.qualifiedName().toString().toStdString();
        for (const auto& a : reader.attributes())
            e.attributes[a.qualifiedName().toString().toStdString()] = a.value().toString().toStdString();
        elements.push_back(std::move(e));
    }
    // Elements read before an error are still returned.
    if (error)
        *error = reader.hasError() ? reader.errorString().toStdString() : std::string();
    return elements;
}

std::vector<XmlElement> FindElements(const std::string& xml, const std::string& qualifiedName)
{
    std::vector<XmlElement> found;
    for (auto& e : ParseXmlElements(xml)) {
        if (e.name == qualifiedName)
            found.push_back(std::move(e));
    }
    return found;
}

}  // namespace quorv::test
