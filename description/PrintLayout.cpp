#include "description/PrintLayout.h"

#include "platform/Errors.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace lumra {

namespace {

constexpr QChar kSpace = u' ';
// Has a space's width but is no wrap point and takes no tab stop.
constexpr QChar kTabStandIn = QChar(0x00A0);

// One line of the text block between breaks, prefixes resolved.
struct Paragraph {
    QString text;
    QList<QTextLayout::FormatRange> underlines;
};

QTextLayout::FormatRange underlineRange(int start, int length)
{
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format.setFontUnderline(true);
    return range;
}

QList<Paragraph> paragraphsOf(const QString& text)
{
    QList<Paragraph> result;
    if (text.isEmpty())
        return result;
    Paragraph current;
    bool underlineNext = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            result.append(current);
            current = Paragraph();
            underlineNext = false;
            if (i + 1 == n)
                return result;
            continue;
        }
        if (c == u'&') {
            if (i + 1 < n && text.at(i + 1) == u'&') {
                current.text += c;
                ++i;
            } else {
                underlineNext = true;
            }
            continue;
        }
        if (underlineNext) {
            const bool pair = c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
            current.underlines.append(underlineRange(int(current.text.size()), pair ? 2 : 1));
            underlineNext = false;
        }
        current.text += (c == u'\t') ? kTabStandIn : c;
    }
    result.append(current);
    return result;
}

// Font, metrics device and line metrics of a canvas.
struct Context {
    QFont font;
    const QPaintDevice* device = nullptr;
    int lineHeight = 0;
    int ascent = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

Context contextOf(const PageCanvas& canvas)
{
    Context context;
    context.font = canvas.Font();
    if (!canvas.Image().isNull())
        context.device = &canvas.Image();
    const QFontMetrics metrics(context.font, context.device);
    context.ascent = metrics.ascent();
    context.lineHeight = metrics.ascent() + metrics.descent();
    context.direction = canvas.RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return context;
}

// One unwrapped line of text, laid out with its underlines. Measuring and
// drawing go through the same layout so that both agree to the pixel.
class LineLayout {
public:
    LineLayout(const Paragraph& paragraph, int from, int to, const Context& context)
        : m_layout(paragraph.text.mid(from, to - from), context.font, context.device)
    {
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(context.direction);
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        m_layout.setTextOption(option);

        QList<QTextLayout::FormatRange> formats;
        for (const QTextLayout::FormatRange& range : paragraph.underlines) {
            const int start = qMax(range.start, from);
            const int end = qMin(range.start + range.length, to);
            if (start < end)
                formats.append(underlineRange(start - from, end - start));
        }
        m_layout.setFormats(formats);

        m_layout.beginLayout();
        m_line = m_layout.createLine();
        m_line.setLineWidth(1e6);
        m_line.setPosition(QPointF(0, 0));
        m_layout.endLayout();
    }

    int width() const { return qCeil(m_line.naturalTextWidth()); }

    void draw(QPainter& painter, int x, int baseline) const
    {
        m_layout.draw(&painter, QPointF(x, baseline - m_line.ascent()));
    }

private:
    QTextLayout m_layout;
    QTextLine m_line;
};

struct BlockLine {
    const Paragraph* paragraph;
    int from;
    int to;
};

bool isSpace(const Paragraph& paragraph, int i)
{
    return paragraph.text.at(i) == kSpace;
}

int trimmedEnd(const Paragraph& paragraph, int from, int to)
{
    while (to > from && isSpace(paragraph, to - 1))
        --to;
    return to;
}

// Answers whether pieces of one paragraph fit the column, each piece measured
// by its own layout, as it will be drawn. A long piece is first tried by its
// beginning, doubling in length: a run far wider than the column is then never
// laid out whole, so wrapping costs about the length of the text.
class ColumnFit {
public:
    ColumnFit(const Paragraph& paragraph, int width, const Context& context)
        : m_paragraph(paragraph), m_width(width), m_context(context)
    {
    }

    bool fits(int from, int to)
    {
        to = trimmedEnd(m_paragraph, from, to);
        for (int probe = kFirstProbe; to - from > probe; probe *= 2) {
            const int cut = graphemeBoundaryFrom(from + probe);
            if (cut >= to)
                break;
            if (!layoutFits(from, cut))
                return false;
        }
        return layoutFits(from, to);
    }

    // The paragraph's grapheme boundaries, found once for all its lines.
    QTextBoundaryFinder& graphemes()
    {
        if (!m_graphemes)
            m_graphemes.emplace(QTextBoundaryFinder::Grapheme, m_paragraph.text);
        return *m_graphemes;
    }

private:
    static constexpr int kFirstProbe = 64;

    bool layoutFits(int from, int to) const
    {
        return LineLayout(m_paragraph, from, to, m_context).width() <= m_width;
    }

    int graphemeBoundaryFrom(int i)
    {
        QTextBoundaryFinder& finder = graphemes();
        finder.setPosition(i);
        if (finder.isAtBoundary())
            return i;
        const qsizetype next = finder.toNextBoundary();
        return next < 0 ? int(m_paragraph.text.size()) : int(next);
    }

    const Paragraph& m_paragraph;
    int m_width;
    const Context& m_context;
    std::optional<QTextBoundaryFinder> m_graphemes;
};

// The largest k from least on for which fits(k) holds, taking least even
// when it does not; fits must hold up to some k and fail beyond it. The
// search starts at guess (the answer for the line before, which in long runs
// is nearly always right), gallops to a k that fits and one that does not,
// then halves the gap.
template <class Fits>
std::size_t lastFitting(const Fits& fits, std::size_t least, std::size_t guess)
{
    std::size_t good = least, bad = least + 1;
    if (guess > least && !fits(guess)) {
        bad = guess;
        for (std::size_t step = 1; bad > step + least; step *= 2) {
            if (fits(bad - step)) {
                good = bad - step;
                break;
            }
            bad -= step;
        }
    } else {
        good = std::max(guess, least);
        std::size_t step = 1;
        while (fits(good + step)) {
            good += step;
            step *= 2;
        }
        bad = good + step;
    }
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return good;
}

// The longest run of whole graphemes from pos that fits, at least one; the
// run ends before wordEnd, which is known not to fit. count is the number of
// graphemes that made the line before, updated.
int splitWord(ColumnFit& column, int pos, int wordEnd, std::size_t& count)
{
    QTextBoundaryFinder& finder = column.graphemes();
    std::vector<int> ends; // ends[k - 1]: the end of the first k graphemes
    const auto end = [&](std::size_t k) {
        while (ends.size() < k) {
            // Measuring moves the finder too: start from the last end found.
            finder.setPosition(ends.empty() ? pos : ends.back());
            const qsizetype next = finder.toNextBoundary();
            ends.push_back(next < 0 || next > wordEnd ? wordEnd : int(next));
        }
        return ends[k - 1];
    };
    count = lastFitting([&](std::size_t k) { return end(k) < wordEnd && column.fits(pos, end(k)); },
                        1, count);
    return end(count);
}

// Characters of scripts written without spaces between words (Chinese,
// Japanese, Thai and their neighbours), with their punctuation.
bool writtenWithoutSpaces(char32_t c)
{
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
        return true;
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return true;
    default:
        return false;
    }
}

char32_t codePointBefore(const QString& text, int i)
{
    const QChar low = text.at(i - 1);
    if (low.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 2), low);
    return low.unicode();
}

char32_t codePointAt(const QString& text, int i)
{
    const QChar high = text.at(i);
    if (high.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, text.at(i + 1));
    return high.unicode();
}

// breakBefore[i]: a line may also end before i, inside a run without spaces,
// where Unicode line breaking allows it next to a character of a script
// written without spaces. Text of other scripts keeps its spaces as the only
// places to break.
std::vector<bool> breaksWithoutSpaces(const Paragraph& paragraph)
{
    const QString& text = paragraph.text;
    const int n = int(text.size());
    std::vector<bool> breakBefore;
    bool any = false;
    for (int i = 0; i < n && !any; ++i)
        any = writtenWithoutSpaces(codePointAt(text, i));
    if (!any)
        return breakBefore;
    breakBefore.assign(n + 1, false);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype b = lines.toNextBoundary(); b > 0 && b < n; b = lines.toNextBoundary()) {
        const int i = int(b);
        if (text.at(i - 1) == kSpace || text.at(i) == kSpace)
            continue;
        breakBefore[i] = writtenWithoutSpaces(codePointBefore(text, i)) ||
                         writtenWithoutSpaces(codePointAt(text, i));
    }
    return breakBefore;
}

// Greedy wrapping: the line ends at its last space (or, in text written
// without spaces, its last break opportunity) that keeps the text within the
// column; a run that fits nowhere is cut between graphemes.
void wrapParagraph(const Paragraph& paragraph, int width, const Context& context,
                   std::vector<BlockLine>& lines)
{
    const int n = int(paragraph.text.size());
    if (n == 0) {
        lines.push_back({&paragraph, 0, 0});
        return;
    }
    // wordEnd[i]: the first space at or after i, the first place to break
    // after i inside a run, or n.
    const std::vector<bool> breakBefore = breaksWithoutSpaces(paragraph);
    std::vector<int> wordEnd(n + 1, n);
    for (int i = n - 1; i >= 0; --i) {
        if (isSpace(paragraph, i))
            wordEnd[i] = i;
        else
            wordEnd[i] = !breakBefore.empty() && breakBefore[i + 1] ? i + 1 : wordEnd[i + 1];
    }

    ColumnFit column(paragraph, width, context);
    std::size_t graphemesPerCut = 0;
    std::size_t wordsPerLine = 0;
    int pos = 0;
    while (pos < n) {
        int i = pos;
        while (i < n && isSpace(paragraph, i))
            ++i;
        // Where the next line starts; only spaces left give an empty-looking line.
        int nextLine = i == n ? n : -1;
        // Each word end is a place to break, and so is every space after it,
        // which leaves the same text on the line. starts[k] is where the k-th
        // word from i begins; the line is searched by galloping over them, as
        // text without spaces has a place to break after nearly every letter.
        std::vector<int> starts{i};
        const auto startOf = [&](std::size_t k) {
            while (starts.size() <= k && starts.back() < n) {
                int next = wordEnd[starts.back()];
                while (next < n && isSpace(paragraph, next))
                    ++next;
                starts.push_back(next);
            }
            return k < starts.size() ? starts[k] : n;
        };
        const auto fitsUpTo = [&](std::size_t k) {
            return startOf(k) < n && column.fits(pos, wordEnd[startOf(k)]);
        };
        if (fitsUpTo(0)) {
            wordsPerLine = lastFitting(fitsUpTo, 0, wordsPerLine);
            nextLine = startOf(wordsPerLine + 1);
        }
        if (nextLine >= 0) {
            lines.push_back({&paragraph, pos, trimmedEnd(paragraph, pos, nextLine)});
            pos = nextLine;
            continue;
        }
        const int end = splitWord(column, pos, wordEnd[starts.front()], graphemesPerCut);
        lines.push_back({&paragraph, pos, end});
        pos = end;
    }
}

std::vector<BlockLine> unwrappedLines(const QList<Paragraph>& paragraphs)
{
    std::vector<BlockLine> lines;
    for (const Paragraph& paragraph : paragraphs)
        lines.push_back({&paragraph, 0, int(paragraph.text.size())});
    return lines;
}

// Returns the part of the image that was drawn on.
QRect drawBlock(PageCanvas& canvas, const Context& context, int x, int y,
                const std::vector<BlockLine>& lines)
{
    if (lines.empty() || canvas.Image().isNull())
        return {};
    std::deque<LineLayout> layouts;
    int widest = 0;
    for (const BlockLine& line : lines) {
        layouts.emplace_back(*line.paragraph, line.from, line.to, context);
        widest = qMax(widest, layouts.back().width());
    }
    // Right to left, x counts from the right edge and the lines end there.
    const bool rightToLeft = context.direction == Qt::RightToLeft;
    const int start = rightToLeft ? canvas.Width() - x : x;
    const auto leftOf = [&](int width) { return rightToLeft ? start - width : start; };
    const QRect block(leftOf(widest) - 1, y - 1, widest + 2,
                      int(lines.size()) * context.lineHeight + 2);
    QPainter painter(&canvas.Image());
    painter.setClipRect(block);
    painter.setPen(canvas.FontColor());
    for (std::size_t k = 0; k < layouts.size(); ++k) {
        const int top = y + int(k) * context.lineHeight;
        const int width = layouts[k].width();
        const int left = leftOf(width);
        if (width > 0)
            painter.fillRect(QRect(left, top, width, context.lineHeight), Qt::white);
        layouts[k].draw(painter, left, top + context.ascent);
    }
    return block & canvas.Image().rect();
}

} // namespace

PageCanvas::PageCanvas(int width, int height)
{
    SetSize(width, height);
}

void PageCanvas::SetSize(int width, int height)
{
    m_image = QImage(qMax(0, width), qMax(0, height), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    m_drawn = QRect();
}

QFont PageCanvas::Font() const
{
    QFont font(m_fontName);
    font.setPixelSize(qMax(1, MulDiv(m_points, m_resolution, 72)));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Grey edges only: colour fringes mean nothing on paper and would make
    // the page a colour picture.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

int GetTextHeight(const PageCanvas& canvas, const QString& text)
{
    const QList<Paragraph> paragraphs = paragraphsOf(text);
    if (paragraphs.isEmpty())
        return 0;
    return int(paragraphs.size()) * contextOf(canvas).lineHeight;
}

int GetTextWidth(const PageCanvas& canvas, const QString& text)
{
    const QList<Paragraph> paragraphs = paragraphsOf(text);
    const Context context = contextOf(canvas);
    int widest = 0;
    for (const Paragraph& paragraph : paragraphs) {
        const LineLayout layout(paragraph, 0, int(paragraph.text.size()), context);
        widest = qMax(widest, layout.width());
    }
    return widest;
}

void DrawTextAt(PageCanvas& canvas, int x, int y, const QString& text)
{
    const QList<Paragraph> paragraphs = paragraphsOf(text);
    canvas.m_drawn |= drawBlock(canvas, contextOf(canvas), x, y, unwrappedLines(paragraphs));
}

namespace {

std::vector<BlockLine> wrappedLines(const QList<Paragraph>& paragraphs, int width,
                                    const Context& context)
{
    std::vector<BlockLine> lines;
    for (const Paragraph& paragraph : paragraphs)
        wrapParagraph(paragraph, width, context, lines);
    return lines;
}

} // namespace

int DrawWrappedText(PageCanvas& canvas, int left, int top, const QString& text, int right)
{
    const QList<Paragraph> paragraphs = paragraphsOf(text);
    if (paragraphs.isEmpty())
        return top;
    const Context context = contextOf(canvas);
    const std::vector<BlockLine> lines = wrappedLines(paragraphs, right - left, context);
    canvas.m_drawn |= drawBlock(canvas, context, left, top, lines);
    return top + int(lines.size()) * context.lineHeight;
}

int GetWrappedTextHeight(const PageCanvas& canvas, int left, const QString& text, int right)
{
    const QList<Paragraph> paragraphs = paragraphsOf(text);
    if (paragraphs.isEmpty())
        return 0;
    const Context context = contextOf(canvas);
    return int(wrappedLines(paragraphs, right - left, context).size()) * context.lineHeight;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t divisor = c < 0 ? -std::int64_t(c) : c;
    const std::int64_t magnitude = (product < 0 ? -product : product) + divisor / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t result = (negative ? -1 : 1) * (magnitude / divisor);
    if (result > INT_MAX || result < -INT_MAX)
        return -1;
    return int(result);
}

PrinterMetrics metricsOf(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    const QRect area = layout.paintRectPixels(printer.resolution());
    return {area.width(), area.height(), printer.logicalDpiX(), printer.logicalDpiY()};
}

QSize PrintedSize(QSize image, TPrintScale scale, const PrinterMetrics& printer, int screenDpi)
{
    const int w = image.width();
    const int h = image.height();
    switch (scale) {
    case poNone:
        break;
    case poProportional:
        return {MulDiv(w, printer.resX, screenDpi), MulDiv(h, printer.resY, screenDpi)};
    case poPrintToFit: {
        const int pw = MulDiv(w, printer.pageHeight, h);
        if (pw < printer.pageWidth)
            return {pw, printer.pageHeight};
        return {printer.pageWidth, MulDiv(h, printer.pageWidth, w)};
    }
    }
    return {w, h};
}

int screenLogicalDpi()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInch());
    }
    return 96;
}

void PrintBitmap(const QImage& image, TPrintScale scale, QPrinter& printer, int screenDpi)
{
    // Settings changed for this job only, put back whatever happens.
    struct SettingsRestorer {
        QPrinter& printer;
        bool fullPage;
        QPrinter::ColorMode colorMode;
        ~SettingsRestorer()
        {
            printer.setFullPage(fullPage);
            printer.setColorMode(colorMode);
        }
    } restorer{printer, printer.fullPage(), printer.colorMode()};
    printer.setFullPage(false);
    // A page without colour goes as grey: a third of the data to compress and send.
    if (image.allGray())
        printer.setColorMode(QPrinter::GrayScale);

    QPainter painter; // ends the job if it leaves early
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Printing failed: the printer could not be started."));
    {
        // Opaque pixels: the page gets the colours as they are, nothing blended.
        const QImage copy = image.convertToFormat(QImage::Format_RGB32);
        const QSize size = PrintedSize(copy.size(), scale, metricsOf(printer), screenDpi);
        if (size.width() > 0 && size.height() > 0) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            // Otherwise a PDF printer stores the page as a JPEG, which blurs the text.
            painter.setRenderHint(QPainter::LosslessImageRendering, true);
            painter.drawImage(QRect(QPoint(0, 0), size), copy);
        }
    }
    const bool drawn = printer.printerState() != QPrinter::Error;
    if (!painter.end() || !drawn)
        throw Error(QStringLiteral("Printing failed: the page could not be sent to the printer."));
}

void PrintBitmap(const QImage& image, TPrintScale scale, QPrinter& printer)
{
    PrintBitmap(image, scale, printer, screenLogicalDpi());
}

} // namespace lumra
