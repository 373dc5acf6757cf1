// The About box: the icon, "QuorvA Version 1.1" and an OK button. The main
// window runs one from the client area's context menu.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
