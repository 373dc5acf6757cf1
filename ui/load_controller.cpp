/*
 * Runs a background load and times its progress dialog. Start launches the load and a single-shot
 * timer; when that fires, ShowProgress opens the dialog unless the load has ended or been
 * cancelled, or the window is hidden. The load's end takes the dialog away before Finished goes
 * out, and the owner then collects paths and outcome.
 */
#include "ui/load_controller.h"

#include "ui/load_files.h"
#include "ui/load_progress_dialog.h"

#include <QFile>
#include <QTimer>
#include <QWidget>

namespace quorv::ui {

LoadController::LoadController(QWidget* window)
    : QObject(window), m_window(window), m_load(std::make_unique<BackgroundLoad>())
{
    connect(m_load.get(), &BackgroundLoad::Finished, this, &LoadController::OnLoadFinished);
    m_progressDelay = new QTimer(this);
    m_progressDelay->setSingleShot(true);
    connect(m_progressDelay, &QTimer::timeout, this, &LoadController::ShowProgress);
}

LoadController::~LoadController() = default;

bool LoadController::Start(const QStringList& paths, SessionRequest request)
{
    if (paths.isEmpty())
        return false;
    SetRequestFiles(request, paths);
    if (!m_load->Start(QFile::encodeName(paths.first()).toStdString(), request))
        return false;
    // Set only once the load has started, so a refused Start leaves the running load's paths
    // alone.
    m_paths = paths;
    if (m_progressDelayMs >= 0)
        m_progressDelay->start(m_progressDelayMs);
    return true;
}

void LoadController::Stop()
{
    m_load->Cancel();
    EndProgress();
}

void LoadController::ShowProgress()
{
    if (!IsLoading() || m_load->IsCancelled() || m_progress || !m_window->isVisible())
        return;
    m_progress = new LoadProgressDialog(FilesName(m_paths), *m_load->Progress(), m_window);
    connect(m_progress, &LoadProgressDialog::CancelRequested, this, [this] {
        m_load->Cancel();
        if (m_progress)
            m_progress->ShowCancelling();
    });
    m_progress->show();
}

void LoadController::EndProgress()
{
    m_progressDelay->stop();
    if (m_progress) {
        m_progress->hide();
        // The pointer is null before the dialog is deleted, so ProgressDialog does not return a
        // dying one.
        std::exchange(m_progress, nullptr)->deleteLater();
    }
}

void LoadController::OnLoadFinished()
{
    EndProgress();
    emit Finished();
}

}  // namespace quorv::ui
