#pragma once

#include <QString>

namespace lumra {

// Where the embedded pictures live; decode them with loadJpeg().
QString logoPicturePath();   // the organisation's logo, 207 x 124 pixels
QString splashPicturePath(); // the dove of the splash window, 312 x 364 pixels

} // namespace lumra
