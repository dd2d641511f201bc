#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace lumra {

// Decodes a baseline or progressive JPEG with libjpeg into an RGB888 image.
// Anything that is not a whole, sound picture gives a null image: corrupt or
// truncated data (a half-grey picture is not worth showing), headers announcing
// no pixels or more than 8192 pixels on a side, and colour models other than
// grey, RGB/YCbCr and CMYK/YCCK.
QImage decodeJpeg(const QByteArray& data);

// Reads a file or a Qt resource (":/pictures/logo.jpg") and decodes it; a
// missing or unreadable file gives a null image.
QImage loadJpeg(const QString& path);

} // namespace lumra
