#include "resources/Pictures.h"

namespace lumra {

QString logoPicturePath()
{
    return QStringLiteral(":/pictures/logo.jpg");
}

QString splashPicturePath()
{
    return QStringLiteral(":/pictures/splash.jpg");
}

} // namespace lumra
