#include "output/user_message.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace quorv {

void ShowWarningMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace quorv
