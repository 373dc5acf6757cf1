#include "ui/user_prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QStringList>
#include <QUrl>

namespace quorv::ui {

QString WorkbookFileFilter()
{
    // Every format first: on Linux "*.xls" alone would hide every .xlsx file.
    return QStringList{
        QCoreApplication::translate("FileDialogs", "Workbooks (*.xlsx *.xls *.ods *.csv *.tsv)"),
        QCoreApplication::translate("FileDialogs", "Excel Files (*.xls)"),
        QCoreApplication::translate("FileDialogs", "Excel Workbooks (*.xlsx)"),
        QCoreApplication::translate("FileDialogs", "OpenDocument Spreadsheets (*.ods)"),
        QCoreApplication::translate("FileDialogs", "CSV Files (*.csv *.tsv)"),
        QCoreApplication::translate("FileDialogs", "All files(*.*)"),
    }.join(QStringLiteral(";;"));
}

QString UserPrompts::AskWorkbookPath(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), WorkbookFileFilter());
}

void UserPrompts::ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool UserPrompts::OpenFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace quorv::ui
