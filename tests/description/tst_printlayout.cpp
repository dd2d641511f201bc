/*
 * Checks how text is measured, placed and wrapped on a PageCanvas image, and how a bitmap is
 * scaled and sent to a QPrinter. Many layout tests draw the same content twice, once through the
 * call being tested and once in a plainer way, and require the two images to match pixel for
 * pixel. Others look at the bounding box of the dark pixels and allow a pixel or a few for
 * antialiasing and glyph bearings. The printing tests write a PDF into a temporary folder and read
 * it back with the poppler tools, skipping when the needed tool is absent. Rows from a _data slot
 * feed the slot of the same name, so a column added there needs a matching QFETCH.
 */
#include "description/PrintLayout.h"
#include "platform/Errors.h"
#include "tests/support/Ink.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QtMath>

#include <climits>

using namespace lumra;

using lumra::testing::fullStopAtLeft;
using lumra::testing::LayoutDirectionGuard;

namespace {

// The defaults give a font of 15 * 96 / 72 = 20 pixels. Tests that compare two canvases rely on
// both coming from here with equal arguments, since a different font or image size would make the
// images differ whatever the layout did.
PageCanvas makeCanvas(int width = 400, int height = 200, int points = 15, int dpi = 96,
                      const QString& face = QStringLiteral("Arial"))
{
    PageCanvas canvas(width, height);
    canvas.SetFontResolution(dpi);
    canvas.SetFontName(face);
    canvas.SetFontCharSet(1);
    canvas.SetFontSize(points);
    return canvas;
}

// The advance plus any overhang of the last glyph past it, whole pixels.
int widthWithOverhang(const QFont& font, const QString& line)
{
    // A negative right bearing means that the glyph's ink goes past its advance, so it is added; a
    // positive one is clamped to 0. The line must not be empty, because its last character is
    // read.
    const QFontMetricsF metrics(font);
    const qreal overhang = qMax(0.0, -metrics.rightBearing(line.back()));
    return qCeil(metrics.horizontalAdvance(line) + overhang);
}

// Antialiased edges lighter than grey 200 do not count as ink, so a box may start or end a pixel
// inside the faintest edge of a glyph.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 200;
}

// Bounding box of the dark pixels within the area (the whole image by default).
QRect inkBounds(const QImage& image, QRect area = QRect())
{
    // A null rectangle stands for no area given, so a caller that computes an empty area at 0,0
    // with no size would search the whole image instead.
    if (area.isNull())
        area = image.rect();
    // Clipping keeps pixel() within the image when a band passed in reaches beyond the edge.
    area &= image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Uniting with a null rectangle gives the other one, so the first dark pixel starts
            // the box. With no ink the result stays null, which callers test with isNull().
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Compares the rows from up to but not including to, over the width of the first image. Both
// images must have that width and at least that many rows.
bool sameRows(const QImage& a, const QImage& b, int from, int to)
{
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for its namesake. The test then runs once per row, while a slot without a table runs once.
class TestPrintLayout : public QObject {
    Q_OBJECT

private slots:
    void fontPixelSize_data();
    void fontPixelSize();
    void lineHeightIsLineSpacing_data();
    void lineHeightIsLineSpacing();
    void widthOfWidestLine_data();
    void widthOfWidestLine();
    void lineBreaks_data();
    void lineBreaks();
    void breaksPlaceLines_data();
    void breaksPlaceLines();
    void emptyTextDrawsNothing();
    void ampersandPrefix_data();
    void ampersandPrefix();
    void wrapAtLastFittingSpace_data();
    void wrapAtLastFittingSpace();
    void wrapInColumn_data();
    void wrapInColumn();
    void longWordIsSplit_data();
    void longWordIsSplit();
    void longRunsFillEachLine_data();
    void longRunsFillEachLine();
    void tabIsNotExpanded();
    void leftToRightWhateverTheApplication_data();
    void leftToRightWhateverTheApplication();
    void rightToLeftCanvasStartsAtTheRight_data();
    void rightToLeftCanvasStartsAtTheRight();
    void lineCellIsPaintedWhite();
    void textOutsideTheImageIsLost();

    void mulDiv_data();
    void mulDiv();
    void printedSize_data();
    void printedSize();
    void metricsAreThePrintableArea();
    void printBitmapToPdf();
    void printBitmapSendsGreyWithoutColour_data();
    void printBitmapSendsGreyWithoutColour();
    void printBitmapFailsToStart();
};

void TestPrintLayout::fontPixelSize_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");

    QTest::newRow("Arial 15 pt at 96") << "Arial" << 15 << 96 << 20;
    QTest::newRow("Arial 17 pt at 96") << "Arial" << 17 << 96 << 23;
    QTest::newRow("Arial 10 pt at 96") << "Arial" << 10 << 96 << 13;
    QTest::newRow("Arial 15 pt at 192") << "Arial" << 15 << 192 << 40;
    QTest::newRow("Liberation Sans 12 pt at 120") << "Liberation Sans" << 12 << 120 << 20;
}

void TestPrintLayout::fontPixelSize()
{
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(int, dpi);
    QFETCH(int, pixels);

    const PageCanvas canvas = makeCanvas(100, 100, points, dpi, face);
    const QFont font = canvas.Font();
    QCOMPARE(font.pixelSize(), pixels);
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    // QFontInfo reports the font really in use, not the one asked for. Both face names in the
    // table must end up as Liberation Sans, so that font has to be installed where the tests run.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));

    // The cell holds the internal leading on top of the character height.
    const QFontMetrics metrics(font);
    const int lineHeight = GetTextHeight(canvas, QStringLiteral("Wq"));
    QCOMPARE(lineHeight, metrics.ascent() + metrics.descent());
    QVERIFY(lineHeight > pixels);
}

// The sizes cover 20, 45 and 13 pixel fonts, since a rounding error in the line spacing could show
// at one size and not at another.
void TestPrintLayout::lineHeightIsLineSpacing_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("wrapped");

    QTest::newRow("15 pt at 96, at a point") << 15 << 96 << false;
    QTest::newRow("15 pt at 96, wrapped") << 15 << 96 << true;
    QTest::newRow("17 pt at 192, at a point") << 17 << 192 << false;
    QTest::newRow("17 pt at 192, wrapped") << 17 << 192 << true;
    QTest::newRow("10 pt at 96, wrapped") << 10 << 96 << true;
}

void TestPrintLayout::lineHeightIsLineSpacing()
{
    QFETCH(int, points);
    QFETCH(int, dpi);
    QFETCH(bool, wrapped);

    PageCanvas canvas = makeCanvas(400, 300, points, dpi);
    const int height = GetTextHeight(canvas, QStringLiteral("Wq"));
    const int top = 10;
    const QString text = QStringLiteral("Wq\r\nWq");
    // DrawWrappedText returns the y just below its last line, so two lines starting at 10 must end
    // at 10 plus twice the line height. The column is wide enough that the line break in the text
    // is the only one.
    if (wrapped)
        QCOMPARE(DrawWrappedText(canvas, 10, top, text, 390), top + 2 * height);
    else
        DrawTextAt(canvas, 10, top, text);

    // Each band is exactly one line height tall, so ink found in the second band belongs to the
    // second line if the spacing is right.
    const QRect first = inkBounds(canvas.Image(), QRect(0, top, 400, height));
    const QRect second = inkBounds(canvas.Image(), QRect(0, top + height, 400, height));
    QVERIFY(!first.isNull());
    QVERIFY(!second.isNull());
    // Both lines hold the same text, so their ink must have the same shape and sit exactly one
    // line height apart. Extra leading between lines would break the equality of the tops and
    // bottoms.
    QCOMPARE(second.top() - first.top(), height);
    QCOMPARE(second.bottom() - first.bottom(), height);
    QCOMPARE(second.left(), first.left());
}

// The break styles are mixed on purpose: the widest line must be found whether it comes first,
// last, after an empty line or before a trailing break.
void TestPrintLayout::widthOfWidestLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("longest");

    QTest::newRow("longer second") << "short\r\nmuch longer line"
                                   << "much longer line";
    QTest::newRow("longer first") << "much longer line\nshort"
                                  << "much longer line";
    QTest::newRow("empty line between") << "ab\r\rabcdef"
                                        << "abcdef";
    QTest::newRow("trailing break") << "abc\r\n"
                                    << "abc";
}

void TestPrintLayout::widthOfWidestLine()
{
    QFETCH(QString, text);
    QFETCH(QString, longest);

    const PageCanvas canvas = makeCanvas();
    const int width = GetTextWidth(canvas, text);
    QCOMPARE(width, GetTextWidth(canvas, longest));
    QVERIFY(width > 0);
    // Comparing two GetTextWidth results would also pass if both left out the overhang, so the
    // width is also checked against one computed straight from the font metrics.
    QCOMPARE(width, widthWithOverhang(canvas.Font(), longest));
}

// A break ends the line before it, and a new line counts only if something follows, be it text or
// another break. So "a\r\n" is one line and "a\r\n\r\n" is two, while empty text has none.
void TestPrintLayout::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one line") << "a" << 1;
    QTest::newRow("CR LF is one break") << "a\r\nb" << 2;
    QTest::newRow("LF") << "a\nb" << 2;
    QTest::newRow("CR") << "a\rb" << 2;
    QTest::newRow("CR CR gives an empty line") << "a\r\rb" << 3;
    QTest::newRow("LF LF gives an empty line") << "a\n\nb" << 3;
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << 3;
    QTest::newRow("CR LF CR LF") << "a\r\n\r\nb" << 3;
    QTest::newRow("break at the end starts no line") << "a\r\n" << 1;
    QTest::newRow("two breaks at the end") << "a\r\n\r\n" << 2;
    QTest::newRow("only a break") << "\r\n" << 1;
    QTest::newRow("break first") << "\nb" << 2;
}

// Measuring and drawing must agree on the number of lines, because callers place what follows by
// either value. For empty text the returned y is the starting 7, unchanged.
void TestPrintLayout::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, lines);

    PageCanvas canvas = makeCanvas();
    const int height = GetTextHeight(canvas, QStringLiteral("Wq"));
    QCOMPARE(GetTextHeight(canvas, text), lines * height);
    QCOMPARE(DrawWrappedText(canvas, 5, 7, text, 395), 7 + lines * height);
}

// In "ab\n\r\ncd" the LF is one break and the CR LF after it is another, which leaves one empty
// line between the two texts.
void TestPrintLayout::breaksPlaceLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << "ab\r\ncd" << QStringList{"ab", "cd"};
    QTest::newRow("CR CR") << "ab\r\rcd" << QStringList{"ab", "", "cd"};
    QTest::newRow("LF CR LF") << "ab\n\r\ncd" << QStringList{"ab", "", "cd"};
    QTest::newRow("leading empty line") << "\rcd" << QStringList{"", "cd"};
}

void TestPrintLayout::breaksPlaceLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    // Both drawing calls must split the text in the same way. The lines are far narrower than the
    // column, so wrapping cannot add breaks of its own.
    for (const bool wrapped : {false, true}) {
        PageCanvas actual = makeCanvas();
        if (wrapped)
            DrawWrappedText(actual, 10, 5, text, 390);
        else
            DrawTextAt(actual, 10, 5, text);

        PageCanvas expected = makeCanvas();
        const int height = GetTextHeight(expected, QStringLiteral("Wq"));
        // The expected picture places each line by itself at a multiple of the line height. An
        // empty string draws nothing but still takes up its row.
        for (int n = 0; n < lines.size(); ++n)
            DrawTextAt(expected, 10, 5 + n * height, lines.at(n));
        QVERIFY2(actual.Image() == expected.Image(), wrapped ? "wrapped" : "at a point");
    }
}

void TestPrintLayout::emptyTextDrawsNothing()
{
    PageCanvas canvas = makeCanvas();
    // The copy is deep, so later drawing on the canvas cannot change the picture it is compared
    // with.
    QImage blank = canvas.Image().copy();
    // Empty text takes no height, so the returned y is the 33 passed in and not one line further
    // down.
    QCOMPARE(DrawWrappedText(canvas, 10, 33, QString(), 200), 33);
    DrawTextAt(canvas, 10, 33, QString());
    QCOMPARE(GetTextWidth(canvas, QString()), 0);
    QCOMPARE(GetTextHeight(canvas, QString()), 0);
    QVERIFY(canvas.Image() == blank);
}

// The underlined column is the index in the shown text of the letter that gets the underline, or
// -1 for none. In "A&&&B" the first two ampersands show as one and the third marks the B, which is
// index 2 of "A&B".
void TestPrintLayout::ampersandPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("underlined");

    QTest::newRow("single between letters") << "a&b"
                                            << "ab" << 1;
    QTest::newRow("single at the start") << "&ab"
                                         << "ab" << 0;
    QTest::newRow("double") << "A&&B"
                            << "A&B" << -1;
    QTest::newRow("double then single") << "A&&&B"
                                        << "A&B" << 2;
    QTest::newRow("lone at the end is hidden") << "ab&"
                                               << "ab" << -1;
    QTest::newRow("double at the end") << "x&&"
                                       << "x&" << -1;
}

void TestPrintLayout::ampersandPrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, underlined);

    const int x = 10;
    const int y = 10;
    PageCanvas actual = makeCanvas(200, 60);
    DrawTextAt(actual, x, y, text);

    // The same glyphs drawn literally, with no prefix handling at all.
    PageCanvas expected = makeCanvas(200, 60);
    const QFont font = expected.Font();
    const QFontMetrics metrics(font);
    const int baseline = y + metrics.ascent();
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&expected.Image());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, baseline), shown);
    }

    // Doubling each ampersand makes GetTextWidth measure the shown text literally, so the marker
    // itself must add no width.
    QCOMPARE(GetTextWidth(actual, text), GetTextWidth(expected, QString(shown).replace('&', "&&")));
    QCOMPARE(GetTextWidth(actual, text), widthWithOverhang(font, shown));
    // The rows down to and including the baseline must equal the literal drawing. An underline is
    // expected only below the baseline, so it cannot disturb this comparison.
    QVERIFY(sameRows(actual.Image(), expected.Image(), 0, baseline + 1));

    const QRect below(0, baseline + 1, 200, 60 - baseline - 1);
    // The shown texts have no descenders, which this line confirms. Without that, ink below the
    // baseline could not be taken for the underline, so new rows must avoid letters such as g or
    // y.
    QVERIFY(inkBounds(expected.Image(), below).isNull());
    const QRect underline = inkBounds(actual.Image(), below);
    if (underlined < 0) {
        QVERIFY(underline.isNull());
        return;
    }
    QVERIFY(!underline.isNull());
    const QFontMetricsF advances(font);
    // The advance of the text before the marked letter gives its left edge, and the advance
    // including it gives the right edge. The underline may pass either edge by one pixel for
    // rounding.
    const qreal start = x + advances.horizontalAdvance(shown.left(underlined));
    const qreal end = x + advances.horizontalAdvance(shown.left(underlined + 1));
    QVERIFY2(underline.left() >= start - 1 && underline.right() <= end + 1,
             qPrintable(QStringLiteral("underline %1..%2 outside %3..%4")
                            .arg(underline.left())
                            .arg(underline.right())
                            .arg(start)
                            .arg(end)));
    // At least half of the letter's width must be underlined, so a stray dot below the baseline
    // does not pass.
    QVERIFY(underline.width() >= (end - start) / 2);
}

// The widest column names the line that decides the column width. At exactly that width nothing
// wraps, and at one pixel less the text must break as wrappedAs shows.
void TestPrintLayout::wrapAtLastFittingSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widest");
    QTest::addColumn<QString>("wrappedAs");

    QTest::newRow("two words") << "aaa bbb"
                               << "aaa bbb"
                               << "aaa\nbbb";
    QTest::newRow("three words") << "one two three"
                                 << "one two three"
                                 << "one two\nthree";
    QTest::newRow("spaces at the break are not drawn") << "aaa   bbb"
                                                       << "aaa   bbb"
                                                       << "aaa\nbbb";
    QTest::newRow("two paragraphs") << "Wq\r\nlong one here"
                                    << "long one here"
                                    << "Wq\nlong one\nhere";
}

void TestPrintLayout::wrapAtLastFittingSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, widest);
    QFETCH(QString, wrappedAs);

    const int left = 20;
    const int top = 5;
    PageCanvas canvas = makeCanvas();
    const int height = GetTextHeight(canvas, QStringLiteral("Wq"));
    const int width = GetTextWidth(canvas, widest);
    // The height divided by the line height gives the number of lines before any wrapping, for
    // example 2 for the text with a CR LF in it.
    const int paragraphs = GetTextHeight(canvas, text) / height;

    PageCanvas fits = makeCanvas();
    // A line exactly as wide as the column still fits. This pins the comparison in the wrapping to
    // "not wider than", with no pixel lost at the right edge.
    QCOMPARE(DrawWrappedText(fits, left, top, text, left + width), top + paragraphs * height);
    PageCanvas unwrapped = makeCanvas();
    DrawTextAt(unwrapped, left, top, text);
    QVERIFY(fits.Image() == unwrapped.Image());

    PageCanvas tooNarrow = makeCanvas();
    const int lines = GetTextHeight(canvas, wrappedAs) / height;
    // One pixel less is the smallest change that forces a wrap, so an error of one in the width
    // comparison fails either here or in the check above.
    QCOMPARE(DrawWrappedText(tooNarrow, left, top, text, left + width - 1), top + lines * height);
    PageCanvas expected = makeCanvas();
    DrawTextAt(expected, left, top, wrappedAs);
    QVERIFY(tooNarrow.Image() == expected.Image());
}

void TestPrintLayout::wrapInColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column"); // the column is exactly as wide as this text
    QTest::addColumn<QString>("wrappedAs");

    QTest::newRow("space run at the break") << "aaa  bbb"
                                            << "aaa"
                                            << "aaa\nbbb";
    QTest::newRow("last space that fits") << "aaa bbb ccc"
                                          << "aaa bbb"
                                          << "aaa bbb\nccc";
    QTest::newRow("word split at the last letter that fits") << "abcdefghij"
                                                             << "abcde"
                                                             << "abcde\nfghij";
    // The long word is not started beside "ab": the break at the space comes first, and then the
    // eight letters split into 3, 3 and 2.
    QTest::newRow("short word, then a split word") << "ab mmmmmmmm"
                                                   << "mmm"
                                                   << "ab\nmmm\nmmm\nmm";
    // What is left of a split word behaves as an ordinary word, so "gh" shares its line with "ij"
    // and does not stand alone.
    QTest::newRow("tail of a split word takes the next word") << "abcdefgh ij"
                                                              << "abcdef"
                                                              << "abcdef\ngh ij";
    QTest::newRow("indent is kept") << "  ab cd"
                                    << "  ab"
                                    << "  ab\ncd";
    QTest::newRow("a tab is no wrap point") << "aa\tbb"
                                            << "aa\tb"
                                            << "aa\tb\nb";
    // A text of spaces alone draws nothing, but it still takes up one line of height.
    QTest::newRow("only spaces") << "   "
                                 << "a"
                                 << "";
    QTest::newRow("a hyphen is no wrap point") << "aaa-bbb"
                                               << "aaa-b"
                                               << "aaa-b\nbb";
    QTest::newRow("a dash is no wrap point") << "aaa\u2014bbb"
                                             << "aaa\u2014b"
                                             << "aaa\u2014b\nbb";
    // Chinese breaks between characters, never before its closing punctuation.
    QTest::newRow("ideographs break between characters") << "\u6211\u4EEC\u7684\u6069\u8D50"
                                                         << "\u6211\u4EEC\u7684"
                                                         << "\u6211\u4EEC\u7684\n\u6069\u8D50";
    // The column holds two characters, but a break after the second would put the comma at the
    // start of a line. The first line therefore ends after one character, and the second character
    // goes down together with the comma.
    QTest::newRow("no break before a full-width comma") << "\u6211\u4EEC\uFF0C\u6069\u8D50"
                                                        << "\u6211\u4EEC"
                                                        << "\u6211\n\u4EEC\uFF0C\n\u6069\u8D50";
    QTest::newRow("ideographs go on after a latin word")
        << "Lumra \u6211\u4EEC\u7684\u6069\u8D50"
        << "Lumra \u6211\u4EEC"
        << "Lumra \u6211\u4EEC\n\u7684\u6069\u8D50";
}

void TestPrintLayout::wrapInColumn()
{
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QString, wrappedAs);

    const int left = 15;
    const int top = 4;
    PageCanvas actual = makeCanvas();
    const int height = GetTextHeight(actual, QStringLiteral("Wq"));
    const int right = left + GetTextWidth(actual, column);
    // An empty wrappedAs measures 0 lines, while wrapping a text of spaces still moves down by
    // one, hence the minimum of 1.
    const int lines = qMax(1, GetTextHeight(actual, wrappedAs) / height);
    QCOMPARE(DrawWrappedText(actual, left, top, text, right), top + lines * height);

    PageCanvas expected = makeCanvas();
    DrawTextAt(expected, left, top, wrappedAs);
    QVERIFY(actual.Image() == expected.Image());
}

// The line counts are lower limits, since the exact number depends on glyph widths. In the 3 pixel
// column each W has to get a line of its own.
void TestPrintLayout::longWordIsSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("minimumLines");

    QTest::newRow("alphabet in a narrow column") << "abcdefghijklmnopqrstuvwxyz" << 60 << 3;
    QTest::newRow("long word after a short one") << "ab mmmmmmmmmmmmmmmmmmmm" << 50 << 4;
    QTest::newRow("column narrower than a letter") << "WWW" << 3 << 3;
}

void TestPrintLayout::longWordIsSplit()
{
    QFETCH(QString, text);
    QFETCH(int, columnWidth);
    QFETCH(int, minimumLines);

    const int left = 30;
    const int right = left + columnWidth;
    PageCanvas canvas = makeCanvas(400, 400);
    const int height = GetTextHeight(canvas, QStringLiteral("Wq"));
    const int bottom = DrawWrappedText(canvas, left, 0, text, right);
    QVERIFY(bottom >= minimumLines * height);
    // The result must be a whole number of lines, whatever the number of pieces.
    QCOMPARE(bottom % height, 0);

    const QRect ink = inkBounds(canvas.Image());
    QVERIFY(!ink.isNull());
    // One pixel of slack on the left allows for a glyph whose ink starts slightly before its
    // origin.
    QVERIFY(ink.left() >= left - 1);
    QVERIFY(ink.bottom() < bottom + 1);
    // A letter wider than the column still shows its first letter per line.
    const int widestLine = qMax(columnWidth, GetTextWidth(canvas, text.left(1)));
    QVERIFY2(ink.right() <= left + widestLine + 1,
             qPrintable(QStringLiteral("ink reaches x = %1").arg(ink.right())));
    if (widestLine == columnWidth)
        QVERIFY(ink.right() <= right + 1);
}

// The wrapping rule done the plain way, trying every place to break: a line
// ends at its last space, or its last line-break opportunity beside a Han
// character, that keeps it within the width; a run wider than the width
// gives as many whole graphemes as fit, at least one.
QStringList plainWrap(const PageCanvas& canvas, const QString& text, int width)
{
    // Spaces at the end of a candidate line are not drawn, so they do not count towards its width.
    // Without this, "aaa " would not fit a column that is exactly as wide as "aaa".
    const auto fits = [&](int from, int to) {
        QString line = text.mid(from, to - from);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        return GetTextWidth(canvas, line) <= width;
    };
    const auto han = [&](int i) { return text.at(i).script() == QChar::Script_Han; };
    QTextBoundaryFinder opportunities(QTextBoundaryFinder::Line, text);
    // Needs i to be at least 1 and less than the text length. The caller ensures both: it asks
    // only after a non-space has been seen on the line, and it treats the end of the text as a
    // space.
    const auto breaksInRun = [&](int i) {
        opportunities.setPosition(i);
        return opportunities.isAtBoundary() && text.at(i - 1) != QLatin1Char(' ') &&
               (han(i - 1) || han(i));
    };
    QStringList lines;
    const int n = int(text.size());
    int pos = 0;
    while (pos < n) {
        // best is where the line ends and bestNext is where the following line starts. They differ
        // by one when the break is at a space, which belongs to neither line.
        int best = -1;
        int bestNext = -1;
        bool ink = false;
        // The loop runs up to and including n, so the end of the text is tried as a break like a
        // space. Without that the last word could never finish a line.
        for (int i = pos; i <= n; ++i) {
            const bool space = i == n || text.at(i) == QLatin1Char(' ');
            if (!space && !(ink && breaksInRun(i))) {
                ink = true;
                continue;
            }
            // Spaces before the first visible character are an indent and offer no break, so "  ab
            // cd" keeps its indent on the first line. Spaces that run to the end of the text
            // become one empty line.
            if (!ink) {
                if (i == n)
                    best = bestNext = n; // only spaces left
                continue;
            }
            // Later candidates are longer, so the first one that does not fit ends the search, and
            // best keeps the last one that did.
            if (!fits(pos, i))
                break;
            best = i;
            // A run of spaces is passed one at a time. In "aaa  bbb" with room for "aaa", the
            // break at 3 is followed by one at 4, which also fits as its trailing spaces are
            // ignored, so the next line starts at 5 with "bbb".
            bestNext = space && i < n ? i + 1 : i;
            ink = ink || !space;
        }
        if (best >= 0) {
            QString line = text.mid(pos, best - pos);
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            lines << line;
            pos = bestNext;
            continue;
        }
        // Reached when not even the first possible break fits, so the run itself is cut. Grapheme
        // boundaries keep a letter and its combining accent together.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(pos);
        // The first grapheme is taken without measuring it. This guarantees that pos moves
        // forward, so the outer loop ends even when the column is narrower than a letter.
        int end = int(graphemes.toNextBoundary());
        // toNextBoundary() returns -1 after the end of the text, which stops the loop through the
        // next > 0 test.
        for (int next = int(graphemes.toNextBoundary()); next > 0 && fits(pos, next);
             next = int(graphemes.toNextBoundary()))
            end = next;
        lines << text.mid(pos, end - pos);
        pos = end;
    }
    return lines;
}

void TestPrintLayout::longRunsFillEachLine_data()
{
    QTest::addColumn<QString>("text");
    QString cjk;
    // Because 37 shares no factor with 0x5000, the 700 characters all differ. They stay between
    // U+4E00 and U+9DFF: i = 553 gives an offset of 20461, and i = 554 wraps round to 18.
    for (int i = 0; i < 700; ++i)
        cjk += QChar(0x4E00 + (i * 37) % 0x5000);
    QString mixedWidths;
    // Narrow and wide letters alternate, so lines hold different numbers of letters and a split
    // based on an average width would go wrong.
    for (int i = 0; i < 600; ++i)
        mixedWidths += QLatin1Char("iWmlw."[i % 6]);
    QString accented;
    // Each accented letter is two code units but one grapheme, so a split that counts code units
    // could leave an accent at the start of a line.
    for (int i = 0; i < 300; ++i)
        accented += QStringLiteral("e\u0301");
    QTest::newRow("ideographs without spaces") << cjk;
    QTest::newRow("letters of many widths") << mixedWidths;
    QTest::newRow("letters with combining accents") << accented;
    QTest::newRow("words around a long run")
        << QStringLiteral("Een paar woorden ") + mixedWidths.left(250) +
               QStringLiteral("  en   daarna weer gewone woorden, ") + cjk.left(90) +
               QStringLiteral(" tot het eind");
}

// Compares the real wrapping with plainWrap, line by line. When the wrapping rule changes,
// plainWrap has to change with it, or this test fails for correct output.
void TestPrintLayout::longRunsFillEachLine()
{
    QFETCH(QString, text);
    const int left = 20, right = 330;
    PageCanvas wrapped = makeCanvas(400, 2400);
    const int bottom = DrawWrappedText(wrapped, left, 0, text, right);

    const QStringList lines = plainWrap(wrapped, text, right - left);
    // Guards the test itself: with too few lines the comparison would hardly exercise the
    // splitting.
    QVERIFY(lines.size() > 5);
    const int height = GetTextHeight(wrapped, QStringLiteral("Wq"));
    QCOMPARE(bottom, int(lines.size()) * height);
    PageCanvas expected = makeCanvas(400, 2400);
    for (int k = 0; k < lines.size(); ++k)
        DrawTextAt(expected, left, k * height, lines.at(k));
    for (int k = 0; k < lines.size(); ++k) {
        // Each line's rows are compared separately so that a failure names the first line that
        // went wrong and its expected text.
        QVERIFY2(sameRows(wrapped.Image(), expected.Image(), k * height, (k + 1) * height),
                 qPrintable(QStringLiteral("line %1: %2").arg(k).arg(lines.at(k))));
    }
}

// A tab is as wide as a single space. Two tabs before a letter must add less than 20 pixels, the
// size of the font used here, which tab stops would easily exceed.
void TestPrintLayout::tabIsNotExpanded()
{
    const PageCanvas canvas = makeCanvas();
    QCOMPARE(GetTextWidth(canvas, QStringLiteral("a\tb")), GetTextWidth(canvas, "a b"));
    QVERIFY(GetTextWidth(canvas, QStringLiteral("\t\tb")) < GetTextWidth(canvas, "b") + 20);
}

// The mixed texts go both ways round because Hebrew at the start would turn a paragraph right to
// left if the base direction were taken from its first strong character.
void TestPrintLayout::leftToRightWhateverTheApplication_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapped");

    const QString mixed = QStringLiteral("abc \u05D0\u05D1\u05D2");
    QTest::newRow("latin at a point") << "Title" << false;
    QTest::newRow("latin wrapped") << "Title" << true;
    QTest::newRow("latin then hebrew at a point") << mixed << false;
    QTest::newRow("latin then hebrew wrapped") << mixed << true;
    const QString hebrewFirst = QStringLiteral("\u05D0\u05D1\u05D2 abc");
    QTest::newRow("hebrew then latin at a point") << hebrewFirst << false;
    QTest::newRow("hebrew then latin wrapped") << hebrewFirst << true;
}

void TestPrintLayout::leftToRightWhateverTheApplication()
{
    QFETCH(QString, text);
    QFETCH(bool, wrapped);

    const int x = 40;
    // The guard lives until the lambda returns, so making the canvas and drawing on it both happen
    // while it is in force. The image is returned by value and outlives the canvas.
    auto render = [&](Qt::LayoutDirection direction) {
        const LayoutDirectionGuard guard(direction);
        PageCanvas canvas = makeCanvas();
        if (wrapped)
            DrawWrappedText(canvas, x, 10, text, 380);
        else
            DrawTextAt(canvas, x, 10, text);
        return canvas.Image();
    };
    const QImage leftToRight = render(Qt::LeftToRight);
    const QImage rightToLeft = render(Qt::RightToLeft);
    QVERIFY(leftToRight == rightToLeft);

    // The ink must begin near x in either direction. The few pixels allowed cover the side bearing
    // of the first glyph.
    const QRect ink = inkBounds(rightToLeft);
    QVERIFY(ink.left() >= x - 1 && ink.left() <= x + 3);

    // The first logical word stays leftmost: no right-to-left base direction.
    const QString firstWord = text.section(' ', 0, 0);
    PageCanvas alone = makeCanvas();
    DrawTextAt(alone, x, 10, firstWord);
    const int firstWidth = GetTextWidth(alone, firstWord);
    // Just the strip as wide as the first word is compared, so the rest of the line does not
    // matter. In a right-to-left paragraph the Hebrew word would stand at the far end and this
    // strip would show other letters.
    const QImage expected = alone.Image().copy(x, 0, firstWidth, 200);
    QVERIFY(rightToLeft.copy(x, 0, firstWidth, 200) == expected);
}

void TestPrintLayout::rightToLeftCanvasStartsAtTheRight_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("one line") << false;
    QTest::newRow("wrapped in a column") << true;
}

void TestPrintLayout::rightToLeftCanvasStartsAtTheRight()
{
    QFETCH(bool, wrapped);
    const QString text =
        wrapped ? QStringLiteral("Lumra helps you find the gifts that suit you best, one "
                                 "statement at a time, and prints them.")
                : QStringLiteral("Lumra.");
    const int x = 40, right = 300, width = 400;
    // Draws the same text on a canvas of either direction and reports through bottom where it
    // ended. For DrawTextAt the end is worked out from the text height, to match what
    // DrawWrappedText returns.
    const auto render = [&](bool rightToLeft, int& bottom) {
        PageCanvas canvas = makeCanvas(width, 200);
        canvas.SetRightToLeft(rightToLeft);
        if (wrapped) {
            bottom = DrawWrappedText(canvas, x, 10, text, right);
        } else {
            DrawTextAt(canvas, x, 10, text);
            bottom = 10 + GetTextHeight(canvas, text);
        }
        return canvas.Image();
    };
    int ltrBottom = 0, rtlBottom = 0;
    const QImage ltr = render(false, ltrBottom);
    const QImage rtl = render(true, rtlBottom);
    QCOMPARE(rtlBottom, ltrBottom);
    // The canvas size does not matter here: the font is the same default one, and so is the line
    // height.
    const int lineHeight = GetTextHeight(makeCanvas(), QStringLiteral("Wq"));
    const int lines = (ltrBottom - 10) / lineHeight;
    // Wrapped text must give at least three lines, so that the loop below sees a first, a middle
    // and a last line.
    QVERIFY(wrapped ? lines >= 3 : lines == 1);

    // The same lines, each starting x from the right edge, none reaching
    // past the column's far end.
    for (int top = 10; top < ltrBottom; top += lineHeight) {
        const QRect band(0, top, width, lineHeight);
        const QRect fromLeft = inkBounds(ltr, band);
        const QRect fromRight = inkBounds(rtl, band);
        const QString where = QStringLiteral("line at %1: ink %2 to %3")
                                  .arg(top)
                                  .arg(fromRight.left())
                                  .arg(fromRight.right());
        // On a right-to-left canvas x counts from the right edge, so lines end just before 400 -
        // 40 = 360. Up to four pixels are allowed for the last glyph's bearing.
        QVERIFY2(fromRight.right() < width - x && fromRight.right() >= width - x - 4,
                 qPrintable(where));
        // The column's far end is mirrored as well: right = 300 becomes 400 - 300 = 100 from the
        // left, with one pixel of slack.
        QVERIFY2(fromRight.left() >= width - right - 1, qPrintable(where));
        // Nearly equal ink widths per line show that both directions broke the text at the same
        // places.
        QVERIFY2(qAbs(fromRight.width() - fromLeft.width()) <= 3, qPrintable(where));
        QCOMPARE(fromLeft.left() - x <= 3, true);
    }

    // Read from the right: the full stop ends the line at its left.
    if (!wrapped) {
        QVERIFY(fullStopAtLeft(rtl, rtl.rect()));
        QVERIFY(!fullStopAtLeft(ltr, ltr.rect()));
    }
}

// Starts from a red image, since on a white one a painted background could not be told from an
// untouched one.
void TestPrintLayout::lineCellIsPaintedWhite()
{
    PageCanvas canvas = makeCanvas(300, 100);
    canvas.Image().fill(Qt::red);
    const QString text = QStringLiteral("Wq xy\nz");
    DrawTextAt(canvas, 10, 10, text);

    const int height = GetTextHeight(canvas, QStringLiteral("Wq"));
    const int firstWidth = GetTextWidth(canvas, QStringLiteral("Wq xy"));
    const QImage& image = canvas.Image();
    for (int y = 10; y < 10 + height; ++y) {
        // No pixel of the first line's cell may keep the pure red, including the gaps between
        // letters and the rows above and below the ink.
        for (int x = 10; x < 10 + firstWidth; ++x)
            QVERIFY(image.pixel(x, y) != QColor(Qt::red).rgb());
    }
    // Beyond the cell of the shorter second line the old colour stays.
    QCOMPARE(image.pixel(10 + firstWidth - 1, 10 + height + 1), QColor(Qt::red).rgb());
    // The column just left of x must also be untouched, so the white cell starts exactly where the
    // text does.
    QCOMPARE(image.pixel(9, 10), QColor(Qt::red).rgb());
}

void TestPrintLayout::textOutsideTheImageIsLost()
{
    PageCanvas canvas = makeCanvas(100, 40);
    const QString title = QStringLiteral("A title wider than the page");
    const int width = GetTextWidth(canvas, title);
    QVERIFY(width > 100);
    // Centring a text that is too wide gives a negative x: a width of 250 would start at -75. The
    // visible middle part must still be drawn, which is why the ink has to reach both column 0 and
    // column 99.
    DrawTextAt(canvas, (100 - width) / 2, 0, title);
    const QRect ink = inkBounds(canvas.Image());
    QCOMPARE(ink.left(), 0);
    QCOMPARE(ink.right(), 99);

    PageCanvas below = makeCanvas(100, 40);
    const QImage blank = below.Image().copy();
    const int height = GetTextHeight(below, QStringLiteral("Wq"));
    // The text starts 20 pixels below the image, so nothing is drawn, yet the returned y still
    // counts both lines. Callers can go on adding up positions past the end of the page.
    QCOMPARE(DrawWrappedText(below, 5, 60, QStringLiteral("gone\ngone"), 95), 60 + 2 * height);
    QVERIFY(below.Image() == blank);
}

// Halves round away from zero, so 5 / 2 gives 3 and -5 / 2 gives -3. A zero divisor or a result
// too large for an int gives -1, which a caller cannot tell from a true result of -1.
void TestPrintLayout::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");

    QTest::newRow("half rounds up") << 5 << 1 << 2 << 3;
    QTest::newRow("negative half rounds away from zero") << -5 << 1 << 2 << -3;
    QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
    QTest::newRow("two negatives") << -5 << -1 << 2 << 3;
    QTest::newRow("three quarters up") << 7 << 3 << 4 << 5;
    QTest::newRow("a third down") << 1 << 1 << 3 << 0;
    QTest::newRow("two thirds up") << 2 << 1 << 3 << 1;
    QTest::newRow("15 pt at 96 dpi") << 15 << 96 << 72 << 20;
    QTest::newRow("64-bit intermediate") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    // The product of 3,000,000,000 does not fit in 32 bits although the result does, so it has to
    // be formed in a wider type before dividing. The quotient 428571428.57 rounds up.
    QTest::newRow("large") << 1000000 << 3000 << 7 << 428571429;
    QTest::newRow("zero divisor") << 5 << 7 << 0 << -1;
    QTest::newRow("overflow") << INT_MAX << 2 << 1 << -1;
}

void TestPrintLayout::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(MulDiv(a, b, c), result);
}

// Proportional printing keeps the size in inches: 96 x 192 pixels on a 96 dpi screen is 1 x 2
// inches, which is 600 x 600 at 600 x 300 dpi. Fitting uses the smaller of the two page-to-image
// ratios: for 1000 x 1000 on 4800 x 6600 these are 4.8 and 6.6, so 4.8 gives 4800 x 4800.
void TestPrintLayout::printedSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("printer"); // page width, page height, resX, resY
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<QSize>("printed");

    const QRect a4At600(4800, 6600, 600, 600);
    QTest::newRow("none keeps the pixels")
        << QSize(800, 1100) << int(poNone) << a4At600 << 96 << QSize(800, 1100);
    QTest::newRow("proportional with 600 x 300 dpi")
        << QSize(96, 192) << int(poProportional) << QRect(4800, 3300, 600, 300) << 96
        << QSize(600, 600);
    QTest::newRow("proportional rounds") << QSize(100, 100) << int(poProportional)
                                         << QRect(4800, 6600, 600, 600) << 72 << QSize(833, 833);
    QTest::newRow("fit, same proportions fill exactly")
        << QSize(800, 1100) << int(poPrintToFit) << a4At600 << 96 << QSize(4800, 6600);
    QTest::newRow("fit, wider fills the width")
        << QSize(1000, 1000) << int(poPrintToFit) << a4At600 << 96 << QSize(4800, 4800);
    QTest::newRow("fit, taller fills the height")
        << QSize(500, 1000) << int(poPrintToFit) << a4At600 << 96 << QSize(3300, 6600);
    QTest::newRow("fit, 600 x 300 dpi keeps proportions")
        << QSize(793, 1122) << int(poPrintToFit) << QRect(4800, 3300, 600, 300) << 96
        << QSize(2332, 3300);
    // Filling the height of 8 would need a width of 3 * 8 / 7 = 3.43, which rounds to 3 but is
    // really too wide. The choice must therefore be made before rounding, and the width decides,
    // giving 3 x 7.
    QTest::newRow("fit, width rounds to the page width")
        << QSize(3, 7) << int(poPrintToFit) << QRect(3, 8, 600, 600) << 96 << QSize(3, 7);
    QTest::newRow("fit, landscape") << QSize(1122, 793) << int(poPrintToFit)
                                    << QRect(6600, 4800, 600, 600) << 96 << QSize(6600, 4665);
}

void TestPrintLayout::printedSize()
{
    QFETCH(QSize, image);
    QFETCH(int, scale);
    QFETCH(QRect, printer);
    QFETCH(int, screenDpi);
    QFETCH(QSize, printed);

    // The QRect merely carries four numbers: its x and y hold the page size, and its width and
    // height hold the resolutions.
    const PrinterMetrics metrics{printer.x(), printer.y(), printer.width(), printer.height()};
    const QSize size = PrintedSize(image, TPrintScale(scale), metrics, screenDpi);
    QCOMPARE(size, printed);
    // Rounding must never push a fitted image past the page, not even by one pixel.
    if (scale == poPrintToFit)
        QVERIFY(size.width() <= metrics.pageWidth && size.height() <= metrics.pageHeight);
}

void TestPrintLayout::metricsAreThePrintableArea()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);

    const PrinterMetrics metrics = metricsOf(printer);
    QCOMPARE(metrics.resX, 300);
    QCOMPARE(metrics.resY, 300);
    // A4 at 300 dpi is 2480 x 3508 pixels, and an inch of margin on both sides takes off 600. Two
    // pixels are allowed for the rounding of the page size.
    QVERIFY(qAbs(metrics.pageWidth - (2480 - 600)) <= 2);
    QVERIFY(qAbs(metrics.pageHeight - (3508 - 600)) <= 2);
    QCOMPARE(metrics.pageWidth, printer.width());
    QCOMPARE(metrics.pageHeight, printer.height());

    // In full page mode QPrinter's own width() and height() cover the whole sheet. metricsOf must
    // still give the area inside the margins, so the values may not change.
    printer.setFullPage(true);
    const PrinterMetrics fullPage = metricsOf(printer);
    QCOMPARE(fullPage.pageWidth, metrics.pageWidth);
    QCOMPARE(fullPage.pageHeight, metrics.pageHeight);
}

void TestPrintLayout::printBitmapToPdf()
{
    const QString pdftoppm = lumra::testing::pdfTool("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // Resolution 144 and 72 dpi rendering: two printer pixels per PDF pixel.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setResolution(144);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The left and top margins differ, so swapping the two offsets would move the blocks and be
    // noticed.
    printer.setPageMargins(QMarginsF(36, 72, 36, 36), QPageLayout::Point);
    // Full page mode is set beforehand to check two things: the image still starts at the margins,
    // and the mode is still on after printing.
    printer.setFullPage(true);

    QImage image(400, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // One block touches the image's top left corner and the other its bottom right corner, so
        // together they show where the printed image begins and ends. Their sizes differ, so they
        // cannot be mistaken for each other.
        painter.fillRect(QRect(0, 0, 100, 50), Qt::black);
        painter.fillRect(QRect(350, 560, 50, 40), Qt::black);
    }
    const QImage original = image.copy();

    PrintBitmap(image, poPrintToFit, printer, 96);
    QVERIFY(image == original);
    QVERIFY(printer.fullPage());

    QVERIFY(lumra::testing::runPdfTool(
                "pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                             lumra::testing::pdfToolPath(printer.outputFileName()),
                             lumra::testing::pdfToolPath(dir.filePath(QStringLiteral("out")))})
                .ok);
    const QStringList pages =
        QDir(dir.path()).entryList({QStringLiteral("out*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages.first()));
    QVERIFY(!page.isNull());
    // At 72 dpi one pixel is one point, so an A4 page is 595 x 842 and the margins given in points
    // can be used directly as pixel positions.
    QCOMPARE(page.size(), QSize(595, 842));

    const PrinterMetrics metrics = metricsOf(printer);
    const QSize printed = PrintedSize(image.size(), poPrintToFit, metrics, 96);
    QCOMPARE(printed.height(), metrics.pageHeight); // taller than the area: fills the height
    auto toPage = [](qreal printerPixels) { return printerPixels / 2.0; };
    // Printer pixels per image pixel in each direction, used to work out the printed size of the
    // first block.
    const qreal sx = qreal(printed.width()) / image.width();
    const qreal sy = qreal(printed.height()) / image.height();
    const int tolerance = 3;

    const QRect topLeft = inkBounds(page, QRect(0, 0, 300, 300));
    const QRectF expectedTopLeft(36, 72, toPage(100 * sx), toPage(50 * sy));
    QVERIFY2(qAbs(topLeft.left() - expectedTopLeft.left()) <= tolerance &&
                 qAbs(topLeft.top() - expectedTopLeft.top()) <= tolerance &&
                 qAbs(topLeft.width() - expectedTopLeft.width()) <= tolerance &&
                 qAbs(topLeft.height() - expectedTopLeft.height()) <= tolerance,
             qPrintable(QStringLiteral("top-left block at %1,%2 %3x%4")
                            .arg(topLeft.x())
                            .arg(topLeft.y())
                            .arg(topLeft.width())
                            .arg(topLeft.height())));

    // The searched area starts well past the end of the first block and before the start of the
    // second, so the two boxes cannot mix.
    const QRect bottomRight = inkBounds(page, QRect(300, 400, 295, 442));
    const QPointF expectedEnd(36 + toPage(printed.width()), 72 + toPage(printed.height()));
    // QRect::right() and bottom() are the last pixels inside the box, so 1 is added to get the
    // edge itself.
    QVERIFY2(qAbs(bottomRight.right() + 1 - expectedEnd.x()) <= tolerance &&
                 qAbs(bottomRight.bottom() + 1 - expectedEnd.y()) <= tolerance,
             qPrintable(QStringLiteral("bottom-right block ends at %1,%2, expected %3,%4")
                            .arg(bottomRight.right() + 1)
                            .arg(bottomRight.bottom() + 1)
                            .arg(expectedEnd.x())
                            .arg(expectedEnd.y())));
    // Nothing else is printed: the rest of the page stays white.
    QCOMPARE(inkBounds(page), topLeft | bottomRight);
}

// The last row differs from grey by one step in blue and must still be stored as colour, so the
// test for grey has no tolerance.
void TestPrintLayout::printBitmapSendsGreyWithoutColour_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QString>("stored");
    QTest::newRow("black and grey text") << QColor(Qt::black) << "gray";
    QTest::newRow("one red mark") << QColor(Qt::red) << "rgb";
    QTest::newRow("nearly grey blue") << QColor(120, 120, 121) << "rgb";
}

void TestPrintLayout::printBitmapSendsGreyWithoutColour()
{
    QFETCH(QColor, ink);
    QFETCH(QString, stored);
    const QString pdfimages = lumra::testing::pdfTool("pdfimages");
    if (pdfimages.isEmpty())
        QSKIP("pdfimages (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setResolution(300);
    // The printer is set to colour explicitly, so a grey image in the PDF must come from what
    // PrintBitmap found in the pixels. The mode must read the same after printing.
    printer.setColorMode(QPrinter::Color);

    // Antialiased text makes many greys; the mark is the only other colour.
    PageCanvas canvas = makeCanvas(300, 120);
    DrawWrappedText(canvas, 10, 10, QStringLiteral("Grijze tekst op wit papier"), 290);
    // The temporary painter is destroyed at the end of this statement, so the image is no longer
    // being painted on when PrintBitmap reads it.
    QPainter(&canvas.Image()).fillRect(QRect(250, 90, 20, 20), ink);
    PrintBitmap(canvas.Image(), poPrintToFit, printer, 96);
    QCOMPARE(printer.colorMode(), QPrinter::Color);

    const auto list = lumra::testing::runPdfTool(
        "pdfimages",
        {QStringLiteral("-list"), lumra::testing::pdfToolPath(printer.outputFileName())});
    QVERIFY(list.ok);
    const QStringList rows =
        QString::fromLatin1(list.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3); // two heading lines and the one image
    // The colour space is the sixth column of the listing, index 5 here. simplified() first
    // reduces the padding between columns to single spaces, or the index would count empty fields.
    QCOMPARE(rows.last().simplified().section(QLatin1Char(' '), 5, 5), stored);

    // Either way the printer gets every pixel as it was.
    QVERIFY(lumra::testing::runPdfTool(
                "pdfimages",
                {QStringLiteral("-png"), lumra::testing::pdfToolPath(printer.outputFileName()),
                 lumra::testing::pdfToolPath(dir.filePath(QStringLiteral("image")))})
                .ok);
    // The conversion brings grey and colour files to one pixel format before the comparison.
    // Equality then shows that the image was stored without loss and at its own size.
    const QImage sent =
        QImage(dir.filePath(QStringLiteral("image-000.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(sent == canvas.Image());
}

void TestPrintLayout::printBitmapFailsToStart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF file cannot be created and painting cannot begin.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/page.pdf")));

    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Qt prints this warning when the painter cannot start. The text must match exactly, and the
    // test also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    try {
        PrintBitmap(image, poPrintToFit, printer, 96);
        QFAIL("no error for a printer that cannot start");
    } catch (const Error& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Printing failed: the printer could not be started."));
    }
    // A failed start must leave the printer as it was, out of full page mode, and must not leave a
    // file behind.
    QVERIFY(!printer.fullPage());
    QVERIFY(!QFile::exists(printer.outputFileName()));
}

// The macro creates the application object before the tests run, which fonts and text drawing
// need. The moc file is included here because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
