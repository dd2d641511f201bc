// The description window: a long body that scrolls beside its bar, the line
// breaks, a heading that never wraps, where it opens, and how it closes.

#include "tests/support/AppFixture.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "description/UfrmGiftDescription.h"
#include "questionnaire/UQuestions.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

using lumra::testing::AppRun;
using lumra::testing::whenModal;

namespace {

// Joins the first twenty gift texts with their field texts. Each part ends in two carriage
// returns, so the parts are separated by an empty line once the window has turned the breaks into
// its own.
QString longBody()
{
    QString body;
    for (int g = 0; g < 20; ++g)
        body += GiftDescriptions[g] + GiftFieldDescriptions[g] + QLatin1String("\r\r");
    return body;
}

// Shows the description window modally, runs action on it and closes it with Sluiten.
int showDescription(const std::function<void()>& action)
{
    // The callback has to be in place before showModal, which returns only after the window has
    // closed. Both lambdas capture by reference; that holds because they run inside the showModal
    // call below, while this frame is still alive.
    whenModal([&](QWidget*) {
        action();
        QTest::mouseClick(frmGiftDescription->btnClose, Qt::LeftButton);
    });
    // The modal result goes back to the caller, though the tests here that use this helper look
    // only at what action recorded.
    return frmGiftDescription->showModal();
}

// For each column of a picture: whether it holds text.
QList<bool> inkProfile(const QImage& image)
{
    // A column counts as soon as one pixel is darker than middle grey, and the inner loop stops
    // there. Pale smoothing at a glyph's edge therefore does not widen the text.
    QList<bool> columns(image.width(), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height() && !columns[x]; ++y)
            columns[x] = qGray(image.pixel(x, y)) < 128;
    }
    return columns;
}

// The text drawn from the left edge on its own, for comparison.
QImage drawnFromTheLeft(const QLabel* label)
{
    // The image has the label's size and font, so its columns can be compared by index with those
    // of a grab of the label.
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(Qt::black);
    // No word wrap is asked for, so a text wider than the label runs on and is cut at the right
    // edge of the image.
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, label->text());
    return image;
}

} // namespace

// Qt Test runs init before and cleanup after every data row, so the rows of one test do not see
// each other's window state. Whatever a row needs from an earlier showing it must do itself, as
// the rows with two bodies do.
class TestDescriptionWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The form pointers such as frmMain are used only after create has run.
        run = std::make_unique<AppRun>();
        run->create();
        // The main window gets a known place and must be on screen first, because the description
        // window is expected to open centred on it. If the check below fails, Qt Test skips the
        // test function for this row.
        frmMain->move(120, 90);
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    }
    void cleanup() { run.reset(); }

    void bodyScrollsBesideTheBar_data();
    void bodyScrollsBesideTheBar();
    void lineBreaks_data();
    void lineBreaks();
    void headingStaysOnOneLine_data();
    void headingStaysOnOneLine();
    void opensCentredThenWhereLeft();
    void closing_data();
    void closing();
    void linkLabels();

private:
    // Holds the application for one row: set by init, released by cleanup, and empty in between.
    std::unique_ptr<AppRun> run;
};

void TestDescriptionWindow::bodyScrollsBesideTheBar_data()
{
    QTest::addColumn<QStringList>("bodies"); // set one after the other, each shown
    QTest::addColumn<bool>("scrolls");       // whether the last one needs the bar
    QTest::newRow("long, never shown before") << QStringList{longBody()} << true;
    QTest::newRow("short") << QStringList{GiftDescriptions[0]} << false;
    // The bar needed by the long text has to go away again, and the label has to shrink back to
    // the short one.
    QTest::newRow("short after long") << QStringList{longBody(), GiftNames[3]} << false;
    QTest::newRow("long after long") << QStringList{longBody(), longBody() + longBody()} << true;
}

void TestDescriptionWindow::bodyScrollsBesideTheBar()
{
    // All bodies go through the same window in turn. Each pass overwrites the measurements, so the
    // checks after the loop concern the last body.
    QFETCH(QStringList, bodies);
    QFETCH(bool, scrolls);
    QScrollArea* area = frmGiftDescription->ElScrollBox1;
    QScrollBar* bar = area->verticalScrollBar();

    // Measured while the window is open, since nothing is visible once it has closed. Label and
    // bar are both mapped to the scroll area, so that their edges can be compared directly.
    QRect label, barRect;
    bool barShown = false;
    int wrappedHeight = 0, viewportHeight = 0, maximum = -1;
    for (const QString& body : std::as_const(bodies)) {
        frmGiftDescription->SetTitle(QStringLiteral("Heading"));
        frmGiftDescription->SetDescription(body);
        showDescription([&] {
            QWidget* text = frmGiftDescription->outDescription;
            label = QRect(text->mapTo(area, QPoint(0, 0)), text->size());
            barShown = bar->isVisible();
            barRect = QRect(bar->mapTo(area, QPoint(0, 0)), bar->size());
            wrappedHeight = text->heightForWidth(text->width());
            viewportHeight = area->viewport()->height();
            maximum = bar->maximum();
        });
    }

    // The whole text is laid out at the label's width, which leaves the bar's room.
    QCOMPARE(label.height(), wrappedHeight);
    // The bar's width is kept free even when the bar is hidden, so a short and a long text wrap at
    // the same width.
    QCOMPARE(label.width(), area->width() - bar->sizeHint().width());
    QCOMPARE(barShown, scrolls);
    if (scrolls) {
        QVERIFY(label.height() > viewportHeight);
        QVERIFY2(label.right() < barRect.left(), "no text under the scroll bar");
        // The scroll range is exactly the hidden part: a label of 900 pixels in a viewport of 300
        // gives a maximum of 600, which brings the last line to the bottom edge.
        QCOMPARE(maximum, label.height() - viewportHeight);
    } else {
        QVERIFY(label.height() <= viewportHeight);
    }
}

void TestDescriptionWindow::lineBreaks_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("lines");
    QTest::newRow("CR") << "one\rtwo"
                        << "one\ntwo";
    QTest::newRow("LF") << "one\ntwo"
                        << "one\ntwo";
    // A pair counts as one break. Replacing the carriage return and the line feed separately would
    // give an empty line here.
    QTest::newRow("CR LF") << "one\r\ntwo"
                           << "one\ntwo";
    QTest::newRow("CR CR: empty line") << "one\r\rtwo"
                                       << "one\n\ntwo";
    QTest::newRow("CR LF CR LF: empty line") << "one\r\n\r\ntwo"
                                             << "one\n\ntwo";
    // The breaks are CR, LF, CR LF and then two CRs, which makes five line feeds and six lines,
    // the fifth of them empty.
    QTest::newRow("mixed") << "a\rb\nc\r\nd\r\re"
                           << "a\nb\nc\nd\n\ne";
}

void TestDescriptionWindow::lineBreaks()
{
    QFETCH(QString, body);
    QFETCH(QString, lines);
    frmGiftDescription->SetDescription(body);
    QString text;
    int height = 0;
    showDescription([&] {
        text = frmGiftDescription->outDescription->text();
        height = frmGiftDescription->outDescription->height();
    });
    QCOMPARE(text, lines);
    const QFontMetrics metrics(frmGiftDescription->outDescription->font());
    const int count = int(lines.count(QLatin1Char('\n'))) + 1;
    // The stored text alone does not show that the label draws its breaks, so the height is
    // checked too. "one\n\ntwo" has two line feeds, so count is 3 and the height must be at least
    // three and less than four line heights.
    QVERIFY2(height >= count * metrics.height() && height < (count + 1) * metrics.height(),
             qPrintable(QStringLiteral("%1 lines in %2 pixels").arg(count).arg(height)));
}

void TestDescriptionWindow::headingStaysOnOneLine_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("fits");
    QTest::newRow("gift name") << GiftNames[8] << true;
    // Twelve times fifteen characters, with spaces in between, so the label would have places to
    // wrap if it were allowed to.
    QTest::newRow("too long") << QStringLiteral("Barmhartigheid ").repeated(12) << false;
}

void TestDescriptionWindow::headingStaysOnOneLine()
{
    QFETCH(QString, heading);
    QFETCH(bool, fits);
    frmGiftDescription->SetTitle(heading);
    QRect geometry;
    QList<bool> ink, fromTheLeft;
    int lineHeight = 0;
    // Starts as true so that the check below fails if the callback never ran.
    bool wraps = true;
    showDescription([&] {
        QLabel* label = frmGiftDescription->outLblGift;
        geometry = label->geometry();
        ink = inkProfile(label->grab().toImage());
        fromTheLeft = inkProfile(drawnFromTheLeft(label));
        lineHeight = label->fontMetrics().height();
        wraps = label->wordWrap();
    });
    QCOMPARE(geometry, QRect(24, 12, 542, 21));
    QVERIFY(!wraps);
    QVERIFY(lineHeight * 2 > geometry.height()); // no room for a second line
    QVERIFY(frmGiftDescription->outLblGift->font().bold());
    // Both searches give -1 for a label without ink, which the next check catches before the
    // positions are used.
    const int first = int(ink.indexOf(true)), last = int(ink.lastIndexOf(true));
    QVERIFY(first >= 0);
    // The gap on the left is first, the gap on the right is width - 1 - last. With a width of 542
    // and ink from 200 to 340 these are 200 and 201, well within the three pixels allowed.
    if (fits) {
        // Centred.
        QVERIFY(qAbs(first - (geometry.width() - 1 - last)) <= 3);
    } else {
        // Its start is readable; the rest is cut off at the far edge.
        int differing = 0;
        // Over the first 150 columns the heading must match the same text drawn from the left
        // edge. Up to seven columns may differ; a centred long heading would show its middle part
        // here instead.
        for (int x = 0; x < 150; ++x)
            differing += ink.at(x) != fromTheLeft.at(x);
        QVERIFY2(differing < 8, qPrintable(QString::number(differing)));
        QVERIFY(last >= geometry.width() - 12);
    }
}

void TestDescriptionWindow::opensCentredThenWhereLeft()
{
    frmGiftDescription->SetTitle(GiftNames[0]);
    frmGiftDescription->SetDescription(GiftDescriptions[0]);
    QPoint firstCentre, secondPlace;
    showDescription([&] {
        firstCentre = frmGiftDescription->frameGeometry().center();
        // Moved while still open, so that the second showing can prove that the place is kept and
        // the window is not centred again.
        frmGiftDescription->move(30, 40);
    });
    showDescription([&] { secondPlace = frmGiftDescription->pos(); });
    // Nothing moves the main window in between, so its centre can still be read after both
    // showings.
    const QPoint mainCentre = frmMain->frameGeometry().center();
    QVERIFY2((firstCentre - mainCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(firstCentre.x()).arg(firstCentre.y())));
    QCOMPARE(secondPlace, QPoint(30, 40));
}

void TestDescriptionWindow::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Sluiten") << "button" << int(lumra::mrOk);
    QTest::newRow("close box") << "close" << int(lumra::mrCancel);
}

void TestDescriptionWindow::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    frmGiftDescription->SetDescription(longBody());
    bool openAfterEsc = false;
    whenModal([&](QWidget*) {
        // A QDialog closes on Escape by default; this window has to stay open. The same showing is
        // then closed in the way the row names.
        QTest::keyClick(frmGiftDescription, Qt::Key_Escape);
        openAfterEsc = frmGiftDescription->isVisible();
        if (how == QLatin1String("button"))
            QTest::mouseClick(frmGiftDescription->btnClose, Qt::LeftButton);
        else
            frmGiftDescription->close();
    });
    QCOMPARE(frmGiftDescription->showModal(), result);
    QVERIFY(openAfterEsc);
    QVERIFY(!frmGiftDescription->isVisible());
    // Activation returns to the main window through the event loop, so the comparison is retried
    // for a while.
    QTRY_COMPARE(QApplication::activeWindow(), frmMain);
}

void TestDescriptionWindow::linkLabels()
{
    QCOMPARE(frmGiftDescription->lblVindrethLink2->text(), QString());
    showDescription([] { QTest::mouseClick(frmGiftDescription->lblVindrethLink, Qt::LeftButton); });
    // Comparing the whole list also proves that one click opens one link.
    QCOMPARE(run->services.openedLinks, QStringList{lumra::OrganisationAddress});
}

QTEST_MAIN(TestDescriptionWindow)
#include "tst_descriptionwindow.moc"
