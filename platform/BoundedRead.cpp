#include "platform/BoundedRead.h"

#include <algorithm>

namespace lumra {

bool readAtMost(QIODevice& device, qint64 limit, QByteArray* out)
{
    out->clear();
    // A plain file tells its size; reserving it saves the copies of growing.
    const qint64 announced = device.isSequential() ? 0 : device.size();
    if (announced > limit)
        return false;
    out->reserve(qsizetype(announced) + 1);
    constexpr qint64 chunk = 64 * 1024;
    for (;;) {
        const qsizetype before = out->size();
        // One byte past the limit tells a file of exactly the limit from a larger one.
        const qint64 want = std::min(chunk, limit + 1 - before);
        out->resize(before + qsizetype(want));
        const qint64 got = device.read(out->data() + before, want);
        if (got < 0)
            return false;
        out->resize(before + qsizetype(got));
        if (out->size() > limit)
            return false;
        if (got == 0)
            return true;
    }
}

} // namespace lumra
