#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPrinter;

namespace lumra {

// The drawing surface of a page image: an all-white raster and the current
// font that the text operations below use. The font's size is given in
// points and turned into image pixels at the font resolution, so that a page
// image composed at screen resolution prints at the nominal point size.
class PageCanvas {
public:
    PageCanvas() = default;
    PageCanvas(int width, int height);

    // Replaces the raster by an all-white one of the given size.
    void SetSize(int width, int height);
    // The part of the raster the text operations have drawn on since then.
    QRect DrawnArea() const { return m_drawn; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // Pixels per inch at which point sizes become image pixels; set it first.
    void SetFontResolution(int pixelsPerInch) { m_resolution = pixelsPerInch; }
    void SetFontName(const QString& name) { m_fontName = name; }
    // Kept for information only: the glyphs come from the face, whatever the set.
    void SetFontCharSet(int charSet) { m_charSet = charSet; }
    void SetFontSize(int points) { m_points = points; }
    void SetFontColor(const QColor& color) { m_color = color; }
    // Lays text out from the right: see the text rules below.
    void SetRightToLeft(bool on) { m_rightToLeft = on; }

    int FontResolution() const { return m_resolution; }
    QString FontName() const { return m_fontName; }
    int FontCharSet() const { return m_charSet; }
    int FontSize() const { return m_points; }
    QColor FontColor() const { return m_color; }
    bool RightToLeft() const { return m_rightToLeft; }

    // Regular style, pixel size MulDiv(size, resolution, 72), at least 1.
    QFont Font() const;

private:
    QImage m_image;
    int m_resolution = 96;
    QString m_fontName = QStringLiteral("Arial");
    int m_charSet = 1; // the default character set
    int m_points = 10;
    QColor m_color = Qt::black;
    bool m_rightToLeft = false;
    QRect m_drawn;

    friend void DrawTextAt(PageCanvas&, int, int, const QString&);
    friend int DrawWrappedText(PageCanvas&, int, int, const QString&, int);
};

// Text rules shared by the four text operations:
// - CR, LF and CR LF each end a line; a break at the very end of the text
//   starts no further line, so "a\r\n" is one line and "a\r\n\r\n" two.
// - "&&" shows one ampersand; a single "&" is hidden and underlines the
//   character after it (a whole surrogate pair); a lone "&" at the end of a
//   line is hidden and underlines nothing.
// - A tab shows as one space's width: no tab stops, and no wrap point.
// - Lines are left-aligned with a left-to-right base direction, whatever the
//   application's layout direction; on a canvas set right to left they have
//   a right-to-left base direction, and every x counts from the right edge
//   leftwards: a line starts x pixels from the right edge and is aligned
//   there, and a column from left to right lies between Width() - right and
//   Width() - left.
// - A line's cell is painted white before its glyphs, like an opaque text
//   background, and drawing is clipped to the measured block plus one pixel.

// Lines (breaks only) times the line height, the font's ascent plus descent.
int GetTextHeight(const PageCanvas& canvas, const QString& text);
// Width of the widest line, breaks only: its advance plus any overhang of its
// last glyph, so that the measured block holds all of the ink.
int GetTextWidth(const PageCanvas& canvas, const QString& text);
// Line n starts at (x, y + n × line height).
void DrawTextAt(PageCanvas& canvas, int x, int y, const QString& text);
// Wraps at the last space that keeps the line within right - left (that space
// is not drawn); a word wider than the column is split at the last character
// that fits, with at least one character per line. Returns the bottom:
// top + lines × line height.
int DrawWrappedText(PageCanvas& canvas, int left, int top, const QString& text, int right);
// The height DrawWrappedText would take, drawing nothing.
int GetWrappedTextHeight(const PageCanvas& canvas, int left, const QString& text, int right);

enum TPrintScale { poNone = 0, poProportional = 1, poPrintToFit = 2 };

// a × b / c in 64 bits, rounded to nearest with halves away from zero. Like the
// Windows function it returns -1 when c is 0 or the result leaves 32 bits.
int MulDiv(int a, int b, int c);

// The printable area in printer pixels and the resolutions in pixels per inch.
struct PrinterMetrics {
    int pageWidth = 0;
    int pageHeight = 0;
    int resX = 0;
    int resY = 0;
};

// The printable area whether or not the printer is set to full-page mode.
PrinterMetrics metricsOf(const QPrinter& printer);

// Printed width and height in printer pixels of an image of the given size.
QSize PrintedSize(QSize image, TPrintScale scale, const PrinterMetrics& printer, int screenDpi);

// The screen's logical pixels per inch, rounded; 96 without a screen.
int screenLogicalDpi();

// Prints the image as a one-page job on the printer (its settings as they
// are, no document name set here), stretched from the top-left corner of the
// printable area with nearest-pixel scaling, which keeps the colours a plain
// copy. An image without colour goes to the printer as grey. Full-page mode
// and the colour mode are set for the job and restored afterwards. Throws
// lumra::Error when the job cannot be started or the page cannot be sent.
void PrintBitmap(const QImage& image, TPrintScale scale, QPrinter& printer, int screenDpi);
void PrintBitmap(const QImage& image, TPrintScale scale, QPrinter& printer);

} // namespace lumra
