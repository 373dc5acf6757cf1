/*
 * Turns a load's shared counters into a sentence and a bar. A timer calls Refresh, which reads
 * atomics and takes no lock. Cancel, Esc and the close box all reach reject, which closes nothing
 * and only emits CancelRequested; the receiver answers with ShowCancelling, and the text then
 * stays until the owner removes the dialog. The LoadProgress is held by reference, so it must
 * outlive the dialog.
 */
#include "ui/load_progress_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorv::ui {

namespace {

// The bar counts in thousandths, since byte and cell totals are 64-bit and QProgressBar takes int.
constexpr int kBarSteps = 1000;
constexpr int kRefreshMs = 100;

QString Count(std::int64_t n)
{
    return QLocale().toString(static_cast<qlonglong>(n));
}

QString Megabytes(std::int64_t bytes)
{
    // One decimal below 10 MB, none from there on: 1,572,864 bytes give 1.5 and 47,185,920 give
    // 45.
    return QLocale().toString(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', bytes < 10 * 1024 * 1024 ? 1 : 0);
}

}  // namespace

QString LoadProgressText(LoadStage stage, std::int64_t done, std::int64_t total)
{
    // Keeps the text from saying 13 of 12. A negative total is raised to 0 for the bound, as
    // std::clamp needs its limits in order.
    done = std::clamp<std::int64_t>(done, 0, std::max<std::int64_t>(total, 0));
    switch (stage) {
    case LoadStage::Starting:
    case LoadStage::Reading:
        if (total <= 0)
            return QCoreApplication::translate("LoadProgress", "Reading the workbook");
        return QCoreApplication::translate("LoadProgress", "Reading the workbook: %1 of %2 MB").arg(Megabytes(done), Megabytes(total));
    case LoadStage::Tallying:
        if (total <= 0)
            return QCoreApplication::translate("LoadProgress", "Sorting the items into regions");
        return QCoreApplication::translate("LoadProgress", "Sorting the items into regions: %1 of %2 cells").arg(Count(done), Count(total));
    case LoadStage::WritingListing:
        if (total <= 0)
            return QCoreApplication::translate("LoadProgress", "Writing the listing workbook");
        return QCoreApplication::translate("LoadProgress", "Writing the listing workbook: %1 of %2 cells").arg(Count(done), Count(total));
    case LoadStage::WritingFiles:
        return QCoreApplication::translate("LoadProgress", "Writing the files");
    case LoadStage::Finished:
        break;
    }
    return QCoreApplication::translate("LoadProgress", "Finishing");
}

LoadProgressDialog::LoadProgressDialog(const QString& fileName, const LoadProgress& progress, QWidget* parent)
    : QDialog(parent), m_progress(progress)
{
    setObjectName(QStringLiteral("loadProgress"));
    setWindowTitle(QCoreApplication::translate("LoadProgress", "Loading %1").arg(fileName));
    setWindowModality(Qt::NonModal);

    auto* layout = new QVBoxLayout(this);
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("loadProgressText"));
    // Wide enough for the longest text, so the window does not jump about.
    m_pText->setMinimumWidth(m_pText->fontMetrics().horizontalAdvance(
        LoadProgressText(LoadStage::WritingListing, 99'999'999, 99'999'999) + QStringLiteral("MM")));
    layout->addWidget(m_pText);
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QStringLiteral("loadProgressBar"));
    m_pBar->setTextVisible(false);
    layout->addWidget(m_pBar);
    m_pCancel = new QPushButton(QCoreApplication::translate("LoadProgress", "Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("loadProgressCancel"));
    // QDialog makes auto-default buttons answer Enter, which would cancel the load by accident.
    m_pCancel->setAutoDefault(false);
    layout->addWidget(m_pCancel, 0, Qt::AlignRight);
    connect(m_pCancel, &QPushButton::clicked, this, &LoadProgressDialog::reject);

    connect(&m_refresh, &QTimer::timeout, this, &LoadProgressDialog::Refresh);
    m_refresh.start(kRefreshMs);
    // The first tick is 100 ms away, so the text and bar are filled in now.
    Refresh();
}

void LoadProgressDialog::Refresh()
{
    // A tick after Cancel must not write over the cancelling text.
    if (m_bCancelling)
        return;
    // Stage first: its counters are reset before it is published.
    const LoadStage stage = m_progress.stage.load(std::memory_order_acquire);
    // Relaxed is enough here: the acquire above keeps these reads from moving ahead of the
    // stage's.
    const std::int64_t total = m_progress.work.total.load(std::memory_order_relaxed);
    const std::int64_t done = std::clamp<std::int64_t>(m_progress.work.done.load(std::memory_order_relaxed), 0,
                                                       std::max<std::int64_t>(total, 0));
    m_pText->setText(LoadProgressText(stage, done, total));
    if (total <= 0) {
        m_pBar->setRange(0, 0);  // busy, no measure
    } else {
        m_pBar->setRange(0, kBarSteps);
        // Multiplied before dividing, in 64 bits: 12 of 45 gives 266. As done is at most total,
        // the value stays within the bar's range.
        m_pBar->setValue(static_cast<int>(done * kBarSteps / total));
    }
}

void LoadProgressDialog::ShowCancelling()
{
    m_bCancelling = true;
    m_pText->setText(QCoreApplication::translate("LoadProgress", "Cancelling"));
    m_pBar->setRange(0, 0);
    m_pCancel->setEnabled(false);
}

// QDialog::reject is not called, so the dialog stays up while the load winds down. Once
// cancelling, further tries do nothing.
void LoadProgressDialog::reject()
{
    if (!m_bCancelling)
        emit CancelRequested();
}

}  // namespace quorv::ui
