/*
 * Asks the user through Qt's standard modal dialogs and hands files to the desktop. Each call
 * blocks until its dialog is closed, and nothing is kept between calls. A cancelled question comes
 * back as an empty list or an empty optional, so callers can stop before they change anything, as
 * StatisticsController::Run does.
 */
#include "ui/user_prompts.h"

#include "output/user_message.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace quorv::ui {

// Built anew at each call, so the translators installed by then give the texts. A translation must
// keep the patterns in their parentheses, where Qt reads them.
QString WorkbookFileFilter()
{
    // Every format first: on Linux "*.xls" alone would hide every .xlsx file.
    return QStringList{
        QCoreApplication::translate("FileDialogs", "Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)"),
        QCoreApplication::translate("FileDialogs", "Excel Files (*.xls)"),
        QCoreApplication::translate("FileDialogs", "Excel Workbooks (*.xlsx)"),
        QCoreApplication::translate("FileDialogs", "OpenDocument Spreadsheets (*.ods)"),
        QCoreApplication::translate("FileDialogs", "CSV Files (*.csv *.tsv)"),
        QCoreApplication::translate("FileDialogs", "Text Lists and Gene Sets (*.txt *.gmt *.gmx)"),
        QCoreApplication::translate("FileDialogs", "All files(*.*)"),
    }.join(QStringLiteral(";;"));
}

QStringList UserPrompts::AskWorkbookPaths(QWidget* parent)
{
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), WorkbookFileFilter());
}

void UserPrompts::ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& informative)
{
    QMessageBox box(icon, QString::fromLatin1(kMessageCaption), text, QMessageBox::Ok, parent);
    box.setInformativeText(informative);
    box.exec();
}

bool UserPrompts::OpenFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<long long> UserPrompts::AskBackground(QWidget* parent, long long offered)
{
    bool ok = false;
    // getInt works in int, so the offer is brought into its range first: 0 becomes 1, and
    // 3,000,000,000 becomes 2,147,483,647. The lower limit of 1 matters to TipLines, which takes a
    // smaller background as none asked for.
    const int value = QInputDialog::getInt(
        parent, QCoreApplication::translate("OverlapStatistics", "Overlap Statistics"),
        QCoreApplication::translate("OverlapStatistics",
                                    "Background: the number of items any set could have held\n(for genes, the genome or "
                                    "the assay):"),
        static_cast<int>(std::clamp<long long>(offered, 1, std::numeric_limits<int>::max())), 1,
        std::numeric_limits<int>::max(), 1, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> UserPrompts::AskTitle(QWidget* parent, const QString& current)
{
    bool ok = false;
    const QString title = QInputDialog::getText(
        parent, QCoreApplication::translate("TitlePrompt", "Title"),
        QCoreApplication::translate("TitlePrompt", "Title above the picture (empty for none):"), QLineEdit::Normal,
        current, &ok);
    // Cancelling also leaves title empty, so only ok tells it from a title the user cleared.
    if (!ok)
        return std::nullopt;
    // A title of blanks alone becomes empty, which means no title.
    return title.trimmed();
}

void UserPrompts::RunDialog(QDialog& dialog)
{
    dialog.exec();
}

}  // namespace quorv::ui
