// The picture decoder on arbitrary bytes, with its limits.

#include "FuzzSupport.h"
#include "platform/JpegImage.h"

using namespace lumra::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QImage image = lumra::decodeJpeg(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A null image passes unchecked, so input the decoder turns down is no failure; a side of
    // exactly 8192 is still within the limit.
    if (!image.isNull()) {
        check(image.width() <= 8192 && image.height() <= 8192, "no side over 8192 pixels");
        check(image.format() == QImage::Format_RGB888, "pictures come as RGB888");
    }
    return 0;
}
