// The failure every workbook reader throws: a short sentence saying what is
// wrong with the file and, when known, where. ReadWorkbookBytes/File catch it
// and hand the sentence to the caller; nothing else sees the exception.
#pragma once

#include <stdexcept>
#include <string>

namespace quorv {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quorv
