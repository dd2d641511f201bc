// The main window as a user meets it: sizes, texts and fonts at start, the
// font settings, Esc, and the help, info and splash windows it leads to.

#include "tests/support/AppFixture.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "app/UfrmSplash.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/MemIniFileUnicode.h"
#include "questionnaire/UfrmTest.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>

using lumra::testing::AppRun;
using lumra::testing::asShownInDescription;
using lumra::testing::whenModal;
using lumra::testing::writeLanguage;

// Each test builds an AppRun, calls create() and then works through the global window pointers
// such as frmMain and frmTest. Tests that need language files write them before create(). Input is
// simulated with QTest clicks and keys, and the outcome is read from the windows or from
// run.services, which records messages, opened links and quit requests. Modal windows are handled
// by a callback given to whenModal before the click that opens them.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithoutLanguageFiles();
    void fontSettersApplyOnlyChanges();
    void unknownFontIsReportedOnce();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void helpShowsThreeParts_data();
    void helpShowsThreeParts();
    void pictureOpensTheTestWindowsLink();
    void infoWindowLinksAndKeys();
    void splashClosesOnClickAndByTimer();
};

void TestMainWindow::startsWithoutLanguageFiles()
{
    AppRun run;
    run.create();
    frmMain->show();

    QVERIFY(frmMain->outGBLanguages->isHidden());
    // With the language group hidden the window is 28 pixels shorter: 263 becomes 235. The same 28
    // comes off each top below, so btnStart is expected at 198 and Image1 at 62, with its size not
    // reduced.
    QCOMPARE(frmMain->height(), 263 - 28);
    // Bottom-anchored controls move up with the bottom edge.
    QCOMPARE(frmMain->btnStart->y(), 226 - 28);
    QCOMPARE(frmMain->rgNumberOfQuestions->y(), 94 - 28);
    QCOMPARE(frmMain->Image1->geometry(), QRect(176, 90 - 28, 209, 125));
    QCOMPARE(frmMain->outLabel2->text(), lumra::SMainInfoText);
    // Selection and text are checked at the same index, so together they pin "100 vragen" as the
    // preselected choice. A choice inserted before it breaks one of the two checks.
    QCOMPARE(frmMain->rgNumberOfQuestions->itemIndex(), 4);
    QCOMPARE(frmMain->rgNumberOfQuestions->item(4), QStringLiteral("100 vragen"));
    QVERIFY(!frmMain->Image1->image().isNull());

    QCOMPARE(frmMain->FormsFontName, QStringLiteral("Arial"));
    QCOMPARE(frmMain->FormsFontSizeSmall, 10);
    QCOMPARE(frmMain->FormsFontSizeBig, 12);
    QCOMPARE(frmMain->FontCharSet, quint8(0));
    QCOMPARE(frmMain->PrintFontName, QStringLiteral("Arial"));
    QCOMPARE(frmMain->PrintFontSizeSmall, 15);
    QCOMPARE(frmMain->PrintFontSizeBig, 17);
    // Only frmMain has been shown, yet every window in the list must already carry the font. The
    // caption bar is checked by itself because it has a font of its own.
    for (lumra::Form* window : lumra::ApplicationWindows()) {
        QCOMPARE(window->font().family(), QStringLiteral("Arial"));
        QCOMPARE(window->font().pointSize(), 10);
        QCOMPARE(window->captionBar()->font().pointSize(), 10);
    }
    // Bold labels take the big size; the others the small one.
    QCOMPARE(frmGiftDescription->outLblGift->font().pointSize(), 12);
    QCOMPARE(frmAbout->lblProgramTitle->font().pointSize(), 12);
    QCOMPARE(frmAbout->lblProgramTitle->font().family(), QStringLiteral("Arial"));
    QCOMPARE(frmTest->Label2->font().pointSize(), 10);
    // Applying family and size must leave the other font attributes alone, here the underline that
    // marks the label as a link.
    QVERIFY(frmTest->lblVindrethLink->font().underline());
    // The defaults are installed (Arial through its metric-compatible face).
    QVERIFY(run.services.messages.isEmpty());
    QCOMPARE(frmMain->windowTitle(), QStringLiteral("Lumra"));
}

void TestMainWindow::fontSettersApplyOnlyChanges()
{
    AppRun run;
    run.create();
    frmMain->show();

    // Size 7 is a marker that no setter in this test asks for. If setting the unchanged 10
    // re-applied the fonts, the marker would be overwritten and the next check would fail.
    QFont probe = frmTest->Label2->font();
    probe.setPointSize(7);
    frmTest->Label2->setFont(probe);
    frmMain->SetFormsFontSizeSmall(10); // the value it has: nothing is re-applied
    QCOMPARE(frmTest->Label2->font().pointSize(), 7);

    // 11 differs from the current 10, so now the marker does go. Small and big sizes are
    // independent: the title stays at 12 here, and the label stays at 11 when the big size becomes
    // 14.
    frmMain->SetFormsFontSizeSmall(11);
    QCOMPARE(frmTest->Label2->font().pointSize(), 11);
    QCOMPARE(frmAbout->lblProgramTitle->font().pointSize(), 12);
    frmMain->SetFormsFontSizeBig(14);
    QCOMPARE(frmAbout->lblProgramTitle->font().pointSize(), 14);
    QCOMPARE(frmTest->Label2->font().pointSize(), 11);

    // Another letter case is a change: looked up, found, applied.
    frmMain->SetFormsFontName(QStringLiteral("liberation sans"));
    // The name is kept in the spelling it was given, both in the setting and in the labels. This
    // needs Liberation Sans to be installed; otherwise a message would be recorded and the old
    // name kept.
    QCOMPARE(frmMain->FormsFontName, QStringLiteral("liberation sans"));
    QCOMPARE(frmTest->Label2->font().family(), QStringLiteral("liberation sans"));
    QVERIFY(run.services.messages.isEmpty());
}

void TestMainWindow::unknownFontIsReportedOnce()
{
    AppRun run;
    run.create();
    frmMain->show();

    frmMain->SetFormsFontName(QStringLiteral("NoSuchFont"));
    // One call gives one message, however many windows use the font. The size is checked first
    // because a failing QCOMPARE leaves the test, so first() is not reached on an empty list.
    QCOMPARE(run.services.messages.size(), 1);
    QCOMPARE(run.services.messages.first().title, QStringLiteral("Lumra"));
    QCOMPARE(run.services.messages.first().text, QStringLiteral("Font not found: NoSuchFont"));
    // A name that is not found changes nothing: the setting and the labels both stay at Arial.
    QCOMPARE(frmMain->FormsFontName, QStringLiteral("Arial"));
    QCOMPARE(frmTest->Label2->font().family(), QStringLiteral("Arial"));
}

void TestMainWindow::closingEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Stoppen") << "button";
    QTest::newRow("close box") << "close";
}

void TestMainWindow::closingEndsTheProgram()
{
    QFETCH(QString, how);
    AppRun run;
    run.create();
    frmMain->show();
    // Input is sent only once the window is really on screen; if that does not happen in time, the
    // test fails here and not at a later check.
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));

    if (how == QLatin1String("esc"))
        QTest::keyClick(frmMain, Qt::Key_Escape);
    else if (how == QLatin1String("button"))
        QTest::mouseClick(frmMain->btnClose, Qt::LeftButton);
    else
        frmMain->close();

    QVERIFY(!frmMain->isVisible());
    // Exactly one request, whichever way the window was closed. A button or key handler that
    // closes the window must not add a second request to the one made by closing.
    QCOMPARE(run.services.quitRequests, 1);
}

void TestMainWindow::helpShowsThreeParts_data()
{
    QTest::addColumn<bool>("withLanguage");
    QTest::newRow("built-in texts") << false;
    QTest::newRow("language without SHelpHint2") << true;
}

void TestMainWindow::helpShowsThreeParts()
{
    QFETCH(bool, withLanguage);
    AppRun run;
    if (withLanguage) {
        // Each *|* in a language file stands for a line break, so "First part.*|**|*" ends in two.
        // SHelpHint2 is left out on purpose: it must add nothing, not bring back its built-in
        // text, which gives "First part.\n\nThird part."
        writeLanguage(run, QStringLiteral("Test.lng"), 9,
                      {{"Misc", "SHelp", "Help me"},
                       {"Misc", "SHelpHint", "First part.*|**|*"},
                       {"Misc", "SHelpHint3", "Third part."}});
    }
    run.create();
    frmMain->show();

    QString title, body;
    // Starts false, so the check after the click also fails if the callback never ran.
    bool visible = false;
    // Registered before the click, since the click returns only after the modal window has closed.
    // The callback just copies the texts and closes the window: a failing check in here would
    // leave the callback before the close click.
    whenModal([&](QWidget* modal) {
        visible = modal == frmGiftDescription;
        title = frmGiftDescription->outLblGift->text();
        body = frmGiftDescription->outDescription->text();
        QTest::mouseClick(frmGiftDescription->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnHelp, Qt::LeftButton);

    QVERIFY(visible);
    QVERIFY(!frmGiftDescription->isVisible());
    if (withLanguage) {
        QCOMPARE(title, QStringLiteral("Help me"));
        QCOMPARE(body, QStringLiteral("First part.\n\nThird part."));
    } else {
        QCOMPARE(title, QStringLiteral("Lumra test"));
        QCOMPARE(body, asShownInDescription(lumra::SHelpHintText + lumra::SHelpHint2Text + lumra::SHelpHint3Text));
    }
}

void TestMainWindow::pictureOpensTheTestWindowsLink()
{
    {
        // The inner block ends this run before the next begins, so the second part has its own
        // windows and an empty list of links.
        AppRun run;
        run.create();
        frmMain->show();
        QTest::mouseClick(frmMain->Image1, Qt::LeftButton);
        QCOMPARE(run.services.openedLinks, QStringList{lumra::OrganisationAddress});
    }
    AppRun run;
    // Only a label on frmTest is translated, yet the picture on frmMain must follow: the address
    // comes from that label's text and is not fixed.
    writeLanguage(run, QStringLiteral("Test.lng"), 9,
                  {{"frmTest", "frmTest.lblVindrethLink.Caption", "https://translated.example.org/"}});
    run.create();
    frmMain->show();
    QTest::mouseClick(frmMain->Image1, Qt::LeftButton);
    QCOMPARE(run.services.openedLinks, QStringList{QStringLiteral("https://translated.example.org/")});
}

void TestMainWindow::infoWindowLinksAndKeys()
{
    AppRun run;
    // A.lng translates nothing and B.lng only the second link, so that label is empty at the start
    // and gets its address when B is chosen.
    writeLanguage(run, QStringLiteral("A.lng"), 77, {});
    writeLanguage(run, QStringLiteral("B.lng"), 78,
                  {{"frmAbout", "frmAbout.lblVindrethLink2.Caption", "https://second.example.org/"}});
    run.create();
    frmMain->show();
    QCOMPARE(frmAbout->lblVindrethLink2->text(), QString());

    // Starts true, so the check below fails if the callback never ran as well as if Esc closed the
    // window.
    bool escClosed = true;
    whenModal([&](QWidget*) {
        QTest::mouseClick(frmAbout->lblVindrethLink, Qt::LeftButton);
        QTest::mouseClick(frmAbout->lblVindrethLink2, Qt::LeftButton); // empty: opens nothing of use
        QTest::keyClick(frmAbout, Qt::Key_Escape);
        // Taken before the click on OK, after which the window is hidden whatever Esc did.
        escClosed = !frmAbout->isVisible();
        QTest::mouseClick(frmAbout->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnABout, Qt::LeftButton);
    QVERIFY(!escClosed);
    QVERIFY(!frmAbout->isVisible());
    QCOMPARE(run.services.openedLinks.first(), lumra::OrganisationAddress);
    // A click on the empty label may record nothing or an empty address; both pass. The size is
    // tested first so that at(1) is not read from a list of one.
    QVERIFY(run.services.openedLinks.size() == 1 || run.services.openedLinks.at(1).isEmpty());

    // Once a language gives the second link a text, it opens that.
    run.services.openedLinks.clear();
    // Index 1 is B.lng. The language changes while the program runs, without another create(), and
    // the info window must show the new text when it opens again.
    QTest::mouseClick(frmMain->Languages.at(1).Button, Qt::LeftButton);
    whenModal([&](QWidget*) {
        QTest::mouseClick(frmAbout->lblVindrethLink2, Qt::LeftButton);
        QTest::mouseClick(frmAbout->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnABout, Qt::LeftButton);
    QCOMPARE(run.services.openedLinks, QStringList{QStringLiteral("https://second.example.org/")});
}

void TestMainWindow::splashClosesOnClickAndByTimer()
{
    AppRun run;
    run.create();
    // The five seconds run from the window's creation.
    QVERIFY(frmSplash->Timer1->isActive());
    QCOMPARE(frmSplash->Timer1->interval(), 5000);
    QCOMPARE(frmSplash->size(), QSize(312, 364));
    QVERIFY(frmSplash->windowFlags() & Qt::FramelessWindowHint);

    frmSplash->show();
    QTest::mouseClick(frmSplash->Image1, Qt::LeftButton);
    QVERIFY(!frmSplash->isVisible());
    QVERIFY(frmSplash->Timer1->isActive()); // a click leaves the timer running
    // Calls the handler directly instead of waiting out the five seconds. It must stop the timer
    // even when the window is already closed.
    frmSplash->Timer1Timer();                // a late tick changes nothing visible
    QVERIFY(!frmSplash->isVisible());
    QVERIFY(!frmSplash->Timer1->isActive());

    // Without a click the timer closes the modal splash by itself.
    AppRun second;
    second.create();
    // Ten milliseconds instead of 5000 keep the test short. This has to come before showModal(),
    // which blocks until the tick closes the window.
    frmSplash->Timer1->setInterval(10);
    frmSplash->Timer1->start();
    const int result = frmSplash->showModal();
    Q_UNUSED(result);
    QVERIFY(!frmSplash->isVisible());
    QVERIFY(!frmSplash->Timer1->isActive());
}

// The tests click real widgets, so they need the application object with widget support that
// QTEST_MAIN creates. The .moc include below is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
