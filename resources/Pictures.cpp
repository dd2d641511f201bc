/*
 * Gives the resource paths of the logo and splash pictures, and builds the program's icon from the
 * embedded pixel files.
 */
#include "resources/Pictures.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QResource>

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
    for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files)) {
        // lumra-<size>.rgba: size × size pixels of four bytes, straight from the program.
        const int size = file.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
        const QByteArray pixels = QResource(QStringLiteral(":/icons/") + file).uncompressedData();
        // lumra-16.rgba must hold 16 * 16 * 4 = 1024 bytes. A name without a number gives 0 and is
        // skipped; a shorter file would make QImage read past its end.
        if (size <= 0 || pixels.size() != qsizetype(size) * size * 4)
            continue;
        // QImage only borrows the bytes, so the pixmap is made while pixels still exists.
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                                 size, size, size * 4, QImage::Format_RGBA8888)));
    }
    return icon;
}

} // namespace lumra
