// While one of these lives on a thread, libgsf's warnings and failed checks
// raised on that thread go nowhere: the .xls reader says what is wrong in its
// own message. Other threads' messages, and this thread's once the last one
// is gone, are shown as GLib shows them by default. Used by the .xls reader
// around its reading of the compound file.
#pragma once

namespace quorv {

class QuietContainerLibrary {
public:
    QuietContainerLibrary();
    ~QuietContainerLibrary();
    QuietContainerLibrary(const QuietContainerLibrary&) = delete;
    QuietContainerLibrary& operator=(const QuietContainerLibrary&) = delete;
};

}  // namespace quorv
