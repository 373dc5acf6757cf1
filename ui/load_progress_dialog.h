// The small window a long load shows over the main window: which stage the
// load is at, how far it has got, and Cancel. Modeless, so the main window
// stays usable; it only reads the load's progress and asks for the cancel.
#pragma once

#include "model/load_progress.h"

#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorv::ui {

// What the dialog says of a stage: "Reading the workbook: 12 of 45 MB".
QString LoadProgressText(LoadStage stage, std::int64_t done, std::int64_t total);

class LoadProgressDialog : public QDialog {
    Q_OBJECT
public:
    LoadProgressDialog(const QString& fileName, const LoadProgress& progress, QWidget* parent);

    // Reads the progress again; a timer does it a few times a second.
    void Refresh();
    // After Cancel: says so and waits for the load to end.
    void ShowCancelling();

    // Esc and the close box ask for the cancel, like the button.
    void reject() override;

signals:
    void CancelRequested();

private:
    const LoadProgress& m_progress;
    QLabel* m_pText = nullptr;
    QProgressBar* m_pBar = nullptr;
    QPushButton* m_pCancel = nullptr;
    QTimer m_refresh;
    bool m_bCancelling = false;
};

}  // namespace quorv::ui
