// Reads back the first sheet of an .xlsx for the listing tests: each cell's
// text, whether it holds a formula, and its number format.
#pragma once

#include <map>
#include <string>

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

}  // namespace quorv::test
