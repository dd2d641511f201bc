#pragma once

#include <QIcon>
#include <QString>

namespace lumra {

// Where the embedded pictures live; decode them with loadJpeg().
QString logoPicturePath();   // the organisation's logo, 207 x 124 pixels
QString splashPicturePath(); // the dove of the splash window, 312 x 364 pixels

// The program's icon, 16 to 256 pixels, for every window and the task bar.
QIcon programIcon();

} // namespace lumra
