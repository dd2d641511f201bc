#include "resources/Pictures.h"

#include <QDir>

namespace lumra {

QString logoPicturePath()
{
    return QStringLiteral(":/pictures/logo.jpg");
}

QString splashPicturePath()
{
    return QStringLiteral(":/pictures/splash.jpg");
}

QIcon programIcon()
{
    QIcon icon;
    for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
        icon.addFile(QStringLiteral(":/icons/") + file);
    return icon;
}

} // namespace lumra
