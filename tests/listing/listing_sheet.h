// A listing held in memory for the listing writers' tests: small, and every
// cell chosen by the test. Shared by the workbook's and the CSV's tests.
#pragma once

#include "platform/listing/listing_writer.h"

#include <string>
#include <vector>

namespace quorv::test {

struct ListingSheet final : ListingSource {
    int headerCount = 0;                            // row 1 holds "1" .. headerCount
    std::vector<std::string> headers;               // when given, row 1 holds these texts instead
    std::vector<std::vector<std::string>> columns;  // columns[j]: items of column j + 1, from row 2
    RegionsSheet regions;

    int HeaderCount() const override { return headers.empty() ? headerCount : static_cast<int>(headers.size()); }
    std::string Header(int column) const override
    {
        return headers.empty() ? ListingSource::Header(column) : headers[static_cast<std::size_t>(column)];
    }
    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    std::size_t ItemCount(int column) const override { return columns[static_cast<std::size_t>(column)].size(); }
    std::string_view Item(int column, std::size_t index) const override
    {
        return columns[static_cast<std::size_t>(column)][index];
    }
    const RegionsSheet& Regions() const override { return regions; }
};

}  // namespace quorv::test
