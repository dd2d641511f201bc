#pragma once

// Reading rendered text back from its pixels.

#include <QImage>
#include <QRect>

namespace lumra::testing {

// Bounding box of the pixels darker than the threshold within the area.
inline QRect darkBounds(const QImage& image, QRect area, int threshold = 200)
{
    area &= image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < threshold)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Whether the text in the area has a full stop at its far left: the ink of
// its two leftmost columns lies low, where the stem of a letter such as "L"
// reaches up to the top. "Lumra." read from the right shows ".Lumra".
inline bool fullStopAtLeft(const QImage& image, const QRect& area, int threshold = 200)
{
    const QRect ink = darkBounds(image, area, threshold);
    const QRect leftmost =
        darkBounds(image, QRect(ink.left(), ink.top(), 2, ink.height()), threshold);
    return !ink.isNull() && leftmost.top() > ink.top() + ink.height() / 2;
}

} // namespace lumra::testing
