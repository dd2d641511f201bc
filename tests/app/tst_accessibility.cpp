// The program without a mouse and with a screen reader: the whole road by
// keys alone, the names, roles and actions that assistive technology reads,
// and Qt's own dialogs in the chosen language.

#include "tests/support/AppFixture.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "app/UfrmSplash.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "questionnaire/UQuestions.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

using namespace lumra::testing;

namespace {

#ifdef Q_OS_WIN
// Picks at compile time which print checks run. With true, keyboardOnlyRoad only counts the
// requests in run.services.printDialogs, and printDialogSpeaksTheChosenLanguage returns once the
// translated texts are compared. With false, both open Qt's dialog and work its buttons or keys.
constexpr bool NativePrintDialog = true;
#else
constexpr bool NativePrintDialog = false;
#endif

// Sends a key the way the keyboard does: to the focus of the window in front.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // A modal window comes first because it blocks input to the windows behind it; the active
    // window is asked only when no modal one is open.
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // A failed check here returns from press alone: the failure is recorded, but the calling test
    // runs on.
    QVERIFY2(window && window->windowHandle(), "no window takes the keys");
    // The key goes to the native window handle and not to a widget, so Qt itself finds the focus
    // widget and applies shortcuts, default buttons and Tab order. A key sent straight to a widget
    // would skip part of what these tests examine.
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Waits until a window that has just opened takes the keys.
void settle(QWidget* window)
{
    // Until the window is active, QApplication::focusWidget() may be null or belong to another
    // window, so focus checks and keys have to come after this call. It is needed again for the
    // window underneath when a modal one has closed.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Closes a modal window that a failed check left open, so that the test
// reports the failure instead of waiting on the window.
auto closeWhenDone(QWidget* window)
{
    // The guard runs when the callback is left, also when a QVERIFY returns from it early. The
    // caller must keep it in a named variable, as a discarded guard would close the window at
    // once. A window that the keys have already closed is left alone.
    return qScopeGuard([window] {
        if (window->isVisible())
            window->close();
    });
}

// Presses Tab until the focus is on target; false when it never gets there.
bool tabTo(QWidget* target)
{
    // The Tab order is a ring, so an unreachable target would keep this going for ever without the
    // limit. The focus is looked at before each key: a target that already has it costs no Tab,
    // and the last return looks once more after the fortieth.
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        press(Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

// Qt creates the interface on demand and keeps it in its own cache, so callers must not delete it.
// The result can be null: nameOf and canPress allow for that, while the tests that use it directly
// expect one to exist.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object)
{
    QAccessibleInterface* iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Tells whether the press action is offered, without carrying it out; screenReaderNames does that
// itself through doAction where it wants the effect.
bool canPress(QObject* object)
{
    QAccessibleInterface* iface = accessible(object);
    return iface && iface->actionInterface() &&
           iface->actionInterface()->actionNames().contains(
               QAccessibleActionInterface::pressAction());
}

// The two languages of these tests: the built-in Dutch texts under their own
// name, and English with the texts the checks look for.
void writeLanguages(const AppRun& run)
{
    // Each tuple is section, key and text. SGift01 stands here by hand, which is why the loop
    // below passes over the SGift defaults instead of adding that key a second time.
    QList<std::tuple<QString, QString, QString>> dutch = {
        {"Language", "ApplicationTitle", "Lumra NL"}, {"Misc", "SGift01", GiftNames[0]}};
    for (const auto& [key, text] : lumra::MiscDefaults()) {
        if (!key.startsWith(QLatin1String("SQ")) && !key.startsWith(QLatin1String("SGift")) &&
            !key.startsWith(QLatin1String("SHelp")))
            dutch.append({"Misc", key, text});
    }
    QList<std::tuple<QString, QString, QString>> english = {
        {"Language", "ApplicationTitle", "Lumra EN"},
        {"frmMain", "frmMain.btnStart.Caption", "Go"},
        {"frmMain", "frmMain.rgNumberOfQuestions.items[0]", "20 statements"},
        {"frmTest", "frmTest.Label2.Caption", "Strongly disagree"},
        {"frmTest", "frmTest.Label3.Caption", "Strongly agree"},
        {"frmTest", "frmTest.btnBack.Caption", "<< Back"},
        {"frmTest", "frmTest.btnStop.Caption", "Stop"},
        {"frmGiftDescription", "frmGiftDescription.Caption", "Description"},
        {"Misc", "SGift01", "Prophecy"},
        {"Misc", "SStatementSpoken", "%1 of %2: %3"},
        {"Misc", "SStatementAnswered", "%1 of %2: %3. Your answer was %4."},
        {"Misc", "SAnswer2", "Somewhat disagree"},
        {"Misc", "SAnswer3", "Somewhat agree"},
        {"Misc", "SResultRow", "%1 of %2: %3, %4 of %5"}};
    // QuestionTexts is one flat list with the five statements of a gift side by side, while g and
    // k count from 1. Gift 3, statement 2 is at 5 * 2 + 1 = 11, and the last, gift 20, statement
    // 5, at 99.
    for (int g = 1; g <= 20; ++g) {
        for (int k = 1; k <= 5; ++k) {
            dutch.append({"Misc", QuestionKey(k, g), QuestionTexts[5 * (g - 1) + (k - 1)]});
            english.append({"Misc", QuestionKey(k, g),
                            QStringLiteral("Statement %1 of gift %2").arg(k).arg(g)});
        }
    }
    // The number 19 is the one screenReaderNames hands to AppRun, and with it the program starts
    // in Dutch. The English texts are reached there by a click on the language button.
    writeLanguage(run, QStringLiteral("Nederlands.lng"), 19, dutch);
    writeLanguage(run, QStringLiteral("English.lng"), 9, english);
}

// The language files that come with the program.
void copyShippedLanguages(const AppRun& run,
                          const QStringList& files = {QStringLiteral("English.lng"),
                                                      QStringLiteral("Nederlands.lng")})
{
    // QFile::copy does not overwrite, so a file of that name already in the run's folder counts as
    // a failure. The callers do this before run.create(), so that the files are in place when the
    // windows are made.
    for (const QString& file : files)
        QVERIFY(QFile::copy(QStringLiteral(LUMRA_SOURCE_DIR "/languages/") + file, run.path(file)));
}

QPushButton* buttonWithText(QWidget* dialog, const QString& text)
{
    // The ampersand that marks the shortcut letter is taken out before comparing, so "&Print"
    // matches "Print". text() returns a copy, so the button keeps its own text. Hidden buttons are
    // passed over, and null means that no visible button matches.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == text)
            return b;
    }
    return nullptr;
}

// What a screen reader reads each time the focus lands in the test window,
// and on what object.
class FocusRecorder : public QObject {
public:
    // Filters are put on the children the window has at this moment. Widgets created later, and
    // the window itself, are not recorded, so the recorder has to be made after run.create().
    explicit FocusRecorder(QWidget* window)
    {
        for (QWidget* w : window->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    // The two lists grow together: entry i of read is the name heard when the focus landed on
    // entry i of objects. The filter relies on this when it calls read.last() after testing only
    // objects for emptiness.
    QStringList read;
    QList<QObject*> objects;

protected:
    // The name is asked for before the widget handles the event, so what is recorded is the name
    // the object has as the focus arrives. A name updated after the focus had moved would show up
    // here as the old one.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A screen reader takes a focus on the object it is already on for no news:
        // showing and then activating the window give one reading.
        if (event->type() == QEvent::FocusIn &&
            (objects.isEmpty() || objects.last() != object || read.last() != nameOf(object))) {
            // The same object is recorded again if its name has changed since the last entry. Only
            // a repeat of both object and name is dropped.
            read << nameOf(object);
            objects << object;
        }
        // False lets the event go on to the widget; true would swallow the focus change and alter
        // the behaviour being recorded.
        return false;
    }
};

} // namespace

// The tests share one pattern. AppRun is prepared with language files, create() builds the
// windows, and a callback is handed to whenModal before the step that opens a modal window,
// because that step does not return until the window has closed. A QVERIFY inside a callback
// leaves just the callback, so most findings are stored in local variables and compared once the
// window is gone.
class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function and each of its data rows, so a row starts from
    // the same seed whatever ran before it.
    void init() { TfrmTest::SetRandomSeed(77); }
    // Runs after a failed test as well, so the fixed seed does not outlast the test that used it.
    void cleanup() { TfrmTest::SetRandomSeed(std::nullopt); }

    void keyboardOnlyRoad();
    void splashClosesOnAnyKey();
    void enterPressesTheFocusedButton();
    void descriptionScrollsWithKeys();
    void resultArrowsFollowTheColumns_data();
    void resultArrowsFollowTheColumns();
    void screenReaderNames_data();
    void screenReaderNames();
    void everyStatementIsAnnounced();
    void testWindowTabOrder();
    void descriptionReadsByLine_data();
    void descriptionReadsByLine();
    void descriptionLinesInEitherDirection_data();
    void descriptionLinesInEitherDirection();
    void printDialogSpeaksTheChosenLanguage_data();
    void printDialogSpeaksTheChosenLanguage();
};

// Four modal windows are stacked here: test, results, description and, outside Windows, the print
// dialog. The callback for each is set up inside the one before it, just ahead of the key that
// opens it, and the calls return from the innermost window outwards.
void TestAccessibility::keyboardOnlyRoad()
{
    AppRun run(19);
    copyShippedLanguages(run);
    // Windows' print dialog is the system's own, outside Qt's widgets (and
    // Wine has no printer to offer one); there the road sees it asked for.
    run.services.realPrintDialog = !NativePrintDialog;
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    // The buttons are taken by position, English at 0 and Dutch at 1; the text comparison below
    // makes a changed order fail here and not somewhere further on.
    QRadioButton* dutch = frmMain->Languages.at(1).Button;
    QRadioButton* english = frmMain->Languages.at(0).Button;
    QCOMPARE(dutch->text(), QStringLiteral("Nederlands"));

    // The language group comes first, entered at the language chosen.
    QCOMPARE(QApplication::focusWidget(), dutch);
    press(Qt::Key_Up);
    QVERIFY(english->isChecked());
    // The label belongs to the test window, which has not been opened yet. Its text shows that
    // choosing a language reaches the hidden windows at once.
    QCOMPARE(frmTest->Label2->text(), QStringLiteral("Strongly disagree"));
    press(Qt::Key_Down);
    QVERIFY(dutch->isChecked());
    QCOMPARE(frmTest->Label2->text(), QStringLiteral("Helemaal mee oneens"));
    QCOMPARE(QApplication::focusWidget(), dutch);

    // Tab enters the test length at the checked item, not at the first.
    press(Qt::Key_Tab);
    // The checked item is number 4, so the four Up keys below end at item 0, the test of 20
    // statements on which the later counts depend.
    QCOMPARE(QApplication::focusWidget(), frmMain->rgNumberOfQuestions->button(4));
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Up);
    QCOMPARE(frmMain->rgNumberOfQuestions->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), frmMain->rgNumberOfQuestions->button(0));

    // Each flag starts at the failing value, and so does questionAfterBack with 0. A callback that
    // never runs or leaves early therefore fails the comparisons at the end.
    bool testOpened = false, enterIgnored = false, backBySpace = false, escapeIgnored = false;
    bool resultsFocusOnBest = false, arrowsMove = false, descriptionFocus = false;
    bool printDialogShown = false, printCancelled = false;
    QString openedTitle, expectedTitle;
    int questionAfterBack = 0;

    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        testOpened = modal == frmTest &&
                     QApplication::focusWidget() == frmTest->StatementReader() &&
                     nameOf(frmTest->StatementReader()).startsWith(QStringLiteral("1 van 20: "));
        // Answers the first statement with 3, which takes CurrentQuestion from 1 to 2. Without
        // that step Back would have nothing to return to.
        press(Qt::Key_3);
        // Back is reached with Tab and pressed with Space; Enter and Esc do nothing here.
        if (!tabTo(frmTest->btnBack)) {
            // Without the focus on Back the following keys would go elsewhere, so the test window
            // is stopped and the flags still false report the failure.
            frmTest->btnStop->click();
            return;
        }
        // Back has the focus here, so an Enter that pressed it would bring CurrentQuestion down to
        // 1. A value that is still 2 shows that the key was ignored.
        press(Qt::Key_Return);
        press(Qt::Key_Escape);
        enterIgnored = frmTest->CurrentQuestion == 2;
        escapeIgnored = frmTest->isVisible();
        press(Qt::Key_Space);
        // Back leads from statement 2 to statement 1. The earlier answer must then be visible as
        // an underline on btn3 and audible at the end of the statement's name.
        questionAfterBack = frmTest->CurrentQuestion;
        backBySpace = questionAfterBack == 1 && frmTest->btn3->font().underline() &&
                      QApplication::focusWidget() == frmTest->StatementReader() &&
                      nameOf(frmTest->StatementReader())
                          .endsWith(QStringLiteral("Je antwoord was 3, Eerder mee eens."));
        // Nineteen answers: statement 1 again, then 2 to 19. The twentieth is held back, since it
        // opens the results and their callback has to be in place first.
        for (int p = 1; p < 20; ++p)
            press(Qt::Key_2);
        whenModal(
            [&](QWidget* modal) {
                const auto closer = closeWhenDone(modal);
                settle(modal);
                resultsFocusOnBest = QApplication::focusWidget() == frmTestResults->ResultLabels[0];
                // The ranks stand in two columns of ten. Down goes from index 0 to 1, Right from 1
                // to 11 in the same row of the other column, and Left back to 1.
                press(Qt::Key_Down);
                press(Qt::Key_Right);
                const bool right = QApplication::focusWidget() == frmTestResults->ResultLabels[11];
                press(Qt::Key_Left);
                arrowsMove =
                    right && QApplication::focusWidget() == frmTestResults->ResultLabels[1];
                // The second gift is kept for comparison with the title of the description, to
                // show that Enter opens the focused row and not simply the best one.
                expectedTitle = frmTestResults->ResultLabels[1]->text();
                whenModal(
                    [&](QWidget* modal) {
                        const auto closer = closeWhenDone(modal);
                        settle(modal);
                        openedTitle = frmGiftDescription->outLblGift->text();
                        descriptionFocus =
                            QApplication::focusWidget() == frmGiftDescription->outDescription;
                        QVERIFY(tabTo(frmGiftDescription->btnPrint));
                        if (NativePrintDialog) {
                            press(Qt::Key_Return);
                            // The fake service only counts the request, so the count is the
                            // evidence here, and the description staying visible stands for a
                            // print that was called off.
                            printDialogShown = run.services.printDialogs == 1;
                            printCancelled = frmGiftDescription->isVisible();
                        } else {
                            whenModal(
                                [&](QWidget* dialog) {
                                    const auto closer = closeWhenDone(dialog);
                                    settle(dialog);
                                    // The cast shows that the window on top is really Qt's print
                                    // dialog, as any other modal window would also trigger this
                                    // callback.
                                    printDialogShown =
                                        qobject_cast<QPrintDialog*>(dialog) != nullptr;
                                    press(Qt::Key_Escape);
                                    printCancelled = !dialog->isVisible();
                                    // If Esc did not work the dialog is closed by hand; otherwise
                                    // the key press that opened it would not return and the test
                                    // would hang.
                                    if (!printCancelled)
                                        dialog->close();
                                },
                                frmGiftDescription);
                            press(Qt::Key_Return);
                        }
                        // The description has to be active again before Tab is pressed, since the
                        // print dialog had the keys until now.
                        settle(frmGiftDescription);
                        QVERIFY(tabTo(frmGiftDescription->btnClose));
                        press(Qt::Key_Space);
                    },
                    frmTestResults);
                // The focus is still on the second result, so this opens its description and comes
                // back when that window has closed.
                press(Qt::Key_Return);
                settle(frmTestResults);
                // If Close cannot be reached by Tab, the window is closed directly so that the
                // test window underneath is released.
                if (!tabTo(frmTestResults->btnClose)) {
                    frmTestResults->close();
                    return;
                }
                press(Qt::Key_Return);
            },
            frmTest);
        // The twentieth answer ends the test and brings up the results, for which the callback
        // above is waiting.
        press(Qt::Key_4);
    });
    press(Qt::Key_Return); // Start is the default button

    QVERIFY(testOpened);
    QCOMPARE(questionAfterBack, 1);
    QVERIFY(enterIgnored);
    QVERIFY(escapeIgnored);
    QVERIFY(backBySpace);
    QVERIFY(resultsFocusOnBest);
    QVERIFY(arrowsMove);
    QCOMPARE(openedTitle, expectedTitle);
    QVERIFY(descriptionFocus);
    QVERIFY(printDialogShown);
    QVERIFY(printCancelled);
    // One request is expected on either path, so the service counts it also when Qt's real dialog
    // is shown.
    QCOMPARE(run.services.printDialogs, 1);
    QVERIFY(!frmGiftDescription->isVisible());
    QVERIFY(!frmTestResults->isVisible());
    QVERIFY(!frmTest->isVisible());
    // After the last answer the counter stands one past the 20 statements.
    QCOMPARE(frmTest->CurrentQuestion, 21);
    QCOMPARE(frmTest->Questions.size(), 20);
    // The main window becomes active again through events that arrive after the modal window has
    // closed, so the comparison is retried instead of made once.
    QTRY_COMPARE(QApplication::activeWindow(), frmMain);
}

// Timer1 could close the splash window as well, so its being still active just before the key is
// what ties the closing to the key.
void TestAccessibility::splashClosesOnAnyKey()
{
    AppRun run;
    run.create();
    bool shown = false, closedByKey = false;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        shown = modal == frmSplash;
        // Its five seconds are not up yet; the key closes it at once.
        const bool open = frmSplash->isVisible() && frmSplash->Timer1->isActive();
        press(Qt::Key_A);
        closedByKey = open && !frmSplash->isVisible();
    });
    // The five seconds count from the showing here, not from the windows'
    // creation, which a slow machine may take a while over.
    frmSplash->Timer1->start();
    // Returns when the splash window has closed, by which time the callback has filled in both
    // flags.
    frmSplash->showModal();
    QVERIFY(shown);
    QVERIFY(closedByKey);
}

// Visits the main window's controls one after another with Enter or Space. After each modal window
// settle(frmMain) must come first, or the next tabTo would press Tab while the main window is not
// yet active.
void TestAccessibility::enterPressesTheFocusedButton()
{
    AppRun run;
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));

    // Enter on the focused Info button opens the info window; Enter there presses OK.
    bool aboutOpened = false;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        aboutOpened = modal == frmAbout;
        // The link is visited before OK, because OK closes the window. Enter on it must open the
        // address and leave the info window open, or the Tab to btnOK would fail.
        QVERIFY(tabTo(frmAbout->lblVindrethLink));
        press(Qt::Key_Return);
        QVERIFY(tabTo(frmAbout->btnOK));
        press(Qt::Key_Return);
    });
    QVERIFY(tabTo(frmMain->btnABout));
    press(Qt::Key_Return);
    settle(frmMain);
    QVERIFY(aboutOpened);
    QVERIFY(!frmAbout->isVisible());
    // The link label took the focus and opened its address with Enter.
    QCOMPARE(run.services.openedLinks, QStringList{frmAbout->lblVindrethLink->text()});

    // The picture takes the focus and opens its link with Enter.
    QVERIFY(tabTo(frmMain->Image1));
    press(Qt::Key_Return);
    // The first entry came from the info window, so the picture must add exactly one more, with
    // the same address as the link in the test window.
    QCOMPARE(run.services.openedLinks.size(), 2);
    QCOMPARE(run.services.openedLinks.last(), frmTest->lblVindrethLink->text());

    // Space on the focused Help button opens the help; Space on Sluiten closes it.
    bool helpOpened = false;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        // Help has no window of its own: it is shown in the one that also shows gift descriptions.
        helpOpened = modal == frmGiftDescription;
        QVERIFY(tabTo(frmGiftDescription->btnClose));
        press(Qt::Key_Space);
    });
    QVERIFY(tabTo(frmMain->btnHelp));
    press(Qt::Key_Space);
    settle(frmMain);
    QVERIFY(helpOpened);
    QVERIFY(!frmGiftDescription->isVisible());

    // Esc still acts only as the main window's Stoppen.
    press(Qt::Key_Escape);
    QVERIFY(!frmMain->isVisible());
}

void TestAccessibility::descriptionScrollsWithKeys()
{
    AppRun run;
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));

    // The text sits inside ElScrollBox1 and it is this box that scrolls, so its bar is read and
    // not the one of the text edit.
    QScrollBar* bar = frmGiftDescription->ElScrollBox1->verticalScrollBar();
    QTextEdit* text = frmGiftDescription->outDescription;
    QList<int> values, caretLines;
    bool focusOnText = false;
    const auto caretLine = [text] {
        return text->textCursor()
                   .block()
                   .layout()
                   ->lineForTextPosition(text->textCursor().positionInBlock())
                   .lineNumber() +
               text->textCursor().block().firstLineNumber();
    };
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        focusOnText = QApplication::focusWidget() == text;
        // The arrows move the caret a line and the box follows it; the page keys
        // turn a page and the caret goes to its first line; Home and End go to the ends.
        for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_PageDown,
                            Qt::Key_PageUp, Qt::Key_Up}) {
            // The six keys build on one another, each starting where the last left the caret and
            // the box, so their order is part of the expected lists below.
            press(key);
            values << bar->value();
            caretLines << caretLine();
        }
        // Down past the last line in view scrolls the box with the caret.
        const int inView = frmGiftDescription->ElScrollBox1->viewport()->height() /
                           text->fontMetrics().lineSpacing();
        for (int i = 0; i < inView + 2; ++i)
            press(Qt::Key_Down);
        values << bar->value();
        // The page keys scroll also while a button has the focus.
        QVERIFY(tabTo(frmGiftDescription->btnClose));
        // Close has the focus, so the text does not get this key first; the box must still move on
        // by a page.
        press(Qt::Key_PageDown);
        values << bar->value();
        press(Qt::Key_Space);
    });
    QVERIFY(tabTo(frmMain->btnHelp));
    press(Qt::Key_Return);
    settle(frmMain);

    QVERIFY(focusOnText);
    QVERIFY(bar->maximum() > 0); // the help text is longer than the window
    // The page size and the end are read from the bar and not written as numbers, because they
    // depend on the font and the window size.
    const int page = bar->pageStep(), end = bar->maximum();
    QCOMPARE(values.size(), 8);
    QCOMPARE(values.mid(0, 6), (QList<int>{end, 0, 0, qMin(page, end), 0, 0}));
    QVERIFY2(values.at(6) > 0 && values.at(6) < page, "the box follows the caret a line at a time");
    QCOMPARE(values.at(7), qMin(values.at(6) + page, end));
    // The first key was End, so the first entry is the number of the last line, the upper limit
    // for the later ones.
    const int last = caretLines.at(0);
    QVERIFY(last > 20);
    QCOMPARE(caretLines.mid(1), (QList<int>{0, 1, caretLines.at(3), 0, 0}));
    QVERIFY2(caretLines.at(3) > 1 && caretLines.at(3) < last, "the caret went along with the page");
}

void TestAccessibility::resultArrowsFollowTheColumns_data()
{
    QTest::addColumn<QString>("bidi");
    QTest::addColumn<int>("leftFromFirst");  // rank index after Left on rank 1
    QTest::addColumn<int>("rightFromFirst"); // after Right on rank 1
    // Index 0 is in the left column, so Left stays put, and Right crosses to the same row of the
    // second column at index 10. With the columns mirrored, the next row expects the opposite.
    QTest::newRow("left to right") << "LtoR" << 0 << 10;
    QTest::newRow("right to left") << "RtoL" << 10 << 0;
}

void TestAccessibility::resultArrowsFollowTheColumns()
{
    QFETCH(QString, bidi);
    QFETCH(int, leftFromFirst);
    QFETCH(int, rightFromFirst);
    AppRun run(19);
    writeLanguage(run, QStringLiteral("Taal.lng"), 19, {{"Font", "BiDi", bidi}});
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    // Old scores are cleared and each gift gets a different one, so that no place in the ranking
    // rests on a tie.
    frmTestResults->ClearScores();
    for (int g = 1; g <= 20; ++g)
        frmTestResults->SetScore(g, g);

    QList<int> reached;
    // Returns the index of the result that has the focus, or -1 if it is on something else, which
    // then shows up as a wrong number in the compared list.
    const auto focusedRank = [] {
        for (int r = 0; r < 20; ++r) {
            if (frmTestResults->ResultLabels[r] == QApplication::focusWidget())
                return r;
        }
        return -1;
    };
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        reached << focusedRank();
        press(Qt::Key_Left);
        reached << focusedRank();
        // Back to the first rank, since Left has moved the focus to index 10 in the right-to-left
        // row and Right has to be tried from the same place in both.
        frmTestResults->ResultLabels[0]->setFocus();
        press(Qt::Key_Right);
        reached << focusedRank();
        frmTestResults->ResultLabels[9]->setFocus();
        press(Qt::Key_Down); // the last of the first column goes on to the next rank
        reached << focusedRank();
        press(Qt::Key_Up);
        reached << focusedRank();
        frmTestResults->ResultLabels[0]->setFocus();
        press(Qt::Key_Up); // nothing before the best gift
        reached << focusedRank();
        frmTestResults->ResultLabels[4]->setFocus();
        press(Qt::Key_End); // the last rank, in the other column
        reached << focusedRank();
        press(Qt::Key_Home);
        reached << focusedRank();
        frmTestResults->btnClose->click();
    });
    frmTestResults->showModal();
    // In order: the opening focus, Left, Right, Down from 9 to 10, Up back to 9, Up at 0 staying
    // there, End from 4 to 19, and Home to 0. Only the second and third depend on the direction.
    QCOMPARE(reached, (QList<int>{0, leftFromFirst, rightFromFirst, 10, 9, 0, 19, 0}));
}

void TestAccessibility::screenReaderNames_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("answer1");
    QTest::addColumn<QString>("answer4");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("gift1");
    QTest::addColumn<QString>("answer2");
    QTest::addColumn<QString>("answer3");
    QTest::addColumn<QString>("of");          // "3 of 20" in the language
    QTest::addColumn<QString>("answerWas");   // the answer given before, after Back
    QTest::addColumn<QString>("description"); // the window's title
    QTest::newRow("Nederlands") << false << "Lumra NL"
                                << "1, Absoluut mee oneens"
                                << "4, Absoluut mee eens"
                                << "Terug"
                                << "2 / 20 vragen" << GiftNames[0] << "2, Eerder mee oneens"
                                << "3, Eerder mee eens"
                                << "van"
                                << ". Je antwoord was 3, Eerder mee eens."
                                << "Omschrijving";
    // This row starts in Dutch as well and changes by a click, so it also catches accessible names
    // that were set once and not renewed with the language.
    QTest::newRow("after a switch to English") << true << "Lumra EN"
                                               << "1, Strongly disagree"
                                               << "4, Strongly agree"
                                               << "Back"
                                               << "2 / 20 statements"
                                               << "Prophecy"
                                               << "2, Somewhat disagree"
                                               << "3, Somewhat agree"
                                               << "of"
                                               << ". Your answer was 3, Somewhat agree."
                                               << "Description";
}

void TestAccessibility::screenReaderNames()
{
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QString, answer1);
    QFETCH(QString, answer4);
    QFETCH(QString, back);
    QFETCH(QString, progress);
    QFETCH(QString, gift1);
    QFETCH(QString, answer2);
    QFETCH(QString, answer3);
    QFETCH(QString, of);
    QFETCH(QString, answerWas);
    QFETCH(QString, description);

    AppRun run(19);
    writeLanguages(run);
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    if (english)
        frmMain->Languages.at(0).Button->click();

    // Main window: the picture is a link named after the program.
    QCOMPARE(accessible(frmMain->Image1)->role(), QAccessible::Link);
    QCOMPARE(nameOf(frmMain->Image1), title);
    QVERIFY(canPress(frmMain->Image1));
    QCOMPARE(nameOf(frmMain->btnStart), english ? QStringLiteral("Go") : QStringLiteral("Start"));
    QCOMPARE(nameOf(frmMain->rgNumberOfQuestions->button(0)),
             english ? QStringLiteral("20 statements") : QStringLiteral("20 vragen"));
    // The splash window's name is read without showing it, as the accessible interface exists for
    // hidden widgets too.
    QCOMPARE(nameOf(frmSplash), title);
    QCOMPARE(accessible(frmAbout->Image1)->role(), QAccessible::Graphic);
    QCOMPARE(nameOf(frmAbout->Image1), title);
    QCOMPARE(accessible(frmAbout->lblVindrethLink)->role(), QAccessible::Link);
    QVERIFY(canPress(frmAbout->lblVindrethLink));

    // Test window: the answers with their scale, Back without its arrows, the progress.
    QStringList names;
    QList<QAccessible::Role> roles;
    // pressable and othersUnchecked start as true because they are combined with "and" over
    // several buttons. They would stay true if the callback never ran; checkedAfterBack,
    // statementRead and labelledOnce start as false and catch that case.
    bool pressable = true, checkedAfterBack = false, othersUnchecked = true;
    QString progressName, statementName, backName, firstStatement;
    bool labelledOnce = false;
    bool statementRead = false;
    QAccessible::Role progressRole = QAccessible::NoRole;
    frmMain->rgNumberOfQuestions->setItemIndex(0);
    whenModal([&](QWidget*) {
        for (QPushButton* b : {frmTest->btn1, frmTest->btn2, frmTest->btn3, frmTest->btn4}) {
            names << nameOf(b);
            roles << accessible(b)->role();
            pressable = pressable && canPress(b);
        }
        names << nameOf(frmTest->btnBack);
        // Which statement comes first is taken from the label and not assumed, and the expected
        // names are built around it afterwards.
        firstStatement = frmTest->outlblQuestion->text();
        statementRead = accessible(frmTest->StatementReader())->role() == QAccessible::StaticText &&
                        !firstStatement.isEmpty();
        statementName = nameOf(frmTest->StatementReader());
        // The statement label labels the hidden stand-in: a screen reader reads it
        // neither with the window nor a second time with the stand-in that has the focus.
        QWidget* hidden = nullptr;
        for (QWidget* w : frmTest->findChildren<QWidget*>(
                 QRegularExpression(QStringLiteral("^outSpokenQuestion[12]$")))) {
            if (w != frmTest->StatementReader())
                hidden = w;
        }
        // relations() with Label lists the objects that label this one. The reader must have none,
        // while the hidden one must have the statement label, so the label is attached to
        // something that is not being read.
        labelledOnce =
            hidden && !hidden->isVisible() &&
            accessible(frmTest->StatementReader())->relations(QAccessible::Label).isEmpty() &&
            !accessible(hidden)->relations(QAccessible::Label).isEmpty();
        progressRole = accessible(frmTest->ProgressBar1)->role();
        // The press goes through the accessibility interface, as a screen reader would do it. It
        // answers statement 1 with 3, so the progress read next is that of statement 2: "2 / 20
        // vragen".
        accessible(frmTest->btn3)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        progressName = nameOf(frmTest->ProgressBar1);
        // Returns to statement 1, where btn3 must be reported as checked and the other three
        // answers as not.
        frmTest->btnBack->click();
        backName = nameOf(frmTest->StatementReader());
        checkedAfterBack = accessible(frmTest->btn3)->state().checked;
        for (QPushButton* b : {frmTest->btn1, frmTest->btn2, frmTest->btn4})
            othersUnchecked = othersUnchecked && !accessible(b)->state().checked;
        frmTest->btnStop->click();
    });
    frmMain->btnStart->click();
    QCOMPARE(names, (QStringList{answer1, answer2, answer3, answer4, back}));
    // Each statement is read with its position; after Back with the answer given before.
    QCOMPARE(statementName, QStringLiteral("1 %1 20: ").arg(of) + firstStatement);
    QCOMPARE(backName, QStringLiteral("1 %1 20: ").arg(of) + firstStatement + answerWas);
    QCOMPARE(roles, QList<QAccessible::Role>(4, QAccessible::Button));
    QVERIFY(pressable);
    QCOMPARE(progressName, progress);
    QCOMPARE(progressRole, QAccessible::ProgressBar);
    QVERIFY(statementRead);
    QVERIFY(labelledOnce);
    QVERIFY(checkedAfterBack);
    QVERIFY(othersUnchecked);

    // Results: each row is the gift's name and its score, a link that opens the description.
    frmTestResults->ClearScores();
    // Gift 1 gets 14 and the rest 0, so gift 1 is certain to be first. Nineteen gifts share the
    // lower places, which is why the last row's name is checked at its start and end and not for
    // the gift in between.
    for (int g = 1; g <= 20; ++g)
        frmTestResults->SetScore(g, g == 1 ? 14 : 0);
    frmTestResults->HighestScore = 15;
    QString rowName, lastRowName, descriptionName, windowName;
    QAccessible::Role rowRole = QAccessible::NoRole;
    bool rowPressable = false, focusFrame = false;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        QLabel* best = frmTestResults->ResultLabels[0];
        rowName = nameOf(best);
        lastRowName = nameOf(frmTestResults->ResultLabels[19]);
        rowRole = accessible(best)->role();
        rowPressable = canPress(best);
        // The focused name shows a frame that is gone once the focus moves on.
        const QImage focused = best->grab().toImage();
        // The first result loses the focus between the two pictures. If they were the same, the
        // focus would not be visible.
        frmTestResults->ResultLabels[1]->setFocus();
        focusFrame = focused != best->grab().toImage();
        whenModal(
            [&](QWidget*) {
                descriptionName = nameOf(frmGiftDescription->outDescription);
                windowName = nameOf(frmGiftDescription);
                frmGiftDescription->btnClose->click();
            },
            frmTestResults);
        // Opens the description by the accessible press action and returns after the inner
        // callback has closed it; the results window can be closed after that.
        accessible(best)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        frmTestResults->btnClose->click();
    });
    frmTestResults->showModal();
    // Rank, gift and score out of the highest a gift can reach in the run (here 5 per gift).
    QCOMPARE(rowName, QStringLiteral("1 %1 20: %2, 14 %1 15").arg(of, gift1));
    QVERIFY2(lastRowName.startsWith(QStringLiteral("20 %1 20: ").arg(of)) &&
                 lastRowName.endsWith(QStringLiteral(", 0 %1 15").arg(of)),
             qPrintable(lastRowName));
    QCOMPARE(rowRole, QAccessible::Link);
    QVERIFY(rowPressable);
    QVERIFY(focusFrame);
    QCOMPARE(descriptionName, gift1);
    QCOMPARE(windowName, gift1 + QStringLiteral(" - ") + description);
}

// Builds the expected readings while answering and compares them with the recorder's afterwards.
// The road is 1, 2, 3, 4, 5, back to 4 and on to 5, seven readings in all.
void TestAccessibility::everyStatementIsAnnounced()
{
    AppRun run;
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    frmMain->rgNumberOfQuestions->setItemIndex(0);
    FocusRecorder recorder(frmTest);

    QStringList expected;
    // Reads the statement label at the moment of the call, so it has to be called while statement
    // n is on screen, before the key that leaves it.
    const auto statement = [](int n, const QString& more = QString()) {
        return QStringLiteral("%1 van 20: ").arg(n) + frmTest->outlblQuestion->text() + more;
    };
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        for (int p = 1; p <= 4; ++p) {
            expected << statement(p);
            press(Qt::Key_2);
        }
        expected << statement(5);
        // A click from code does not move the focus to the button, so the button's own name does
        // not end up among the readings.
        frmTest->btnBack->click(); // also the statement gone back to, with its answer
        expected << statement(4, QStringLiteral(". Je antwoord was 2, Eerder mee oneens."));
        press(Qt::Key_3);
        expected << statement(5);
        frmTest->btnStop->click();
    });
    frmMain->btnStart->click();

    // Each statement, as it comes, takes the focus once and is read out with its
    // position; the focus lands on another object each time, as a screen reader
    // reads no focus on the object it is already on.
    QCOMPARE(recorder.read, expected);
    // Equal neighbours would mean that a new statement came up on the object already focused. The
    // recorder would still note it because of the changed name, so this needs a check of its own.
    for (qsizetype i = 1; i < recorder.objects.size(); ++i)
        QVERIFY(recorder.objects.at(i) != recorder.objects.at(i - 1));
}

void TestAccessibility::testWindowTabOrder()
{
    AppRun run;
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    frmMain->rgNumberOfQuestions->setItemIndex(0);
    QList<QWidget*> forward, backward;
    QWidget* reader = nullptr;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        press(Qt::Key_1); // the second statement: the other stand-in has the focus
        reader = QApplication::focusWidget();
        // Eight keys go round once: four answers, Back, Stop, the link, and the eighth returns to
        // the statement.
        for (int i = 0; i < 8; ++i) {
            press(Qt::Key_Tab);
            forward << QApplication::focusWidget();
        }
        // The focus is on the statement again after the round, so going backwards must give the
        // link first and then Stop.
        press(Qt::Key_Backtab);
        backward << QApplication::focusWidget();
        press(Qt::Key_Backtab);
        backward << QApplication::focusWidget();
        frmTest->btnStop->click();
    });
    frmMain->btnStart->click();

    // From the statement to the answers, Back and Stop; the web link comes after them.
    QCOMPARE(reader, frmTest->StatementReader());
    QCOMPARE(forward, (QList<QWidget*>{frmTest->btn1, frmTest->btn2, frmTest->btn3, frmTest->btn4,
                                       frmTest->btnBack, frmTest->btnStop, frmTest->lblVindrethLink,
                                       reader}));
    // The way back must mirror the way forward across the point where the ring closes.
    QCOMPARE(backward, (QList<QWidget*>{frmTest->lblVindrethLink, frmTest->btnStop}));
}

void TestAccessibility::descriptionReadsByLine_data()
{
    QTest::addColumn<QString>("bidi");
    QTest::newRow("left to right") << "LtoR";
    QTest::newRow("right to left") << "RtoL";
}

void TestAccessibility::descriptionReadsByLine()
{
    QFETCH(QString, bidi);
    AppRun run(19);
    writeLanguage(run, QStringLiteral("Taal.lng"), 19, {{"Font", "BiDi", bidi}});
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    // The same text is given to the window and kept here, so that the lines read back can be
    // checked against their source.
    const QString body = GiftDescriptions[4] + GiftFieldDescriptions[4];
    frmGiftDescription->SetTitle(GiftNames[4]);
    frmGiftDescription->SetDescription(body);

    QString role, first, second, afterRight, afterWord, description, window;
    bool readOnly = false, focusable = false;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        QAccessibleInterface* text = accessible(QApplication::focusWidget());
        QVERIFY(text && text->textInterface());
        QAccessibleTextInterface* lines = text->textInterface();
        // Asks for the line around the caret, as a screen reader does after an arrow key. The call
        // requires start and end, but the text alone is used.
        const auto lineAtCaret = [lines] {
            int start = 0, end = 0;
            return lines->textAtOffset(lines->cursorPosition(), QAccessible::LineBoundary, &start,
                                       &end);
        };
        readOnly = text->state().readOnly;
        focusable = text->state().focusable;
        role = text->role() == QAccessible::EditableText ? QStringLiteral("text") : QString();
        description = text->text(QAccessible::Description);
        window = nameOf(frmGiftDescription);
        first = lineAtCaret();
        press(Qt::Key_Down);
        second = lineAtCaret();
        // Home puts the caret at the very beginning of the text, so after one Right exactly one
        // character lies before it. Both directions expect the same, since Right must move forward
        // in this text even in a right-to-left window.
        press(Qt::Key_Home);
        press(Qt::Key_Right);
        afterRight = lines->text(0, lines->cursorPosition());
        press(Qt::Key_Right, Qt::ControlModifier);
        afterWord = lines->text(0, lines->cursorPosition());
        frmGiftDescription->btnClose->click();
    });
    frmGiftDescription->showModal();

    QCOMPARE(role, QStringLiteral("text"));
    QVERIFY(readOnly);
    QVERIFY(focusable);
    // The text is read once as the window opens, and then line by line.
    QCOMPARE(description, QString(body).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QCOMPARE(window, GiftNames[4] + QStringLiteral(" - Omschrijving"));
    QVERIFY(!first.isEmpty() && body.startsWith(first.trimmed()));
    QVERIFY(!second.isEmpty() && second != first);
    // The lines must follow on without a gap: what remains of the text after the first line has to
    // begin with the second. Both sides are trimmed because a space or line break may lie between
    // them.
    QCOMPARE(body.mid(first.size()).trimmed().left(second.trimmed().size()), second.trimmed());
    QCOMPARE(afterRight, body.left(1));
    // Ctrl+Right stops at the start of the second word, so the first word and the space after it
    // lie before the caret.
    QCOMPARE(afterWord, body.left(body.indexOf(QLatin1Char(' ')) + 1));
}

void TestAccessibility::descriptionLinesInEitherDirection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("id");
    QTest::newRow("Arabic, right to left") << "Arabiyya" << 1;
    QTest::newRow("English, left to right") << "English" << 9;
}

// Each line of the help text as shown is the line a screen reader is told of:
// at its start, after Down and Up onto it, and after the page keys.
void TestAccessibility::descriptionLinesInEitherDirection()
{
    QFETCH(QString, language);
    QFETCH(int, id);
    AppRun run(id);
    copyShippedLanguages(run, {language + QStringLiteral(".lng")});
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));

    struct Line {
        // Position in the whole document, the same count that the accessible text interface uses
        // for its offsets.
        int start;
        QString text;
        qreal top, bottom; // in the text's own coordinates
    };
    QList<Line> lines;
    QStringList wrong;
    bool rightToLeft = false, scrolls = false;
    whenModal([&](QWidget* modal) {
        const auto closer = closeWhenDone(modal);
        settle(modal);
        lumra::TextView* view = frmGiftDescription->outDescription;
        QCOMPARE(QApplication::focusWidget(), view);
        QTextDocument* document = view->document();
        // Goes through the paragraphs and the wrapped lines in each. A line knows its start and
        // height only within its paragraph, so the paragraph's own position and top are added: a
        // line starting at 80 in a paragraph at 300 begins at 380.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            rightToLeft = rightToLeft || block.textDirection() == Qt::RightToLeft;
            const qreal top = document->documentLayout()->blockBoundingRect(block).top();
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                lines.append({block.position() + line.textStart(),
                              block.text().mid(line.textStart(), line.textLength()).trimmed(),
                              top + line.y(), top + line.y() + line.height()});
            }
        }
        QAccessibleTextInterface* text = accessible(view)->textInterface();
        QVERIFY(text);
        // Returns where the line around the offset starts and its trimmed text, to match the
        // trimming in the list above.
        const auto lineAt = [text](int offset) {
            int start = 0, end = 0;
            const QString read =
                text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).trimmed();
            return std::make_pair(start, read);
        };
        // Collects the differences instead of stopping at the first, so one run shows which lines
        // and which keys go wrong. The start is compared as well as the text, because two lines
        // may read the same.
        const auto check = [&](const QString& where, int offset, const Line& expected) {
            const auto [start, read] = lineAt(offset);
            if (start != expected.start || read != expected.text)
                wrong << QStringLiteral("%1: offset %2 reads the line from %3 (%4), not from %5")
                             .arg(where)
                             .arg(offset)
                             .arg(start)
                             .arg(read.left(30))
                             .arg(expected.start);
        };
        // This pass moves nothing: it asks for the line at each known start, so an error here lies
        // in the reading and not in the caret's movement.
        for (int i = 0; i < lines.size(); ++i)
            check(QStringLiteral("start of line %1").arg(i), lines[i].start, lines[i]);
        for (int i = 1; i < lines.size(); ++i) {
            press(Qt::Key_Down);
            check(QStringLiteral("Down to line %1").arg(i), text->cursorPosition(), lines[i]);
        }
        // The pass before ended on the last line, so the first Up is checked against the last but
        // one.
        for (int i = lines.size() - 2; i >= 0; --i) {
            press(Qt::Key_Up);
            check(QStringLiteral("Up to line %1").arg(i), text->cursorPosition(), lines[i]);
        }
        // The page keys put the caret on the first line in view.
        QScrollBar* bar = frmGiftDescription->ElScrollBox1->verticalScrollBar();
        scrolls = bar->maximum() > 0;
        press(Qt::Key_Home);
        for (int page = 1; bar->value() < bar->maximum(); ++page) {
            press(Qt::Key_PageDown);
            // One pixel below the upper edge, so that a line ending exactly at the edge does not
            // count as in view.
            const qreal top = bar->value() + 1;
            const auto inView = std::find_if(lines.cbegin(), lines.cend(), [top](const Line& line) {
                return line.top <= top && top < line.bottom;
            });
            // Must hold before inView is used, as the end of the list has no line to compare with.
            QVERIFY(inView != lines.cend());
            check(QStringLiteral("page %1").arg(page), text->cursorPosition(), *inView);
            // Ends the test if the page key stops moving the box before the end is reached; the
            // loop would not finish otherwise.
            QVERIFY(page < 100);
        }
        frmGiftDescription->btnClose->click();
    });
    frmMain->btnHelp->click();

    // Ties the direction found in the paragraphs to the language, so that the Arabic row cannot
    // pass on text laid out from left to right.
    QCOMPARE(rightToLeft, language == QStringLiteral("Arabiyya"));
    // With few lines or nothing to scroll the passes above would check next to nothing, so a long
    // text is required.
    QVERIFY(lines.size() > 20);
    QVERIFY(scrolls);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestAccessibility::printDialogSpeaksTheChosenLanguage_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("printButton");
    QTest::addColumn<QString>("cancelButton");
    // The "-" marks the row in which no language file is copied. The texts built into the program
    // are Dutch, so Qt's texts are expected in Dutch too.
    QTest::newRow("built-in texts") << QStringList{"-"} << "Afdrukken"
                                    << "Annuleren";
    QTest::newRow("Nederlands") << QStringList{"Nederlands"} << "Afdrukken"
                                << "Annuleren";
    QTest::newRow("English") << QStringList{"English"} << "Print"
                             << "Cancel";
    // The second switch shows that the Dutch texts of Qt are dropped when another language is
    // chosen, and not just added once.
    QTest::newRow("Nederlands, then English") << QStringList{"Nederlands", "English"} << "Print"
                                              << "Cancel";
}

void TestAccessibility::printDialogSpeaksTheChosenLanguage()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, printButton);
    QFETCH(QString, cancelButton);

    AppRun run(0x22); // a user whose language has no file here: English is chosen at start
    if (choices != QStringList{"-"})
        copyShippedLanguages(run);
    run.services.realPrintDialog = true;
    run.create();
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    // The choices are clicked in the order of the row, so the last one decides which texts are
    // expected.
    for (const QString& choice : std::as_const(choices)) {
        for (const TLanguageItem& item : std::as_const(frmMain->Languages)) {
            if (item.LanguageName == choice)
                item.Button->click();
        }
    }

    // Qt's own texts of the dialog follow the language chosen; Windows' own
    // dialog, which takes its place there, speaks the system's language.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "&Print").remove(QLatin1Char('&')),
             printButton);
    // translate() returns the source text when no translation is found, so English needs none.
    // After a switch from Dutch, a translation still installed would show here as "Annuleren".
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancelButton);
    if (NativePrintDialog)
        return;

    bool printFound = false, cancelFound = false, isPrintDialog = false;
    // The outer callback serves the help window and the inner one the print dialog that is opened
    // from it.
    whenModal([&](QWidget*) {
        whenModal(
            [&](QWidget* dialog) {
                isPrintDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
                printFound = buttonWithText(dialog, printButton) != nullptr;
                QPushButton* cancel = buttonWithText(dialog, cancelButton);
                cancelFound = cancel != nullptr;
                // Cancel is clicked if it was found, and otherwise the dialog is closed directly,
                // as the click that opened it waits for it to go away.
                if (cancel)
                    cancel->click();
                else
                    dialog->close();
            },
            frmGiftDescription);
        frmGiftDescription->btnPrint->click();
        // Reached when the print dialog has closed; it lets the click on Help below return.
        frmGiftDescription->btnClose->click();
    });
    frmMain->btnHelp->click();
    QVERIFY(isPrintDialog);
    QVERIFY(printFound);
    QVERIFY(cancelFound);
}

// Supplies main() with a QApplication and runs the slots of the class. The moc file is included
// below because a Q_OBJECT class defined in a source file needs its generated code in that same
// file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
