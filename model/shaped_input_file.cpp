// Kept apart from the rest of the shaped load, as workbook_load_file.cpp is,
// so that programs that never read a file do not need the readers.
#include "model/shaped_input.h"

#include <exception>
#include <new>

namespace quorv {

InputReadResult ReadShapedInput(const InputRequest& request, MatchSwitches switches, ReadProgress* progress)
{
    if (request.paths.empty()) {
        InputReadResult nothing;
        nothing.error = "no file was given";
        return nothing;
    }
    const bool lists = request.paths.size() > 1 || request.shape == InputShape::Lists;
    if (lists && request.shape && *request.shape != InputShape::Lists) {
        InputReadResult mixed;
        mixed.error = "several files are read as text lists, not as " + std::string(InputShapeName(*request.shape));
        mixed.path = request.paths.front();
        return mixed;
    }
    WorkbookReadResult read;
    try {
        read = lists ? ReadTextListFiles(request.paths, progress)
                     : ReadWorkbookFile(request.paths.front(), progress, TextReadingFor(request.shape));
    } catch (const std::bad_alloc&) {
        read.error = "not enough memory to read the workbook";
    } catch (const std::exception& e) {
        read.error = e.what();
    }
    return ShapeRead(std::move(read), request, switches);
}

}  // namespace quorv
