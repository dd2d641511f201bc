#pragma once

#include <QByteArray>
#include <QIODevice>

namespace lumra {

// Reads the device to its end into *out, growing the buffer with the data
// actually read rather than reserving the limit up front. False when the
// device fails or holds more than limit bytes; *out is then unspecified.
bool readAtMost(QIODevice& device, qint64 limit, QByteArray* out);

} // namespace lumra
