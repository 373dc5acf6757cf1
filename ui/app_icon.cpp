#include "ui/app_icon.h"

#include "res/resource.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource file is compiled into a static library, so nothing would pull
// it into the program without this explicit registration.
static void InitIconResource()
{
    Q_INIT_RESOURCE(quorv);
}

namespace quorv::ui {

QIcon AppIcon()
{
    static const bool registered = (InitIconResource(), true);
    (void)registered;
    // Drawn here rather than through the SVG icon plugin, which a bare
    // installation may lack; the three sizes of the icon resource.
    QSvgRenderer renderer(QString::fromLatin1(res::kAppIconPath));
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace quorv::ui
