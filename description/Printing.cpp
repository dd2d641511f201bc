#include "description/Printing.h"

#include "app/UfrmMain.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/Services.h"

#include <QPrinter>
#include <QWidget>

#include <array>

namespace lumra {

namespace {

const QString LineProbe = QStringLiteral("Wq");

// A white page image of k times screen resolution, with the title font set.
PageCanvas startPage(const PrintSetup& setup, int k)
{
    const PrinterMetrics& p = setup.printer;
    const int width = k * MulDiv(p.pageWidth, setup.screenDpi, p.resX);
    const int height = k * MulDiv(p.pageHeight, setup.screenDpi, p.resY);
    if (width <= 0 || height <= 0)
        throw Error(QStringLiteral("Printing failed: the printer reports no printable area."));
    PageCanvas canvas(width, height);
    // A page too large for memory gives a null image rather than an exception.
    if (canvas.Image().isNull())
        throw Error(QStringLiteral("Printing failed: there is not enough memory for the page."));
    canvas.SetFontResolution(k * setup.screenDpi);
    canvas.SetFontName(setup.fontName);
    canvas.SetFontCharSet(setup.fontCharSet);
    canvas.SetFontSize(setup.fontSizeBig);
    canvas.SetFontColor(Qt::black);
    canvas.SetRightToLeft(setup.rightToLeft);
    return canvas;
}

// On a page at twice the screen resolution a pixel covers about ten dots of a
// 600 dpi printer, so a sixteenth of its ink is less than one dot: such faint
// ink is left as paper, and ink short of full by as little is made full. Only
// the smoothed edges of glyphs have such values; the page then holds about a
// tenth less to compress and send, and prints the same.
void settleFaintInk(PageCanvas& canvas)
{
    static constexpr std::array<uchar, 256> settled = [] {
        std::array<uchar, 256> table{};
        for (int v = 0; v < 256; ++v)
            table[v] = uchar(v < 16 ? 0 : v > 239 ? 255 : v);
        return table;
    }();
    const QRect area = canvas.DrawnArea();
    QImage& image = canvas.Image();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            if (pixel != 0xffffffffu)
                line[x] = qRgb(settled[qRed(pixel)], settled[qGreen(pixel)], settled[qBlue(pixel)]);
        }
    }
}

std::shared_ptr<QPrinter> sharedPrinter()
{
    static std::weak_ptr<QPrinter> current;
    std::shared_ptr<QPrinter> printer = current.lock();
    if (!printer) {
        printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        current = printer;
    }
    return printer;
}

} // namespace

PrintSetup CurrentPrintSetup(const QPrinter& printer)
{
    PrintSetup setup;
    setup.printer = metricsOf(printer);
    setup.screenDpi = screenLogicalDpi();
    if (frmMain) {
        setup.fontName = frmMain->PrintFontName;
        setup.fontCharSet = frmMain->FontCharSet;
        setup.fontSizeBig = frmMain->PrintFontSizeBig;
        setup.fontSizeSmall = frmMain->PrintFontSizeSmall;
    }
    // Only a full right-to-left language mirrors the page, as it mirrors the windows.
    if (TTntMemIniFile* language = LangIni())
        setup.rightToLeft = language->GetString(QStringLiteral("Font"), QStringLiteral("BiDi"),
                                                QString()) == QLatin1String("RtoL");
    return setup;
}

namespace {

// The body's column on a description page of width W at resolution R.
int bodyLeft(int R)
{
    return R / 4;
}
int bodyRight(int W)
{
    return W - W / 11;
}

// A long help text, or a script drawn larger, would otherwise lose its end
// and the address below the page's edge.
int fittingBodySize(PageCanvas& canvas, int small, const QString& body)
{
    const int W = canvas.Width();
    const int least = qMax(1, small / 2);
    for (int size = small;; --size) {
        canvas.SetFontSize(size);
        const int f = GetTextHeight(canvas, LineProbe);
        const int height =
            GetWrappedTextHeight(canvas, bodyLeft(canvas.FontResolution()), body, bodyRight(W));
        if (size <= least || 3 * f + height + 3 * f <= canvas.Height())
            return size;
    }
}

} // namespace

int DescriptionBodySize(const PrintSetup& setup, const QString& body)
{
    PageCanvas canvas = startPage(setup, 1);
    return fittingBodySize(canvas, setup.fontSizeSmall, body);
}

QImage ComposeDescriptionPage(const PrintSetup& setup, const QString& title, const QString& body,
                              const QString& address)
{
    PageCanvas canvas = startPage(setup, 1);
    const int W = canvas.Width();
    const int R = canvas.FontResolution();

    DrawTextAt(canvas, (W - GetTextWidth(canvas, title)) / 2, 0, title);
    const int m = bodyLeft(R);
    canvas.SetFontSize(fittingBodySize(canvas, setup.fontSizeSmall, body));
    const int f = GetTextHeight(canvas, LineProbe);
    const int b = DrawWrappedText(canvas, m, 3 * f, body, bodyRight(W));
    DrawTextAt(canvas, m, b + 2 * f, address);
    return canvas.Image();
}

QImage ComposeResultsPage(const PrintSetup& setup, const QString& title,
                          const QList<QPair<QString, QString>>& rows, const QString& address)
{
    PageCanvas canvas = startPage(setup, 2);
    const int W = canvas.Width();
    const int R = canvas.FontResolution();

    const int d = GetTextHeight(canvas, LineProbe);
    DrawTextAt(canvas, (W - GetTextWidth(canvas, title)) / 2, 2 * d, title);
    canvas.SetFontSize(setup.fontSizeSmall);
    const int f = GetTextHeight(canvas, LineProbe);
    const int m = R;
    for (int r = 0; r < rows.size(); ++r) {
        const int y = (r + 5) * f;
        DrawTextAt(canvas, m, y, rows.at(r).first);
        DrawTextAt(canvas, W / 2, y, rows.at(r).second);
    }
    DrawTextAt(canvas, m, 27 * f, address);
    settleFaintInk(canvas);
    return canvas.Image();
}

PrintDialog::PrintDialog(QWidget* owner) : QObject(owner) {}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::Execute()
{
    return services().runPrintDialog(Printer(), qobject_cast<QWidget*>(parent()));
}

QPrinter& PrintDialog::Printer()
{
    if (!m_printer)
        m_printer = sharedPrinter();
    return *m_printer;
}

} // namespace lumra
