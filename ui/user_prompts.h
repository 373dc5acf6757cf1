// What the main window asks of the user and the desktop: the workbook file
// dialog, message boxes, the statistics' background, the picture's title,
// and opening the listing workbook. The window owns one;
// tests give it a scripted one so nothing modal opens.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

namespace quorv::ui {

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // The workbook to load, or several text lists to load together; none
    // when the user cancels.
    virtual QStringList AskWorkbookPaths(QWidget* parent);

    // An OK message box captioned "Quorv"; informative, when given, is a
    // second line under the text.
    virtual void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                             const QString& informative = QString());

    // Hands a file to the desktop's program for it; false when none took it.
    virtual bool OpenFile(const QString& path);

    // The background of the overlap statistics, `offered` filled in; nothing
    // when the user cancels.
    virtual std::optional<long long> AskBackground(QWidget* parent, long long offered);

    // The picture's title, `current` filled in; empty for none; nothing when
    // the user cancels.
    virtual std::optional<QString> AskTitle(QWidget* parent, const QString& current);

    // Runs a dialog of the window's to its end.
    virtual void RunDialog(QDialog& dialog);
};

// The file dialog's filter entries, first one selected.
QString WorkbookFileFilter();

}  // namespace quorv::ui
