// The window's loads: one session at a time on a thread of its own
// (model/background_load.h), the progress dialog once a load has run a
// while, its Cancel, and the outcome handed back when the load has ended.
// The window owns one and shows what the outcome brings; this holds no
// document and draws nothing.
#pragma once

#include "model/background_load.h"
#include "model/session.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QTimer;
class QWidget;

namespace quorv::ui {

class LoadProgressDialog;

class LoadController : public QObject {
    Q_OBJECT
public:
    // The progress dialog opens over `window`.
    explicit LoadController(QWidget* window);
    ~LoadController() override;

    // Starts loading `paths`: one workbook, or several text lists read as
    // one set each (load_files.h); false, and nothing starts, while a load
    // runs or when there is no path.
    bool Start(const QStringList& paths, SessionRequest request);
    // From Start until Finished is emitted.
    bool IsLoading() const { return m_load->IsRunning(); }
    // Asks the running load to stop (it then ends as cancelled, leaving
    // nothing behind) and takes the progress dialog away.
    void Stop();

    // How long a load runs before its progress dialog shows (0.3 s unless a
    // test chooses otherwise); negative: never.
    void SetProgressDelay(int milliseconds) { m_progressDelayMs = milliseconds; }
    // The progress dialog while it shows, else null.
    LoadProgressDialog* ProgressDialog() const { return m_progress; }
    // The background load itself, for tests that hold it at a stage.
    BackgroundLoad& Loader() { return *m_load; }

    // After Finished: the files the load read and what came of it.
    QStringList TakePaths() { return std::exchange(m_paths, QStringList()); }
    LoadOutcome TakeOutcome() { return m_load->TakeOutcome(); }

signals:
    void Finished();

private:
    void ShowProgress();
    void EndProgress();
    void OnLoadFinished();

    QWidget* m_window;
    std::unique_ptr<BackgroundLoad> m_load;
    QTimer* m_progressDelay = nullptr;
    int m_progressDelayMs = 300;
    LoadProgressDialog* m_progress = nullptr;
    QStringList m_paths;  // the files the running load reads
};

}  // namespace quorv::ui
