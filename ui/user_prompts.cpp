#include "ui/user_prompts.h"

#include "output/user_message.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QStringList>
#include <QUrl>

namespace quorv::ui {

QString WorkbookFileFilter()
{
    // Every format first: on Linux "*.xls" alone would hide every .xlsx file.
    return QStringList{
        QStringLiteral("Workbooks (*.xlsx *.xls *.ods *.csv *.tsv)"),
        QStringLiteral("Excel Files (*.xls)"),
        QStringLiteral("Excel Workbooks (*.xlsx)"),
        QStringLiteral("OpenDocument Spreadsheets (*.ods)"),
        QStringLiteral("CSV Files (*.csv *.tsv)"),
        QStringLiteral("All files(*.*)"),
    }.join(QStringLiteral(";;"));
}

QString UserPrompts::AskWorkbookPath(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), WorkbookFileFilter());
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

}  // namespace quorv::ui
