/*
 * Shows a modal warning and returns only once the user has closed it.
 */
#include "output/user_message.h"

#include <QMessageBox>

namespace quorv {

void ShowWarningMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kMessageCaption), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace quorv
