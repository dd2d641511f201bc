// The whole road of a person through the running program, from its start to
// its end: the splash, the language of the user with the shipped files, Start,
// twenty answers by the digit keys, the results, the best gift's description,
// its printout, and closing every window until the program ends with 0.
// ./test.sh --windows runs it once more with Windows' own platform under Wine.

#include "tests/support/AppFixture.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestFiles.h"

#include "app/UfrmMain.h"
#include "app/UfrmSplash.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

using lumra::testing::AppRun;
using lumra::testing::whenModal;

namespace {

// Runs action from the event loop once ready() holds.
void once(std::function<bool()> ready, std::function<void()> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, action] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

} // namespace

class TestRoad : public QObject {
    Q_OBJECT
private slots:
    void wholeRoad();
};

void TestRoad::wholeRoad()
{
    AppRun run(9); // an English-speaking user
    const QDir shipped(QStringLiteral(LUMRA_SOURCE_DIR "/languages"));
    for (const QString& file : shipped.entryList({"*.lng"}, QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(file), run.path(file)));
    const QString pdf = run.path(QString::fromUtf8("Gave – beste.pdf"));
    run.services.confirmPrint = true;
    run.services.printerSetup = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };

    QString language, bestGift, descriptionTitle;
    bool splashFirst = false;
    int answered = 0;
    bool resultsShown = false;
    // Each window acts inside the one that opened it, as a person's clicks do.
    whenModal([&](QWidget* splash) {
        splashFirst = splash == frmSplash && !frmMain->isVisible();
        QTest::keyClick(splash, Qt::Key_Space);
        once([] { return frmMain->isVisible() && !frmSplash->isVisible(); },
             [&] {
                 language = LangIni() ? QFileInfo(LangIni()->FileName()).fileName() : QString();
                 whenModal([&](QWidget*) {
                     for (int i = 0; i < 20; ++i) {
                         if (i == 19) {
                             whenModal(
                                 [&](QWidget*) {
                                     resultsShown = true;
                                     bestGift = frmTestResults->ResultLabels[0]->text();
                                     whenModal(
                                         [&](QWidget*) {
                                             descriptionTitle =
                                                 frmGiftDescription->outLblGift->text();
                                             QTest::mouseClick(frmGiftDescription->btnPrint,
                                                               Qt::LeftButton);
                                             QTest::mouseClick(frmGiftDescription->btnClose,
                                                               Qt::LeftButton);
                                         },
                                         frmTestResults);
                                     QTest::mouseClick(frmTestResults->ResultLabels[0],
                                                       Qt::LeftButton);
                                     QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                                 },
                                 frmTest);
                         }
                         QWidget* focus = QApplication::focusWidget();
                         QTest::keyClick(focus && focus->window() == frmTest ? focus : frmTest,
                                         char('1' + i % 4));
                         ++answered;
                     }
                 });
                 QTest::mouseClick(frmMain->rgNumberOfQuestions->button(0), Qt::LeftButton, {},
                                   QPoint(8, 8));
                 QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);
                 // Back in the main window after the results: the person closes it.
                 frmMain->close();
             });
    });
    const int code = lumra::RunProgram(run.env);

    QCOMPARE(code, 0);
    QVERIFY(splashFirst);
    QCOMPARE(language, QStringLiteral("English.lng"));
    QCOMPARE(answered, 20);
    QVERIFY(resultsShown);
    QVERIFY(!bestGift.isEmpty());
    QCOMPARE(descriptionTitle, bestGift);
    QVERIFY(run.services.errors.isEmpty());
    QVERIFY(run.services.messages.isEmpty());
    QCOMPARE(run.services.printDialogs, 1);
    // One page, as poppler reads it where it is installed.
    QVERIFY(lumra::testing::readAll(pdf).startsWith("%PDF-"));
    if (!lumra::testing::pdfTool("pdfinfo").isEmpty()) {
        const auto info = lumra::testing::runPdfTool("pdfinfo", {lumra::testing::pdfToolPath(pdf)});
        QVERIFY(info.ok);
        QVERIFY2(info.output.contains("Pages:           1"), qPrintable(pdf));
    }
}

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
