// Reads back a sheet of an .xlsx for the listing tests: each cell's text,
// whether it holds a formula, and its number format; and the sheets' names.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorv::test {

struct PeekCell {
    std::string text;        // shared or inline string, or the raw value
    std::string type;        // the cell's t attribute ("s" for a shared string)
    bool hasFormula = false;
    std::string numFmt;      // format code of the cell's style ("@" is text); "General" when none
};

struct PeekSheet {
    std::string error;                     // set when the file could not be read
    std::map<std::string, PeekCell> cells; // by reference, "A1"
};

PeekSheet PeekFirstSheet(const std::string& path);
// Sheet number n (1-based) in workbook order.
PeekSheet PeekWorksheet(const std::string& path, int n);
// The names of the sheets in workbook order; empty when unreadable.
std::vector<std::string> SheetNames(const std::string& path);

}  // namespace quorv::test
