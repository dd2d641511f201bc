// Printing the results page and a description through the print dialog. The
// printer writes a PDF file; the page is rendered back with poppler and read
// for ink, as a reader would look at the paper.

#include "tests/support/AppFixture.h"
#include "tests/support/Ink.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestFiles.h"

#include "app/UfrmMain.h"
#include "description/PrintLayout.h"
#include "description/Printing.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "questionnaire/UQuestions.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace lumra;
using lumra::testing::AppRun;
using lumra::testing::fullStopAtLeft;
using lumra::testing::whenModal;

using lumra::testing::LayoutDirectionGuard;

namespace {

// One rendered pixel is about a quarter of a millimetre, so the tolerance below is roughly three
// quarters of a millimetre on paper.
constexpr int RenderDpi = 100;
// Rendered pixels a printed edge may lie from where the layout puts it:
// glyph smoothing at both scalings and rounding of the page position.
constexpr int Tolerance = 3;

// The paper chosen in the print dialog.
struct Paper {
    // The data rows fill these fields by position, so their order matters. The defaults serve the
    // tests that print with Paper{}.
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 300;
    qreal marginMm = 10;
};

// What the print dialog was left with and where the page went.
struct PrintJob {
    // Metrics and area stay unset until the print dialog is answered, so read them only after a
    // print button has been clicked.
    PrinterMetrics metrics;
    QRectF printableArea; // points, on the paper
    QString file;
};

void setUpPdf(QPrinter& printer, const Paper& paper, const QString& file)
{
    // The format goes first because it selects the print engine that receives the other settings.
    // Paper size and orientation come before the margins, which are measured against the page.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(paper.resolution);
    printer.setPageSize(QPageSize(paper.size));
    printer.setPageOrientation(paper.orientation);
    printer.setPageMargins(
        QMarginsF(paper.marginMm, paper.marginMm, paper.marginMm, paper.marginMm),
        QPageLayout::Millimeter);
}

// Answers the next print dialogs with the paper, printing into the file.
void confirmWith(AppRun& run, const Paper& paper, const QString& file, PrintJob& job)
{
    job.file = file;
    run.services.confirmPrint = true;
    // Paper and file are copied into the callback, but job is held by reference, so the caller's
    // job must outlive every print made with this setup.
    run.services.printerSetup = [paper, file, &job](QPrinter& printer) {
        setUpPdf(printer, paper, file);
        // Read after setUpPdf, since resolution, paper and margins decide the metrics.
        job.metrics = metricsOf(printer);
        // In points of 1/72 inch from the corner of the paper: a margin of 10 mm puts the top left
        // at about 28.3 points.
        job.printableArea = printer.pageLayout().paintRect(QPageLayout::Point);
    };
}

QString tool(const char* name)
{
    return lumra::testing::pdfTool(name);
}

using lumra::testing::pdfToolPath;

// One tool renders the page, one counts pages and one extracts the picture. Tests that read the
// paper are skipped when any of the three is not found.
bool havePoppler()
{
    return !tool("pdftoppm").isEmpty() && !tool("pdfinfo").isEmpty() &&
           !tool("pdfimages").isEmpty();
}

int pdfPages(const QString& file)
{
    // Gives -1 when the tool fails or prints no page count, so a comparison with an expected count
    // fails instead of passing by accident.
    const auto info = lumra::testing::runPdfTool("pdfinfo", {pdfToolPath(file)});
    if (!info.ok)
        return -1;
    // The multiline option lets ^ match at the start of every output line, because the count is
    // not on the first one.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.output));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage renderFirstPage(const QString& file)
{
    // With -singlefile pdftoppm writes base.png without a page number in the name. A failure gives
    // a null image, which callers check before looking for ink.
    const QString base = file + QStringLiteral(".render");
    if (!lumra::testing::runPdfTool(
             "pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(RenderDpi),
                          QStringLiteral("-singlefile"), pdfToolPath(file), pdfToolPath(base)})
             .ok)
        return {};
    // inkBounds reads scan lines as 32-bit QRgb values, hence the conversion.
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The one picture on the first page, as stored in the PDF file.
QImage embeddedImage(const QString& file)
{
    // Limited to page 1 by -f and -l. The pixels come out as stored, without the scaling that
    // rendering adds, so they can be compared exactly with a composed page.
    const QString base = file + QStringLiteral(".image");
    if (!lumra::testing::runPdfTool("pdfimages", {QStringLiteral("-png"), QStringLiteral("-f"),
                                                  QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("1"), pdfToolPath(file),
                                                  pdfToolPath(base)})
             .ok)
        return {};
    return QImage(base + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32);
}

// Bounding box of the dark pixels within the area.
QRect inkBounds(const QImage& image, QRect area)
{
    // Clipped first, because bands may reach far beyond the image. An area wholly outside it
    // becomes empty and the loops do not run.
    area &= image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // Greys of 200 and lighter count as paper, so the palest smoothing does not widen the
            // box. Without any ink the result stays a null QRect, and that is why blank areas are
            // compared with QRect().
            if (qGray(line[x]) < 200)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString describe(const QRect& r)
{
    // Used in failure messages only.
    return r.isNull() ? QStringLiteral("no ink")
                      : QStringLiteral("ink %1,%2 %3x%4")
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height());
}

// The print font at a size and resolution, as the page image uses it.
PageCanvas fontCanvas(int points, int resolution, int width = 1, int height = 1)
{
    // One pixel is enough when the canvas only measures text; a caller that draws gives a real
    // size. The font comes from frmMain, so the application must have been created.
    PageCanvas canvas(width, height);
    canvas.SetFontResolution(resolution);
    canvas.SetFontName(frmMain->PrintFontName);
    canvas.SetFontCharSet(frmMain->FontCharSet);
    canvas.SetFontSize(points);
    return canvas;
}

int lineHeight(int points, int resolution)
{
    // The sample has a capital and a descender. The tests place every line at multiples of this
    // height, so a different sample text would shift all expected positions.
    return GetTextHeight(fontCanvas(points, resolution), QStringLiteral("Wq"));
}

// The ink of a text drawn at (0, 0) on its own.
QRect textInk(int points, int resolution, const QString& text)
{
    PageCanvas probe = fontCanvas(points, resolution, 1, 1);
    // The first canvas only measures. Both sizes are worked out from it before the new canvas
    // replaces it, and the extra 40 pixels keep overhanging glyph parts from being cut off.
    probe = fontCanvas(points, resolution, GetTextWidth(probe, text) + 40,
                       GetTextHeight(probe, text) + 40);
    DrawTextAt(probe, 0, 0, text);
    return inkBounds(probe.Image(), probe.Image().rect());
}

// Where the page image of a printout lands on the rendered paper.
struct PageMap {
    // Translates image pixels to rendered pixels in two steps: image to printer dots through the
    // printed size, then dots to RenderDpi. The factor k is 2 for the results page and 1 for the
    // description page, as these are composed at different multiples of the screen resolution.
    QSize image;    // W × H of the page image
    QPointF origin; // top-left of the printable area, rendered pixels
    qreal sx = 1;
    qreal sy = 1;

    PageMap(const PrintJob& job, int k)
    {
        const PrinterMetrics& m = job.metrics;
        const int dpi = screenLogicalDpi();
        // Rounded before multiplying by k, so the results page is exactly twice the single size. A
        // width of 4800 dots at 600 dpi on a 96 dpi screen gives 768, and 1536 with k = 2.
        image = QSize(k * MulDiv(m.pageWidth, dpi, m.resX), k * MulDiv(m.pageHeight, dpi, m.resY));
        const QSize printed = PrintedSize(image, poPrintToFit, m, dpi);
        // Points to rendered pixels: 28.3 points become about 39 pixels.
        origin = job.printableArea.topLeft() * RenderDpi / 72.0;
        // An image of 1536 pixels printed over 4800 dots has 3.125 dots per pixel, which at 600
        // dpi comes to about 0.52 rendered pixels. Each direction uses its own resolution.
        sx = qreal(printed.width()) / image.width() * RenderDpi / m.resX;
        sy = qreal(printed.height()) / image.height() * RenderDpi / m.resY;
    }
    qreal x(qreal imageX) const { return origin.x() + imageX * sx; }
    qreal y(qreal imageY) const { return origin.y() + imageY * sy; }
    // A horizontal strip of the image between two y values, shrunk by two
    // pixels so that the smoothed edge of a neighbouring line does not count.
    QRect band(int top, int bottom, qreal left = -1e6, qreal right = 1e6) const
    {
        // The default bounds of -1e6 and 1e6 stand for the whole width: they are not mapped but
        // replaced by 0 and by a value far past the page, which inkBounds clips.
        const int l = qMax(0, qRound(left > -1e5 ? x(left) : 0));
        const int r = qRound(right < 1e5 ? x(right) : 1e5);
        // Both corners belong to the rectangle. A strip of less than four rendered pixels would
        // come out empty and look like a strip without ink, so bands should be at least a text
        // line high.
        const int t = qRound(y(top)) + 2;
        const int b = qRound(y(bottom)) - 2;
        return QRect(QPoint(l, t), QPoint(r, b));
    }
};

// Checks that the ink found in an area is the given text's ink drawn at x.
QString textAt(const QImage& page, const PageMap& map, QRect area, int x, const QRect& ink,
               const QString& what)
{
    // Returns an empty string when the text is in place and a message otherwise, so the caller can
    // name the row in its failure. Only left edge and width are compared; the vertical place is
    // proved by the band that was searched.
    const QRect found = inkBounds(page, area);
    if (found.isNull())
        return what + QStringLiteral(": no ink");
    // The probe's ink starts a side bearing to the right of the drawing position, so that offset
    // is added before mapping.
    const qreal left = map.x(x + ink.left());
    const qreal width = ink.width() * map.sx;
    if (qAbs(found.left() - left) > Tolerance || qAbs(found.width() - width) > Tolerance)
        return QStringLiteral("%1: %2, expected left %3 width %4")
            .arg(what, describe(found))
            .arg(left)
            .arg(width);
    return {};
}

void fillScores()
{
    // Old scores are cleared first. The formula spreads the values over 0 to 15: gift 1 gets 7,
    // gift 2 gets 14, gift 3 gets 21 % 16 = 5. The first sixteen differ, then the values repeat,
    // so gift 17 ties with gift 1 at 7.
    frmTestResults->ClearScores();
    for (int g = 1; g <= GiftCount; ++g)
        frmTestResults->SetScore(g, (g * 7) % 16);
}

// Opens the results window over the main window and calls action in it.
void withResultsWindow(const std::function<void()>& action)
{
    // The scores go in before the window opens, so its rows already show them when action runs.
    fillScores();
    whenModal([&](QWidget*) {
        action();
        // Without this click showModal below would not return and the test would hang.
        QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
    });
    frmTestResults->showModal();
}

// Opens the description window with the given texts and calls action in it.
void withDescriptionWindow(const QString& title, const QString& body,
                           const std::function<void()>& action)
{
    // The texts are set before showing. A caller that needs them as displayed reads the labels
    // again inside action.
    frmGiftDescription->SetTitle(title);
    frmGiftDescription->SetDescription(body);
    whenModal([&](QWidget*) {
        action();
        QTest::mouseClick(frmGiftDescription->btnClose, Qt::LeftButton);
    });
    frmGiftDescription->showModal();
}

QList<QPair<QString, QString>> shownRows()
{
    QList<QPair<QString, QString>> rows;
    // The label array holds all names first and then all scores, so the score of row r is
    // GiftCount places further on.
    for (int r = 0; r < GiftCount; ++r)
        rows.append({frmTestResults->ResultLabels[r]->text(),
                     frmTestResults->ResultLabels[r + GiftCount]->text()});
    return rows;
}

QString longText(int paragraphs)
{
    // Starts again at the first description when there are more paragraphs than gifts, so any
    // length can be asked for. The paragraphs are separated by a single CR LF.
    QStringList parts;
    for (int i = 0; i < paragraphs; ++i)
        parts << GiftDescriptions[i % GiftCount];
    return parts.join(QStringLiteral("\r\n"));
}

} // namespace

// Qt Test stores data columns as QVariant, so these two types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Paper)
Q_DECLARE_METATYPE(lumra::PrinterMetrics)

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // There is no init or cleanup here. Tests that need windows make their own AppRun, because
    // some must settle things before create, such as the layout direction or a language file.
    void resultsPageOnPaper_data();
    void resultsPageOnPaper();
    void descriptionPageOnPaper_data();
    void descriptionPageOnPaper();
    void pageFollowsEachResolution_data();
    void pageFollowsEachResolution();
    void wideTitleIsCutAtBothEnds();
    void faintGlyphEdges_data();
    void faintGlyphEdges();
    void rightToLeftLanguage_data();
    void rightToLeftLanguage();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void failingPrinterIsReported_data();
    void failingPrinterIsReported();
    void printerSettingsCarryOver();
};

void TestPrinting::resultsPageOnPaper_data()
{
    QTest::addColumn<Paper>("paper");
    QTest::addColumn<bool>("fromTestRun");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("A4 portrait 300 dpi")
        << Paper{QPageSize::A4, QPageLayout::Portrait, 300, 10} << false << false;
    QTest::newRow("Letter landscape 600 dpi")
        << Paper{QPageSize::Letter, QPageLayout::Landscape, 600, 12.7} << false << false;
    QTest::newRow("A5 portrait 96 dpi")
        << Paper{QPageSize::A5, QPageLayout::Portrait, 96, 5} << false << false;
    // Same paper as the first row, but the results window is reached by answering statements
    // instead of by setting scores.
    QTest::newRow("A4 after a test run")
        << Paper{QPageSize::A4, QPageLayout::Portrait, 300, 10} << true << false;
    // The application's direction alone must not mirror the paper: this row has to pass the same
    // left-to-right checks as the others.
    QTest::newRow("A4, application right to left")
        << Paper{QPageSize::A4, QPageLayout::Portrait, 300, 10} << false << true;
}

void TestPrinting::resultsPageOnPaper()
{
    QFETCH(Paper, paper);
    QFETCH(bool, fromTestRun);
    QFETCH(bool, rightToLeft);
    if (!havePoppler())
        QSKIP("poppler-utils (pdftoppm, pdfinfo, pdfimages) are needed to read the printed page");
    // Set before the windows are created, so that they are built in this direction.
    LayoutDirectionGuard direction(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    AppRun run;
    run.create();
    frmMain->show();
    PrintJob job;
    confirmWith(run, paper, run.path(QStringLiteral("results.pdf")), job);

    QString title;
    QList<QPair<QString, QString>> rows;
    const auto printFromResults = [&] {
        // Title and rows are taken from the open window just before printing, so the paper is
        // compared with what the user sees at that moment.
        title = frmTestResults->captionBar()->text();
        rows = shownRows();
        QTest::mouseClick(frmTestResults->btnPrint, Qt::LeftButton);
    };
    if (fromTestRun) {
        QTest::mouseClick(frmMain->rgNumberOfQuestions->button(0), Qt::LeftButton); // 20 statements
        // Two modal windows are nested here. The outer callback runs in the question window and
        // answers 19 statements with the keys 1, 2, 3, 4, 1 and so on. The inner one has to be set
        // before the last key, because that answer opens the results window and keyClick does not
        // return until it is closed.
        whenModal([&](QWidget*) {
            for (int i = 0; i < 19; ++i)
                QTest::keyClick(frmTest, char('1' + i % 4));
            whenModal(
                [&](QWidget*) {
                    printFromResults();
                    QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                },
                frmTest);
            QTest::keyClick(frmTest, '4');
        });
        QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);
        // Finishing the test must also have closed the question window.
        QVERIFY(!frmTest->isVisible());
    } else {
        withResultsWindow(printFromResults);
    }
    // One click means one dialog. Errors are checked before the file is opened, so a failed print
    // shows its own message and not a missing PDF.
    QCOMPARE(run.services.printDialogs, 1);
    QVERIFY2(run.services.errors.isEmpty(), qPrintable(run.services.errors.join('\n')));
    QCOMPARE(rows.size(), GiftCount);
    QCOMPARE(pdfPages(job.file), 1);
    const QImage page = renderFirstPage(job.file);
    QVERIFY(!page.isNull());

    const PageMap map(job, 2);
    // Pixels per inch of the page image, since it is composed at twice the screen resolution. A
    // margin of R pixels is therefore one inch on the paper.
    const int R = 2 * screenLogicalDpi();
    const int big = frmMain->PrintFontSizeBig;
    const int small = frmMain->PrintFontSizeSmall;
    // Two line heights divide the page: d for the title font and f for the rows. The title is
    // placed in steps of d, everything below it in steps of f.
    const int d = lineHeight(big, R);
    const int f = lineHeight(small, R);
    const int m = R;
    const int middle = map.image.width() / 2;

    // Nothing above the title; the title centred on the printable area.
    QCOMPARE(inkBounds(page, map.band(0, 2 * d)), QRect());
    // The title takes the third line of its own size, from 2d to 3d.
    const QRect titleInk = textInk(big, R, title);
    const QRect titleFound = inkBounds(page, map.band(2 * d, 3 * d));
    const qreal centre = map.x(map.image.width() / 2.0);
    QVERIFY2(qAbs(titleFound.center().x() - centre) <= Tolerance,
             qPrintable(describe(titleFound) + QStringLiteral(" centred on %1").arg(centre)));
    // The same centring sum in image pixels with integer division. Checking left edge and width as
    // well catches a title that is centred but has the wrong size or text.
    const int titleX = (map.image.width() - GetTextWidth(fontCanvas(big, R), title)) / 2;
    QString error = textAt(page, map, map.band(2 * d, 3 * d), titleX, titleInk, title);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The rows begin at 5f, counted from the top of the page and not from the title.
    QCOMPARE(inkBounds(page, map.band(3 * d, 5 * f)), QRect());

    // Twenty rows in the order of the window: name one inch in, score at the middle.
    for (int r = 0; r < GiftCount; ++r) {
        // Row 0 starts at 5f and row 19 ends at 25f, which is where the two empty rows below
        // begin.
        const int top = (r + 5) * f;
        const QString name = rows.at(r).first;
        const QString score = rows.at(r).second;
        // The search for the name stops just before the middle and the one for the score starts
        // there. A band over the full width would give one box around both.
        error = textAt(page, map, map.band(top, top + f, 0, middle - 1), m, textInk(small, R, name),
                       QStringLiteral("row %1 name %2").arg(r).arg(name));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error =
            textAt(page, map, map.band(top, top + f, middle - 1), middle, textInk(small, R, score),
                   QStringLiteral("row %1 score %2").arg(r).arg(score));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Two empty rows, the web address line, then nothing.
    QCOMPARE(inkBounds(page, map.band(25 * f, 27 * f)), QRect());
    const QString address = frmTestResults->lblVindrethLink->text();
    error = textAt(page, map, map.band(27 * f, 28 * f), m, textInk(small, R, address), address);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Starts one pixel lower, so that rounding the position cannot include the last line of the
    // address.
    QCOMPARE(inkBounds(page, QRect(0, qRound(map.y(28 * f)) + 1, page.width(), page.height())),
             QRect());

    // The printer got the page image itself, every pixel as composed.
    PrintSetup setup;
    // The setup is rebuilt from the printer and the main window, so the page can be composed again
    // here and compared with the picture inside the PDF file.
    setup.printer = job.metrics;
    setup.screenDpi = screenLogicalDpi();
    setup.fontName = frmMain->PrintFontName;
    setup.fontCharSet = frmMain->FontCharSet;
    setup.fontSizeBig = big;
    setup.fontSizeSmall = small;
    const QImage embedded = embeddedImage(job.file);
    // The size is compared first because it gives a clearer message than the pixel comparison,
    // which would fail as well.
    QCOMPARE(embedded.size(), map.image);
    QVERIFY(embedded == ComposeResultsPage(setup, title, rows, address));
}

void TestPrinting::descriptionPageOnPaper_data()
{
    // The source column tells how the window is opened: by the help button, from a row of the
    // results, or with the texts of the row itself. The first two leave title and body empty,
    // because the test reads them from the window.
    QTest::addColumn<Paper>("paper");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    const Paper a4{QPageSize::A4, QPageLayout::Portrait, 300, 10};
    QTest::newRow("help, A4 portrait 300 dpi") << a4 << "help" << QString() << QString();
    QTest::newRow("gift from the results, Letter landscape 600 dpi")
        << Paper{QPageSize::Letter, QPageLayout::Landscape, 600, 12.7} << "results" << QString()
        << QString();
    QTest::newRow("A5 portrait 96 dpi")
        << Paper{QPageSize::A5, QPageLayout::Portrait, 96, 5} << "set"
        << "Profetie" << GiftDescriptions[0];
    QTest::newRow("empty body") << a4 << "set"
                                << "Zonder tekst" << QString();
    // Forty paragraphs are meant to run over the page even at the smallest body size, which takes
    // the test into its last branch.
    QTest::newRow("body longer than the page") << a4 << "set"
                                               << "Lang" << longText(40);
    // No spaces between words: each line ends where Chinese may break.
    QTest::newRow("Chinese body, A4 portrait 300 dpi")
        << a4 << "set" << QStringLiteral("\u5148\u77E5")
        << QStringLiteral("\u5148\u77E5\u7684\u6069\u8D50\u662F\u4E0A\u5E1D\u8D50\u7ED9\u6559\u4F1A"
                          "\u7684\u6069\u8D50\uFF0C\u4F7F\u4EBA\u80FD\u591F\u6E05\u695A\u5730\u4F20"
                          "\u8FBE\u4E0A\u5E1D\u7684\u8BDD\u8BED\uFF0C\u8BA9\u4EBA\u770B\u89C1\u4ECA"
                          "\u5929\u7684\u5904\u5883\u3002\u6709\u8FD9\u6069\u8D50\u7684\u4EBA\u5E38"
                          "\u5E38\u5728\u7977\u544A\u548C\u8BFB\u7ECF\u4E2D\u9886\u53D7\u4FE1\u606F"
                          "\uFF0C\u5E76\u4E14\u52C7\u6562\u5730\u3001\u5E26\u7740\u7231\u5FC3\u5730"
                          "\u8BF4\u51FA\u6765\u3002\u4ED6\u4EEC\u5E2E\u52A9\u7FA4\u4F53\u6094\u6539"
                          "\u3001\u5F97\u5B89\u6170\u3001\u5F97\u9020\u5C31\u3002\r\n\u5728\u5723"
                          "\u7ECF\u7FFB\u8BD1\u5DE5\u4F5C\u4E2D\uFF0C\u8FD9\u6069\u8D50\u5E2E\u52A9"
                          "\u56E2\u961F\u542C\u89C1\u4E0A\u5E1D\u7684\u8BDD\u5982\u4F55\u5BF9\u5F53"
                          "\u5730\u6587\u5316\u8BF4\u8BDD\uFF08Lumra 2026\uFF09\u3002");
    // Mixes a double CR with a single LF, so that the printed body has an empty line as well as a
    // plain break.
    QTest::newRow("line breaks and ampersands") << a4 << "set"
                                                << "Vragen && antwoorden"
                                                << "Eerste regel\r\rNa een lege regel\nen nog een";
}

void TestPrinting::descriptionPageOnPaper()
{
    QFETCH(Paper, paper);
    QFETCH(QString, source);
    QFETCH(QString, title);
    QFETCH(QString, body);
    if (!havePoppler())
        QSKIP("poppler-utils (pdftoppm, pdfinfo, pdfimages) are needed to read the printed page");
    AppRun run;
    run.create();
    frmMain->show();
    PrintJob job;
    confirmWith(run, paper, run.path(QStringLiteral("description.pdf")), job);

    // Replaces title and body by what the labels show. Line breaks may have been converted on the
    // way in, and the page is compared with the text in that form.
    const auto printFromDescription = [&] {
        title = frmGiftDescription->outLblGift->text();
        body = frmGiftDescription->outDescription->text();
        QTest::mouseClick(frmGiftDescription->btnPrint, Qt::LeftButton);
    };
    const auto closeDescription = [&](QWidget*) {
        printFromDescription();
        QTest::mouseClick(frmGiftDescription->btnClose, Qt::LeftButton);
    };
    if (source == QLatin1String("help")) {
        whenModal(closeDescription);
        QTest::mouseClick(frmMain->btnHelp, Qt::LeftButton);
    } else if (source == QLatin1String("results")) {
        // The description opens on top of the results window, so its callback is set before the
        // click on the first row. That click returns only after the description has been closed
        // again.
        withResultsWindow([&] {
            whenModal(closeDescription, frmTestResults);
            QTest::mouseClick(frmTestResults->ResultLabels[0], Qt::LeftButton);
        });
        // Gift numbers start at 1 and the names array at 0. The first row shows the highest ranked
        // gift, so its title must be that gift's name.
        QCOMPARE(title, GiftNames[frmTestResults->Ranking.first().Gift - 1]);
    } else {
        withDescriptionWindow(title, body, printFromDescription);
    }
    QVERIFY(!frmGiftDescription->isVisible());
    QCOMPARE(run.services.printDialogs, 1);
    QVERIFY2(run.services.errors.isEmpty(), qPrintable(run.services.errors.join('\n')));
    QCOMPARE(pdfPages(job.file), 1);
    const QImage page = renderFirstPage(job.file);
    QVERIFY(!page.isNull());

    // The description page is composed at the screen resolution itself, hence a factor of 1 here
    // against 2 for the results page.
    const PageMap map(job, 1);
    const int W = map.image.width();
    const int H = map.image.height();
    const int R = screenLogicalDpi();
    const int big = frmMain->PrintFontSizeBig;
    // Needed to ask the layout which body size it picks for this printer and text; all positions
    // below follow from that size.
    PrintSetup setup;
    setup.printer = job.metrics;
    setup.screenDpi = R;
    setup.fontName = frmMain->PrintFontName;
    setup.fontSizeBig = big;
    setup.fontSizeSmall = frmMain->PrintFontSizeSmall;
    // A body too long for the page at the small size is set smaller, down to half.
    const int small = DescriptionBodySize(setup, body);
    // Integer division, so half of an odd size is rounded down.
    QVERIFY(small <= setup.fontSizeSmall && small >= setup.fontSizeSmall / 2);
    const int d = lineHeight(big, R);
    // Taken from the size actually used. A smaller body also moves up, as it starts at three of
    // its own lines.
    const int f = lineHeight(small, R);
    const int m = R / 4;
    // The column runs from a quarter inch to ten elevenths of the page. For a width of 768 the
    // division drops the fraction: 768 - 69 = 699.
    const int right = W - W / 11;

    // The title centred at the top edge, then nothing until the body.
    const QRect titleFound = inkBounds(page, map.band(0, d));
    const qreal centre = map.x(W / 2.0);
    QVERIFY2(qAbs(titleFound.center().x() - centre) <= Tolerance,
             qPrintable(describe(titleFound) + QStringLiteral(" centred on %1").arg(centre)));
    const int titleX = (W - GetTextWidth(fontCanvas(big, R), title)) / 2;
    QString error = textAt(page, map, map.band(0, d), titleX, textInk(big, R, title), title);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // From below the title to 3f, where the body starts, the paper must be blank.
    QCOMPARE(inkBounds(page, map.band(d, 3 * f)), QRect());

    // The body in its column, wrapped line by line as the layout wraps it
    // there, never past the column's right edge.
    PageCanvas expected = fontCanvas(small, R, W, H);
    // The body is drawn again on a canvas of the same size as the page image. The result b is the
    // y position below its last line; for an empty body it stays at 3f, as the check below states.
    const int b = DrawWrappedText(expected, m, 3 * f, body, right);
    if (body.isEmpty())
        QCOMPARE(b + 2 * f, 5 * f);
    // A long body can end below the page, so the search stops at H.
    const QRect bodyFound = inkBounds(page, map.band(3 * f, qMin(b, H)));
    if (b > 3 * f)
        QVERIFY2(bodyFound.right() <= map.x(right) + 1,
                 qPrintable(describe(bodyFound) + QStringLiteral(" up to %1").arg(map.x(right))));
    else
        QCOMPARE(bodyFound, QRect());
    // Compares line by line, so that a word wrapped to another line is noticed even when the whole
    // block has the right size. A last line that is only partly on the page is left out.
    for (int top = 3 * f; top + f <= qMin(b, H); top += f) {
        const QRect line = inkBounds(expected.Image(), QRect(0, top, W, f));
        const QRect found = inkBounds(page, map.band(top, top + f));
        // An empty line in the expected drawing must be blank on paper too; it has no edges to
        // compare.
        if (line.isNull()) {
            QVERIFY2(found.isNull(),
                     qPrintable(QStringLiteral("empty line at %1: ").arg(top) + describe(found)));
            continue;
        }
        // QRect::right is the last pixel inside the box, so the edge of the line in image
        // coordinates is one further.
        QVERIFY2(qAbs(found.left() - map.x(line.left())) <= Tolerance &&
                     qAbs(found.right() - map.x(line.right() + 1)) <= Tolerance,
                 qPrintable(QStringLiteral("line at %1: %2, expected from %3 to %4")
                                .arg(top)
                                .arg(describe(found))
                                .arg(map.x(line.left()))
                                .arg(map.x(line.right() + 1))));
    }

    const QString address = frmGiftDescription->lblVindrethLink->text();
    // The help, the longest text a user prints, is set small enough to print whole.
    if (source == QLatin1String("help"))
        QVERIFY2(b + 3 * f <= H, qPrintable(QStringLiteral("help at %1 points").arg(small)));
    // The address needs two empty lines and one for itself. With f = 20 and H = 1000 it is
    // expected for bodies that end at 940 or higher up.
    if (b + 3 * f <= H) {
        // Two empty lines, the web address line, and nothing below it.
        QCOMPARE(inkBounds(page, map.band(b, b + 2 * f)), QRect());
        error = textAt(page, map, map.band(b + 2 * f, b + 3 * f), m, textInk(small, R, address),
                       address);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(
            inkBounds(page, QRect(0, qRound(map.y(b + 3 * f)) + 1, page.width(), page.height())),
            QRect());
    } else {
        // Cut at the bottom edge of the page: the text runs to it and no further.
        QVERIFY(b > H);
        // Ink within the last two line heights shows that the text really reaches the bottom. A
        // body that ended on the page without leaving room for the address would already fail the
        // check above.
        QVERIFY2(!inkBounds(page, map.band(H - 2 * f, H)).isNull(),
                 "the body stops short of the bottom");
        QCOMPARE(inkBounds(page, QRect(0, qRound(map.y(H)) + 1, page.width(), page.height())),
                 QRect());
    }
}

void TestPrinting::pageFollowsEachResolution_data()
{
    QTest::addColumn<PrinterMetrics>("printer");
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<QString>("title");
    // Dots divided by resolution give the paper in inches: 4800 / 600 by 6600 / 600 is 8 by 11.
    QTest::newRow("600 dpi both ways")
        << PrinterMetrics{4800, 6600, 600, 600} << 96 << "Test Resultaat";
    // The same 8 by 11 inches, but with half as many dots per inch down the page. Using one
    // resolution for both directions would give a wrong height here.
    QTest::newRow("600 x 300 dpi") << PrinterMetrics{4800, 3300, 600, 300} << 96 << "Resultaat";
    QTest::newRow("300 x 600 dpi, landscape")
        << PrinterMetrics{3300, 4800, 300, 600} << 96 << "Een veel langere titel van de uitslag";
    // A different screen resolution changes the page image: 2400 * 120 / 300 = 960 pixels wide at
    // single size.
    QTest::newRow("screen at 120 dpi") << PrinterMetrics{2400, 3300, 300, 300} << 120 << "Titel";
}

void TestPrinting::pageFollowsEachResolution()
{
    QFETCH(PrinterMetrics, printer);
    QFETCH(int, screenDpi);
    QFETCH(QString, title);
    // No windows: the setup is given as it would come from the printer.
    PrintSetup setup;
    setup.printer = printer;
    setup.screenDpi = screenDpi;
    // Like fontCanvas, but the font name comes from the setup, since this test creates no main
    // window to take it from.
    const auto canvasAt = [&](int points, int resolution, int w = 1, int h = 1) {
        PageCanvas canvas(w, h);
        canvas.SetFontResolution(resolution);
        canvas.SetFontName(setup.fontName);
        canvas.SetFontSize(points);
        return canvas;
    };
    const auto ink = [](const QImage& image, QRect area) { return inkBounds(image, area); };
    const auto textInkAt = [&](int points, int resolution, const QString& text) {
        // Of a title only the top of this ink is used, so a long one need not fit in the 400
        // pixels.
        PageCanvas probe = canvasAt(points, resolution, 400, 200);
        DrawTextAt(probe, 0, 0, text);
        return inkBounds(probe.Image(), probe.Image().rect());
    };

    // Each direction with its own resolution.
    const QSize single(MulDiv(printer.pageWidth, screenDpi, printer.resX),
                       MulDiv(printer.pageHeight, screenDpi, printer.resY));

    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < GiftCount; ++r)
        rows.append({QStringLiteral("Wa"), QString::number(20 - r)}); // same tops: the pitch shows
    const QString address = QStringLiteral("www.example.org");
    const QImage results = ComposeResultsPage(setup, title, rows, address);
    // At 4800 by 6600 dots, 600 dpi and a 96 dpi screen, single is 768 by 1056 and the results
    // page 1536 by 2112.
    QCOMPARE(results.size(), single * 2);
    const int R = 2 * screenDpi;
    const int d = GetTextHeight(canvasAt(setup.fontSizeBig, R), QStringLiteral("Wq"));
    const int f = GetTextHeight(canvasAt(setup.fontSizeSmall, R), QStringLiteral("Wq"));
    const int W = results.width();
    const QRect titleInk = textInkAt(setup.fontSizeBig, R, title);
    const QRect titleFound = ink(results, QRect(0, 2 * d, W, d));
    // Compared without tolerance: the composed image is read directly, with no printing or
    // rendering in between to shift a pixel.
    QCOMPARE(titleFound.top(), 2 * d + titleInk.top());
    // Within three pixels (a third of a millimetre here): the glyphs' side
    // bearings differ by a pixel between font rasterisers.
    QVERIFY2(qAbs(titleFound.center().x() - W / 2) <= 3, qPrintable(describe(titleFound)));
    const QRect rowInk = textInkAt(setup.fontSizeSmall, R, rows.first().first);
    for (int r = 0; r < GiftCount; ++r) {
        // The same row positions as on the printed page, here checked for unequal resolutions and
        // another screen.
        const int top = (r + 5) * f;
        const QRect name = ink(results, QRect(0, top, W / 2, f));
        const QRect score = ink(results, QRect(W / 2, top, W / 2, f));
        QCOMPARE(name.top(), top + rowInk.top());
        QCOMPARE(name.left(), R + rowInk.left());
        // The score text differs per row, so its ink is measured anew, while one measurement
        // serves all the equal names.
        const QRect scoreInk = textInkAt(setup.fontSizeSmall, R, rows.at(r).second);
        QCOMPARE(score.left(), W / 2 + scoreInk.left());
        QCOMPARE(score.width(), scoreInk.width());
    }
    const QRect addressInk = textInkAt(setup.fontSizeSmall, R, address);
    QCOMPARE(ink(results, QRect(0, 27 * f, W, f)).topLeft(),
             QPoint(R, 27 * f) + addressInk.topLeft());
    // Scaled to fit, the page keeps its proportions.
    const QSize printed = PrintedSize(results.size(), poPrintToFit, printer, screenDpi);
    // The page must fit in both directions and fill at least one of them.
    QVERIFY(printed.width() <= printer.pageWidth && printed.height() <= printer.pageHeight);
    QVERIFY(printed.width() == printer.pageWidth || printed.height() == printer.pageHeight);
    // Proportions are compared in printer dots. An image of 1536 by 2112 on 4800 by 3300 dots
    // therefore has to come out at the full height of 3300 and close to 2400 wide.
    QVERIFY(qAbs(qreal(printed.width()) / printed.height() - qreal(W) / results.height()) < 0.01);

    const QImage description = ComposeDescriptionPage(setup, title, longText(1), address);
    QCOMPARE(description.size(), single);
    const int r1 = screenDpi;
    // The description page uses the plain screen resolution, so its line heights are measured
    // again and not halved from those above, which could round differently.
    const int d1 = GetTextHeight(canvasAt(setup.fontSizeBig, r1), QStringLiteral("Wq"));
    const int f1 = GetTextHeight(canvasAt(setup.fontSizeSmall, r1), QStringLiteral("Wq"));
    const int w1 = description.width();
    const QRect top = ink(description, QRect(0, 0, w1, d1));
    QCOMPARE(top.top(), textInkAt(setup.fontSizeBig, r1, title).top());
    QVERIFY2(qAbs(top.center().x() - w1 / 2) <= 2, qPrintable(describe(top)));
    // Searches from the start of the body down to the end of the page. The left edge of this ink
    // must lie at the quarter inch margin, with up to two pixels for a glyph's side bearing.
    const QRect body = ink(description, QRect(0, 3 * f1, w1, description.height() - 3 * f1));
    QVERIFY2(body.left() >= r1 / 4 && body.left() <= r1 / 4 + 2, qPrintable(describe(body)));
    QVERIFY2(body.right() < w1 - w1 / 11, qPrintable(describe(body)));
}

void TestPrinting::wideTitleIsCutAtBothEnds()
{
    PrintSetup setup;
    setup.printer = PrinterMetrics{600, 900, 300, 300}; // two by three inches
    const QString title =
        QStringLiteral("Een titel die veel breder is dan de hele pagina breed is");
    const QImage page = ComposeDescriptionPage(setup, title, QString(), QString());

    // The same title drawn whole: the page shows its middle part.
    PageCanvas whole(1, 1);
    // Starts at one pixel because the width is known only after measuring; SetSize then makes room
    // for the whole title.
    whole.SetFontResolution(setup.screenDpi);
    whole.SetFontSize(setup.fontSizeBig);
    const int w = GetTextWidth(whole, title);
    const int d = GetTextHeight(whole, QStringLiteral("Wq"));
    whole.SetSize(w, d);
    DrawTextAt(whole, 0, 0, title);
    // Centring a title wider than the page gives a negative start. For a page of 192 pixels and a
    // title of 500 it is -154: column 0 of the page shows column 154 of the title, and 154 columns
    // are lost at either end.
    const int x0 = (page.width() - w) / 2;
    QVERIFY(x0 < 0);
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Exact equality, smoothing included, so a title that was shrunk, wrapped or shifted
            // by one pixel fails.
            if (page.pixel(x, y) != whole.Image().pixel(x - x0, y))
                QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
        }
    }
    // The comparison would also hold if both images were blank. Ink at both edges proves that the
    // text really runs off the page on either side.
    QVERIFY(!inkBounds(page, QRect(0, 0, 2, d)).isNull());
    QVERIFY(!inkBounds(page, QRect(page.width() - 2, 0, 2, d)).isNull());
}

void TestPrinting::faintGlyphEdges_data()
{
    // Selects the page as well as its resolution: 2 composes the results page, 1 the description
    // page.
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("faintKept");
    QTest::newRow("results, twice the screen resolution") << 2 << false;
    QTest::newRow("description, screen resolution") << 1 << true;
}

void TestPrinting::faintGlyphEdges()
{
    QFETCH(int, k);
    QFETCH(bool, faintKept);
    PrintSetup setup;
    setup.printer = PrinterMetrics{4800, 6600, 600, 600};
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < GiftCount; ++r)
        rows.append({QStringLiteral("Gave van profetie %1").arg(r), QString::number(20 - r)});
    const QString title = QStringLiteral("Test Resultaat");
    const QString address = QStringLiteral("https://www.example.org");
    const QImage page = k == 2 ? ComposeResultsPage(setup, title, rows, address)
                               : ComposeDescriptionPage(setup, title, longText(1), address);

    // Values of the channels: near paper, near ink, and the smoothing between.
    int faint = 0, nearlyFull = 0, smoothing = 0, full = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // The channels are counted separately, because smoothing may give them different
            // values within one pixel.
            for (const int v : {qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) {
                // Together the four counters cover 0 to 254: 0 is full ink, 1 to 15 nearly full,
                // 16 to 239 smoothing, 240 to 254 faint. Plain paper, 255, is not counted.
                faint += v > 239 && v < 255;
                nearlyFull += v > 0 && v < 16;
                smoothing += v >= 16 && v <= 239;
                full += v == 0;
            }
        }
    }
    QVERIFY(smoothing > 0); // the glyph edges stay smooth
    QVERIFY(full > 0);
    // On the results page no value may remain in either of the two outer ranges, while the
    // description page must keep some in both.
    QCOMPARE(faint > 0, faintKept);
    QCOMPARE(nearlyFull > 0, faintKept);
}

void TestPrinting::rightToLeftLanguage_data()
{
    QTest::addColumn<QString>("bidi");
    QTest::addColumn<bool>("mirrored");
    // Of the three values only this one turns the page around. The others must print from the left
    // like an ordinary language.
    QTest::newRow("RtoL") << "RtoL" << true;
    QTest::newRow("RtoLNA") << "RtoLNA" << false;
    QTest::newRow("RtoLRO") << "RtoLRO" << false;
}

void TestPrinting::rightToLeftLanguage()
{
    QFETCH(QString, bidi);
    QFETCH(bool, mirrored);
    if (!havePoppler())
        QSKIP("poppler-utils (pdftoppm, pdfinfo, pdfimages) are needed to read the printed page");
    AppRun run;
    // Names that begin with a Latin word and end in a full stop, which a
    // right-to-left reading puts at the far left.
    QList<std::tuple<QString, QString, QString>> keys{
        {QStringLiteral("Font"), QStringLiteral("BiDi"), bidi}};
    for (int g = 1; g <= GiftCount; ++g)
        keys.append({QStringLiteral("Misc"), GiftNameKey(g), QStringLiteral("Lumra %1.").arg(g)});
    // The language file has to exist before create, so that the application starts with it.
    lumra::testing::writeLanguage(run, QStringLiteral("Arabic.lng"), 1, keys);
    run.create();
    frmMain->show();
    QVERIFY(LangIni());
    const Paper paper{QPageSize::A4, QPageLayout::Portrait, 300, 10};

    PrintJob resultsJob;
    confirmWith(run, paper, run.path(QStringLiteral("results.pdf")), resultsJob);
    QList<QPair<QString, QString>> rows;
    withResultsWindow([&] {
        rows = shownRows();
        QTest::mouseClick(frmTestResults->btnPrint, Qt::LeftButton);
    });
    // A second job of its own, because the results are still read from the first one after the
    // printer setup has been replaced.
    PrintJob descriptionJob;
    confirmWith(run, paper, run.path(QStringLiteral("description.pdf")), descriptionJob);
    const QString body = longText(1);
    withDescriptionWindow(QStringLiteral("Lumra."), body,
                          [] { QTest::mouseClick(frmGiftDescription->btnPrint, Qt::LeftButton); });
    QCOMPARE(run.services.errors, QStringList());
    // Shows that the names from the language file are in use. Only the first six characters are
    // compared, as the number behind them depends on the ranking.
    QCOMPARE(rows.first().first.left(6), QStringLiteral("Lumra "));

    // A line starts at x from its side of the page: its ink begins there, up
    // to a glyph's side bearing further in.
    constexpr int Bearing = 4;
    const auto startsAt = [&](const QImage& page, const PageMap& map, const QRect& band, int x,
                              const QString& what) -> QString {
        const QRect found = inkBounds(page, band);
        if (found.isNull())
            return what + QStringLiteral(": no ink");
        // For a mirrored page x counts from the right edge. In both cases inward is positive
        // towards the middle of the page, so one range check serves both: up to 3 pixels outside
        // the edge and up to 7 inside it.
        const qreal edge = mirrored ? map.x(map.image.width() - x) : map.x(x);
        // One is added because right() is the last pixel inside the box and the edge lies behind
        // it.
        const qreal inward = mirrored ? edge - (found.right() + 1) : found.left() - edge;
        if (inward < -Tolerance || inward > Tolerance + Bearing)
            return QStringLiteral("%1: %2, expected to start at %3")
                .arg(what, describe(found))
                .arg(edge);
        return {};
    };
    const int big = frmMain->PrintFontSizeBig;
    const int small = frmMain->PrintFontSizeSmall;

    // The results page: names one inch from their side, scores from the middle.
    {
        const QImage page = renderFirstPage(resultsJob.file);
        QVERIFY(!page.isNull());
        const PageMap map(resultsJob, 2);
        const int R = 2 * screenLogicalDpi();
        const int W = map.image.width();
        const int d = lineHeight(big, R);
        const int f = lineHeight(small, R);
        const QRect title = inkBounds(page, map.band(2 * d, 3 * d));
        QVERIFY2(qAbs(title.center().x() - map.x(W / 2.0)) <= Tolerance,
                 qPrintable(describe(title)));
        for (int r = 0; r < GiftCount; ++r) {
            const int top = (r + 5) * f;
            // Names are on the right half when mirrored and on the left half otherwise, with the
            // scores on the other side. The bands meet around the middle with a pixel or two of
            // room.
            const QRect names = mirrored ? map.band(top, top + f, W / 2 + 2)
                                         : map.band(top, top + f, -1e6, W / 2 - 1);
            const QRect scores = mirrored ? map.band(top, top + f, -1e6, W / 2 + 1)
                                          : map.band(top, top + f, W / 2 - 1);
            QString error = startsAt(page, map, names, R, rows.at(r).first);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Position alone does not prove the reading order: a text can be aligned right and
            // still be laid out from the left. The place of the full stop tells the two apart.
            QCOMPARE(fullStopAtLeft(page, names), mirrored); // read from the right
            error = startsAt(page, map, scores, W / 2, rows.at(r).second);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        const QString error =
            startsAt(page, map, map.band(27 * f, 28 * f), R, QStringLiteral("address"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The description page: the body column and the address from their side.
    {
        const QImage page = renderFirstPage(descriptionJob.file);
        QVERIFY(!page.isNull());
        const PageMap map(descriptionJob, 1);
        const int R = screenLogicalDpi();
        const int W = map.image.width();
        const int d = lineHeight(big, R);
        const int f = lineHeight(small, R);
        const int m = R / 4;
        const int right = W - W / 11;
        const QRect title = inkBounds(page, map.band(0, d));
        QVERIFY2(qAbs(title.center().x() - map.x(W / 2.0)) <= Tolerance,
                 qPrintable(describe(title)));
        QCOMPARE(fullStopAtLeft(page, map.band(0, d)), mirrored);
        // This canvas serves only to learn where the body ends; its ink is not compared. The
        // regular small size is used, so the check relies on one paragraph fitting without being
        // set smaller.
        PageCanvas expected = fontCanvas(small, R, W, map.image.height());
        const int b = DrawWrappedText(expected, m, 3 * f, body, right);
        // At least three lines, so that the loop below has wrapped lines to look at.
        QVERIFY(b >= 6 * f);
        for (int top = 3 * f; top < b; top += f) {
            const QRect band = map.band(top, top + f);
            const QString line = QStringLiteral("line at %1").arg(top);
            if (inkBounds(page, band).isNull())
                continue; // a paragraph's empty line
            const QString error = startsAt(page, map, band, m, line);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Never past the column's far end.
            const QRect found = inkBounds(page, band);
            // The column's far end is on the left when mirrored. With W = 768 and right = 699 it
            // lies 69 pixels from the left edge.
            QVERIFY2(mirrored ? found.left() >= map.x(W - right) - Tolerance
                              : found.right() <= map.x(right) + Tolerance,
                     qPrintable(line + QLatin1Char(' ') + describe(found)));
        }
        const QString error =
            startsAt(page, map, map.band(b + 2 * f, b + 3 * f), m, QStringLiteral("address"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TestPrinting::cancelPrintsNothing_data()
{
    QTest::addColumn<bool>("results");
    QTest::newRow("results window") << true;
    QTest::newRow("description window") << false;
}

void TestPrinting::cancelPrintsNothing()
{
    QFETCH(bool, results);
    AppRun run;
    run.create();
    frmMain->show();
    // A first print leaves the printer set to a file, which a cancelled print must not write.
    PrintJob job;
    confirmWith(run, Paper{}, run.path(QStringLiteral("page.pdf")), job);
    // The cast gives both branches of the conditional a common type; the other pointer then
    // converts to QDialog by itself.
    QDialog* window = results ? static_cast<QDialog*>(frmTestResults) : frmGiftDescription;
    QPushButton* print = results ? frmTestResults->btnPrint : frmGiftDescription->btnPrint;

    bool visibleAfterCancel = false;
    QString before, after;
    // Collects the visible texts of the window under test, to show that a cancelled print leaves
    // them as they were.
    const auto snapshot = [&] {
        if (results) {
            QStringList texts;
            for (QLabel* label : frmTestResults->ResultLabels)
                texts << label->text();
            return texts.join('|');
        }
        return frmGiftDescription->outLblGift->text() + '|' +
               frmGiftDescription->outDescription->text();
    };
    const auto printTwice = [&] {
        QTest::mouseClick(print, Qt::LeftButton);
        // Removing the file succeeds only if the first print really wrote it. It also makes sure
        // that a file found later must come from the cancelled print. On failure QVERIFY leaves
        // just this lambda; the window is still closed by the helper.
        QVERIFY(QFile::remove(job.file));
        before = snapshot();
        // Only the answer changes; the output file set by the first print stays with the printer.
        run.services.confirmPrint = false;
        QTest::mouseClick(print, Qt::LeftButton);
        visibleAfterCancel = window->isVisible();
        after = snapshot();
    };
    if (results)
        withResultsWindow(printTwice);
    else
        withDescriptionWindow(QStringLiteral("Titel"), GiftDescriptions[3], printTwice);

    // The second dialog did appear, so nothing was printed because it was refused and not because
    // the click was lost.
    QCOMPARE(run.services.printDialogs, 2);
    QVERIFY(visibleAfterCancel);
    QCOMPARE(after, before);
    QVERIFY(!QFile::exists(job.file));
    // Looks for PDF files under any other name in the run's folder as well.
    QCOMPARE(QDir(run.folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
             QStringList());
    QCOMPARE(run.services.errors, QStringList());
}

void TestPrinting::failingPrinterIsReported_data()
{
    QTest::addColumn<bool>("results");
    QTest::newRow("results window") << true;
    QTest::newRow("description window") << false;
}

void TestPrinting::failingPrinterIsReported()
{
    QFETCH(bool, results);
    AppRun run;
    run.create();
    frmMain->show();
    PrintJob job;
    // The folder does not exist, so the PDF file cannot be opened and the painter fails to start.
    confirmWith(run, Paper{}, run.path(QStringLiteral("missing/folder/page.pdf")), job);
    QDialog* window = results ? static_cast<QDialog*>(frmTestResults) : frmGiftDescription;
    QPushButton* print = results ? frmTestResults->btnPrint : frmGiftDescription->btnPrint;

    bool visibleAfterFailure = false;
    bool printedAfterwards = false;
    const auto failThenPrint = [&] {
        // Must come before the click. Qt Test also fails the test if the announced warning does
        // not appear, so this line checks that the failure happened in the painter.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QTest::mouseClick(print, Qt::LeftButton);
        // Read while the window is still open, since it is closed right after this lambda.
        visibleAfterFailure = window->isVisible() && print->isEnabled();
        // The window is still usable: with a working printer the next try prints.
        confirmWith(run, Paper{}, run.path(QStringLiteral("page.pdf")), job);
        QTest::mouseClick(print, Qt::LeftButton);
        // The job now holds the second path, so this looks for the file of the successful print.
        printedAfterwards = QFile::exists(job.file);
    };
    if (results)
        withResultsWindow(failThenPrint);
    else
        withDescriptionWindow(QStringLiteral("Titel"), GiftDescriptions[5], failThenPrint);

    // Exactly one message: the failed print reports once and the later good one adds nothing.
    QCOMPARE(run.services.errors,
             QStringList{QStringLiteral("Printing failed: the printer could not be started.")});
    QVERIFY(visibleAfterFailure);
    QVERIFY(printedAfterwards);
    // The failed attempt must not have created the folder either.
    QVERIFY(!QFile::exists(run.path(QStringLiteral("missing"))));
    QVERIFY(!window->isVisible());
}

void TestPrinting::printerSettingsCarryOver()
{
    // Only the page count is read here, so the other two tools are not required.
    if (tool("pdfinfo").isEmpty())
        QSKIP("pdfinfo (poppler-utils) is needed to count the printed pages");
    AppRun run;
    run.create();
    frmMain->show();
    const QString file = run.path(QStringLiteral("copies.pdf"));
    run.services.confirmPrint = true;
    // Sets the printer up directly instead of through confirmWith, because it adds a copy count
    // and needs no metrics.
    run.services.printerSetup = [file](QPrinter& printer) {
        setUpPdf(printer, Paper{QPageSize::A4, QPageLayout::Landscape, 300, 10}, file);
        printer.setCopyCount(3);
    };
    withResultsWindow([] { QTest::mouseClick(frmTestResults->btnPrint, Qt::LeftButton); });
    // Three copies are the printer's business: the page is sent once.
    QCOMPARE(pdfPages(file), 1);

    // The description window's dialog starts with the printer as it was left.
    int copies = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString output;
    // This setup changes nothing and only reads, so the values it finds are the ones left by the
    // results window.
    run.services.printerSetup = [&](QPrinter& printer) {
        copies = printer.copyCount();
        orientation = printer.pageLayout().orientation();
        output = printer.outputFileName();
    };
    withDescriptionWindow(QStringLiteral("Titel"), GiftDescriptions[1],
                          [] { QTest::mouseClick(frmGiftDescription->btnPrint, Qt::LeftButton); });
    QCOMPARE(copies, 3);
    QCOMPARE(orientation, QPageLayout::Landscape);
    QCOMPARE(output, file);
    QCOMPARE(run.services.printDialogs, 2);
    QCOMPARE(run.services.errors, QStringList());
    // The second print went to the same file and replaced it, so there is again one page and not
    // two.
    QCOMPARE(pdfPages(file), 1);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
