// The files one load of the window reads: one workbook, or several text
// lists read together, one set each (as `quorv a.txt b.txt c.txt` reads
// them), whether picked in the Load dialog or dropped on the window.
#pragma once

#include "model/session.h"

#include <QStringList>

class QMimeData;

namespace quorv::ui {

// The local files a drop carries, in its order; none when it carries
// anything else as well (a folder, a web address) or no file at all.
QStringList DroppedFiles(const QMimeData* data);

// The request for reading `paths`: one file is read as its content says,
// several as text lists. The session's path is the first of them.
void SetRequestFiles(SessionRequest& request, const QStringList& paths);

// How the progress dialog names the files: "genes.xlsx", "a.txt, b.txt".
QString FilesName(const QStringList& paths);

}  // namespace quorv::ui
