/*
 * Lays out a fixed-size dialog in its constructor, scaling positions in dialog units by the
 * dialog's own font; the children belong to the dialog, which deletes them.
 */
#include "ui/about_dlg.h"

#include "res/resource.h"
#include "ui/app_icon.h"
#include "ui/dialog_units.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Places a child at a template position given in dialog units.
void PlaceAt(QWidget* child, int x, int y, int w, int h, quorv::ui::DialogBaseUnits units)
{
    const QSize pos = quorv::ui::DialogUnitsToPixels(QSize(x, y), units);
    const QSize size = quorv::ui::DialogUnitsToPixels(QSize(w, h), units);
    child->setGeometry(pos.width(), pos.height(), size.width(), size.height());
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    using namespace quorv;
    setWindowTitle(QCoreApplication::translate("Quorv", res::kAboutCaption));
    setFont(ui::DialogFont());
    // The units are measured from the font, so the font must be set first; the dialog and its
    // children then scale together.
    const ui::DialogBaseUnits units = ui::BaseUnitsOf(font());
    setFixedSize(ui::DialogUnitsToPixels(QSize(res::kAboutWidthDlu, res::kAboutHeightDlu), units));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    PlaceAt(icon, 11, 17, 20, 20, units);
    // Needs the geometry set just before, since the label's size chooses the pixmap size.
    icon->setPixmap(ui::AppIcon().pixmap(icon->size()));

    auto* version = new QLabel(QCoreApplication::translate("Quorv", res::kAboutVersionText), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    PlaceAt(version, 40, 10, 119, 8, units);

    auto* ok = new QPushButton(QCoreApplication::translate("Quorv", "OK"), this);
    ok->setObjectName(QStringLiteral("aboutOk"));
    PlaceAt(ok, 178, 7, 50, 14, units);
    // Enter presses the default button, so it closes the box with the accepted result, as a click
    // does.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
