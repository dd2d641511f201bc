// The test window as a user meets it: a whole run from the Start button to
// the results, stepping back, the digit keys, stopping, and the draw itself.

#include "tests/questionnaire/RunDriver.h"

#include "app/BuiltinTexts.h"
#include "questionnaire/UfrmTestResults.h"

#include <QProgressBar>
#include <QRandomGenerator>
#include <QSet>

using namespace lumra::testing;

namespace {

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    // The window has to exist already, so a counter is made after AppRun::create(). It counts from
    // then on, and the filter ends with the counter.
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// The points a whole-run test gives a statement: spread over 0..3 so that
// every gift gets its own mix.
int pointsFor(int bank)
{
    // Depends on nothing but the bank index, so a test can work out the expected answer again
    // after the run. Statement 37 gives (7 + 2 + 5) % 4 = 2 points.
    return (bank / 5 + bank % 5 + bank / 7) % 4;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each of its data rows.
// The tests work on the same frm windows through the helpers of RunDriver.h, each with an AppRun
// of its own.
class TestRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fixed seed makes the draw the same each time, so that a failing run can be repeated.
    void init() { TfrmTest::SetRandomSeed(4711); }
    // The seed is static and outlives the window, so it is taken back after each test.
    void cleanup() { TfrmTest::SetRandomSeed(std::nullopt); }

    void wholeRun_data();
    void wholeRun();
    void drawTakesStatementsFromEachGiftsPool_data();
    void drawTakesStatementsFromEachGiftsPool();
    void unseededRunsDrawAnew();
    void backShowsTheEarlierAnswer();
    void keys_data();
    void keys();
    void stopWithoutResults_data();
    void stopWithoutResults();
    void sameAnswerEverywhere_data();
    void sameAnswerEverywhere();
    void secondRunKeepsLengthAndFollowsLanguage();
    void linkLabels();
};

void TestRun::wholeRun_data()
{
    QTest::addColumn<int>("lengthIndex");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("20 statements, clicked") << 0 << false;
    QTest::newRow("100 statements, clicked") << 4 << false;
    QTest::newRow("100 statements, typed") << 4 << true;
    QTest::newRow("60 statements, typed") << 2 << true;
}

void TestRun::wholeRun()
{
    QFETCH(int, lengthIndex);
    QFETCH(bool, byKey);
    // The radio buttons count from 0: index 2 means three statements per gift and 60 in all.
    const int perGift = lengthIndex + 1;
    const int n = 20 * perGift;

    AppRun run;
    run.create();
    frmMain->show();
    // Clicks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    chooseLength(lengthIndex);

    // Filled while the windows are open and checked after Start returns, because a failing check
    // inside a lambda would leave only that lambda.
    bool testWindowModal = false;
    int progressMaximum = -1, progressMinimum = -1, progressAtResults = -1;
    QList<int> asked, progress;
    QList<bool> backEnabled;
    QStringList shownTexts;
    QList<int> expected(20, 0);
    QList<TGiftScore> ranking;
    QStringList scoreTexts;
    bool testWindowBeneath = false;

    whenModal([&](QWidget* modal) {
        testWindowModal = modal == frmTest;
        progressMinimum = frmTest->ProgressBar1->minimum();
        progressMaximum = frmTest->ProgressBar1->maximum();
        // The visibility check ends the loop if the test window closes early, instead of sending
        // answers to a hidden window.
        for (int p = 1; p <= n && frmTest->isVisible(); ++p) {
            const QString text = frmTest->outlblQuestion->text();
            const int bank = bankIndex(text);
            shownTexts << text;
            asked << bank;
            progress << frmTest->ProgressBar1->value();
            backEnabled << frmTest->btnBack->isEnabled();
            // An unknown text is answered with 0 points and left out of the sums, so the run can
            // finish; the check on -1 reports it afterwards.
            const int points = bank < 0 ? 0 : pointsFor(bank);
            // The bank holds five statements per gift in a row, so bank / 5 is the gift counted
            // from 0: statement 37 adds to entry 7, which is gift 8.
            if (bank >= 0)
                expected[bank / 5] += points;
            // The handler for the results window has to be waiting before the last answer is
            // given, as that answer opens the window and blocks until it is closed.
            if (p == n) {
                whenModal(
                    [&](QWidget*) {
                        ranking = frmTestResults->Ranking;
                        progressAtResults = frmTest->ProgressBar1->value();
                        testWindowBeneath = frmTest->isVisible();
                        for (int r = 0; r < 20; ++r)
                            scoreTexts << frmTestResults->ResultLabels[r + 20]->text();
                        QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                    },
                    frmTest);
            }
            answer(points, byKey);
        }
    });
    // The click starts the test window's modal loop, in which the code above runs; the next line
    // is reached once the main window has control again.
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QVERIFY(testWindowModal);
    QCOMPARE(progressMinimum, 0);
    QCOMPARE(progressMaximum, n);
    QCOMPARE(asked.size(), n);
    QVERIFY(!asked.contains(-1));
    // One question at a time, each drawn statement once, as many per gift as chosen.
    QCOMPARE(QSet<int>(asked.cbegin(), asked.cend()).size(), n);
    QList<int> perGiftCount(20, 0);
    for (int bank : std::as_const(asked))
        ++perGiftCount[bank / 5];
    QCOMPARE(perGiftCount, QList<int>(20, perGift));
    for (int p = 0; p < n; ++p) {
        // The bar counts answered questions, not the current one: it stands at 0 on the first
        // question and reaches n when the last answer is in. Back is disabled on the first
        // question alone.
        QCOMPARE(progress.at(p), p);
        QCOMPARE(backEnabled.at(p), p > 0);
        QCOMPARE(shownTexts.at(p), frmTest->Questions.at(p).Text);
    }

    // The results window showed the sums per gift over the test window.
    QVERIFY(testWindowBeneath);
    QCOMPARE(progressAtResults, n);
    QCOMPARE(ranking.size(), 20);
    // Starting from -1 makes a gift that is absent from the ranking differ from one that scored 0.
    QList<int> scored(20, -1);
    for (const TGiftScore& entry : std::as_const(ranking))
        scored[entry.Gift - 1] = entry.Score;
    QCOMPARE(scored, expected);
    for (int r = 0; r < 20; ++r)
        QCOMPARE(scoreTexts.at(r), QString::number(ranking.at(r).Score));

    // Closing the results closed the test window with OK; the main window is on its own again.
    QVERIFY(!frmTest->isVisible());
    QVERIFY(!frmTestResults->isVisible());
    QCOMPARE(frmTest->result(), int(lumra::mrOk));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(frmMain->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), frmMain);
    // CurrentQuestion counts from 1 and ends one past the last question, so a finished run of 20
    // leaves it at 21.
    QCOMPARE(frmTest->CurrentQuestion, n + 1);
    // The answers remain in Questions after the window has closed, stored as points 0 to 3 and not
    // as button numbers 1 to 4.
    for (const TQuestionItem& item : std::as_const(frmTest->Questions))
        QCOMPARE(item.Answer, pointsFor(bankIndex(item.Text)));
}

void TestRun::drawTakesStatementsFromEachGiftsPool_data()
{
    QTest::addColumn<int>("perGift");
    QTest::addColumn<quint32>("seed");
    // Five lengths with two seeds each give ten rows. Five per gift is the edge case in which the
    // pool is used up.
    for (int perGift = 1; perGift <= 5; ++perGift) {
        for (quint32 seed : {1u, 20030301u}) {
            QTest::addRow("%d per gift, seed %u", perGift, seed) << perGift << seed;
        }
    }
}

void TestRun::drawTakesStatementsFromEachGiftsPool()
{
    QFETCH(int, perGift);
    QFETCH(quint32, seed);
    AppRun run;
    run.create();
    // Replaces the seed from init(). It has to be set before StartTest(), which makes the draw.
    TfrmTest::SetRandomSeed(seed);
    frmTest->StartTest(perGift);

    // The draw as the test has always made it: per gift from the pool 1..5,
    // then N random exchanges (a before b).
    QRandomGenerator random(seed);
    const int n = 20 * perGift;
    QList<std::pair<int, int>> model(n); // (gift, statement)
    for (int g = 1; g <= 20; ++g) {
        QList<int> pool = {1, 2, 3, 4, 5};
        for (int j = 0; j < perGift; ++j) {
            // The model must take random numbers in the same order and number as the test window,
            // or everything after the first difference shifts. Two per gift use 40 numbers for the
            // statements and then 80 for the exchanges. The bound shrinks with the pool: 5, then
            // 4.
            const int i = int(random.bounded(quint32(pool.size())));
            // takeAt() removes the statement, so a gift cannot get it twice. Index 1 twice in a
            // row takes 2 and then 3, since {1, 3, 4, 5} is left. With two per gift, gift 3 fills
            // places 4 and 5.
            model[(g - 1) * perGift + j] = {g, pool.takeAt(i)};
        }
    }
    for (int r = 0; r < n; ++r) {
        // Two separate statements fix which number goes to a and which to b; as arguments of one
        // call their order would be open. When a equals b the exchange changes nothing.
        const int a = int(random.bounded(quint32(n)));
        const int b = int(random.bounded(quint32(n)));
        std::swap(model[a], model[b]);
    }

    QCOMPARE(frmTest->Questions.size(), n);
    for (int p = 0; p < n; ++p) {
        const auto [g, k] = model.at(p);
        QCOMPARE(frmTest->Questions.at(p).Gift, g);
        // Gift and statement both count from 1 in the model: gift 3, statement 2 is bank entry 5 *
        // 2 + 1 = 11.
        QCOMPARE(frmTest->Questions.at(p).Text, QuestionTexts[5 * (g - 1) + (k - 1)]);
        // -1 marks a question without an answer, because 0 is a valid number of points.
        QCOMPARE(frmTest->Questions.at(p).Answer, -1);
    }
    QCOMPARE(frmTest->GiftScores, QList<int>(20, 0));
    QCOMPARE(frmTest->CurrentQuestion, 1);
    QCOMPARE(frmTest->outlblQuestion->text(), frmTest->Questions.first().Text);
    QCOMPARE(frmTest->ProgressBar1->maximum(), n);
    QCOMPARE(frmTest->ProgressBar1->value(), 0);
    QVERIFY(!frmTest->isVisible()); // prepared, not yet shown
}

void TestRun::unseededRunsDrawAnew()
{
    AppRun run;
    run.create();
    // init() has set a fixed seed, with which both draws would be equal.
    TfrmTest::SetRandomSeed(std::nullopt);
    // Five per gift takes the whole bank, so the two runs differ in order alone. That 100
    // statements land in the same order twice is too unlikely to matter.
    frmTest->StartTest(5);
    // Kept before the second StartTest() fills Questions anew.
    const TQuestionsArray first = frmTest->Questions;
    frmTest->StartTest(5);
    QStringList a, b;
    for (int p = 0; p < 100; ++p) {
        a << first.at(p).Text;
        b << frmTest->Questions.at(p).Text;
    }
    QVERIFY(a != b);
}

void TestRun::backShowsTheEarlierAnswer()
{
    AppRun run;
    run.create();
    frmMain->show();
    chooseLength(0);

    QString first, second, afterBack, afterSecondAnswer;
    QList<bool> onSecond, afterBackUnderlines, secondUnanswered, afterChange;
    bool backOnFirst = true, backOnSecond = false, backAfterBack = true;
    int progressAfterBack = -1, firstGift = 0;
    QList<TGiftScore> ranking;

    whenModal([&](QWidget*) {
        first = frmTest->outlblQuestion->text();
        firstGift = frmTest->Questions.first().Gift;
        backOnFirst = frmTest->btnBack->isEnabled();
        answer(2, false); // btn3
        second = frmTest->outlblQuestion->text();
        onSecond = underlines();
        // Read on the second question, before going back; the same button must be disabled again
        // once the first question is shown.
        backOnSecond = frmTest->btnBack->isEnabled();

        QTest::mouseClick(frmTest->btnBack, Qt::LeftButton);
        afterBack = frmTest->outlblQuestion->text();
        afterBackUnderlines = underlines();
        backAfterBack = frmTest->btnBack->isEnabled();
        progressAfterBack = frmTest->ProgressBar1->value();

        answer(1, false); // btn2 replaces the earlier 2 points by 1
        afterSecondAnswer = frmTest->outlblQuestion->text();
        secondUnanswered = underlines();
        // Returns to the first question, so the loop below starts there and gives all twenty
        // answers.
        QTest::mouseClick(frmTest->btnBack, Qt::LeftButton);
        afterChange = underlines();

        // The first question gets 1 point for the second time and the others get 0, which leaves
        // its gift as the only one with a score.
        for (int p = 1; p <= 20; ++p) {
            if (p == 20) {
                whenModal(
                    [&](QWidget*) {
                        ranking = frmTestResults->Ranking;
                        QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                    },
                    frmTest);
            }
            answer(p == 1 ? 1 : 0, true);
        }
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QVERIFY(!backOnFirst);
    QVERIFY(backOnSecond);
    QVERIFY(first != second);
    QCOMPARE(onSecond, QList<bool>({false, false, false, false}));
    QCOMPARE(afterBack, first);
    // The list follows btn1 to btn4, so the third entry is the button for 2 points.
    QCOMPARE(afterBackUnderlines, QList<bool>({false, false, true, false}));
    QVERIFY(!backAfterBack);
    QCOMPARE(progressAfterBack, 0);
    QCOMPARE(afterSecondAnswer, second);
    QCOMPARE(secondUnanswered, QList<bool>({false, false, false, false}));
    QCOMPARE(afterChange, QList<bool>({false, true, false, false}));

    // Only the last answer counts.
    QCOMPARE(ranking.size(), 20);
    // With 20 statements each gift has one, so its score is that one answer. If going back added
    // points instead of replacing them, the first gift would have 2 + 1 + 1 = 4.
    for (const TGiftScore& entry : std::as_const(ranking))
        QCOMPARE(entry.Score, entry.Gift == firstGift ? 1 : 0);
    QCOMPARE(ranking.first().Gift, firstGift);
    QCOMPARE(frmTest->Questions.first().Answer, 1);
}

void TestRun::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("points"); // -1: the key does nothing
    QTest::newRow("1") << int(Qt::Key_1) << Qt::KeyboardModifiers() << 0;
    QTest::newRow("2") << int(Qt::Key_2) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("3") << int(Qt::Key_3) << Qt::KeyboardModifiers() << 2;
    QTest::newRow("4") << int(Qt::Key_4) << Qt::KeyboardModifiers() << 3;
    // Digits from the keypad carry a modifier of their own and must still count, unlike digits
    // pressed with Alt or Ctrl.
    QTest::newRow("keypad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 2;
    QTest::newRow("0") << int(Qt::Key_0) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("5") << int(Qt::Key_5) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("a") << int(Qt::Key_A) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::AltModifier) << -1;
    QTest::newRow("Ctrl+4") << int(Qt::Key_4) << Qt::KeyboardModifiers(Qt::ControlModifier) << -1;
}

void TestRun::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, points);
    AppRun run;
    run.create();
    frmMain->show();
    chooseLength(0);

    bool openAfterKey = false;
    int question = 0;
    QList<int> answers;
    whenModal([&](QWidget*) {
        // The key goes to the widget with the focus, as a real key press would, so the test also
        // covers keys that a button sees first.
        QTest::keyClick(keyTarget(), Qt::Key(key), modifiers);
        // All three values are read before Stoppen is clicked, which closes the window for the
        // rows where it must have stayed open.
        openAfterKey = frmTest->isVisible();
        question = frmTest->CurrentQuestion;
        for (const TQuestionItem& item : std::as_const(frmTest->Questions))
            answers << item.Answer;
        QTest::mouseClick(frmTest->btnStop, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QVERIFY(openAfterKey);
    // A digit that counts changes the first answer and moves on to question 2. Other keys leave
    // all twenty at -1 and question 1 in place.
    QList<int> expected(20, -1);
    if (points >= 0)
        expected[0] = points;
    QCOMPARE(answers, expected);
    QCOMPARE(question, points >= 0 ? 2 : 1);
}

void TestRun::stopWithoutResults_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Stoppen") << false;
    QTest::newRow("close box") << true;
}

void TestRun::stopWithoutResults()
{
    QFETCH(bool, closeBox);
    AppRun run;
    run.create();
    frmMain->show();
    chooseLength(2);
    // Installed before Start, so that even a results window that closed again at once would be
    // counted.
    ShowCounter results(frmTestResults);

    QList<bool> beforeStop;
    whenModal([&](QWidget*) {
        // Clicks and keys take turns, starting with a click. Seven answers out of 60 leave the run
        // unfinished.
        for (int p = 0; p < 7; ++p)
            answer(3, p % 2);
        // Going back shows an answered question, so a button is underlined when the window closes
        // and there is a font to reset.
        QTest::mouseClick(frmTest->btnBack, Qt::LeftButton);
        beforeStop = underlines();
        if (closeBox)
            frmTest->close();
        else
            QTest::mouseClick(frmTest->btnStop, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QVERIFY(!frmTest->isVisible());
    QCOMPARE(frmTest->result(), int(lumra::mrCancel));
    QCOMPARE(results.shows, 0);
    // Stopping must leave no scores behind, not merely keep the results window hidden.
    QVERIFY(frmTestResults->Ranking.isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), frmMain);
    // Hiding the window gave the answer buttons the window's font back.
    QCOMPARE(beforeStop, QList<bool>({false, false, false, true}));
    QCOMPARE(underlines(), QList<bool>({false, false, false, false}));
    for (int a = 0; a < 4; ++a) {
        // Qt sets WA_SetFont on a widget that was given a font of its own. Without it the button
        // follows the window's font again, also when that changes later.
        QVERIFY(!answerButton(a)->testAttribute(Qt::WA_SetFont));
        QCOMPARE(answerButton(a)->font(), frmTest->font());
    }
}

void TestRun::sameAnswerEverywhere_data()
{
    QTest::addColumn<int>("lengthIndex");
    QTest::addColumn<int>("points");
    QTest::newRow("20 statements, all on 1") << 0 << 0;
    QTest::newRow("20 statements, all on 4") << 0 << 3;
    QTest::newRow("60 statements, all on 1") << 2 << 0;
    QTest::newRow("100 statements, all on 4") << 4 << 3;
}

void TestRun::sameAnswerEverywhere()
{
    QFETCH(int, lengthIndex);
    QFETCH(int, points);
    const int n = 20 * (lengthIndex + 1);
    AppRun run;
    run.create();
    frmMain->show();
    chooseLength(lengthIndex);

    QList<TGiftScore> ranking;
    whenModal([&](QWidget*) {
        for (int p = 1; p <= n; ++p) {
            if (p == n) {
                whenModal(
                    [&](QWidget*) {
                        ranking = frmTestResults->Ranking;
                        QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                    },
                    frmTest);
            }
            answer(points, false);
        }
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QCOMPARE(ranking.size(), 20);
    for (int r = 0; r < 20; ++r) {
        // Each gift has lengthIndex + 1 statements: with 100 statements all on 4 that is 3 * 5 =
        // 15, the highest score a gift can get.
        QCOMPARE(ranking.at(r).Score, points * (lengthIndex + 1));
        QCOMPARE(ranking.at(r).Gift, 20 - r); // equal scores: higher gift first
    }
}

void TestRun::secondRunKeepsLengthAndFollowsLanguage()
{
    AppRun run;
    // Both languages are written before create(). The application starts with Alpha, as the font
    // check below shows, and Beta is chosen between the two runs.
    writeLanguage(
        run, QStringLiteral("Alpha.lng"), 19,
        {{"Font", "FormsFontName", "Liberation Sans"}, {"Font", "FormsFontSizeSmall", "10"}});
    QList<std::tuple<QString, QString, QString>> beta = {{"Font", "FormsFontName", "DejaVu Serif"},
                                                         {"Font", "FormsFontSizeSmall", "13"}};
    for (int g = 1; g <= 20; ++g) {
        // QuestionKey takes the statement first and the gift second. All 100 statements are given,
        // so whichever is drawn has a Beta text.
        for (int k = 1; k <= 5; ++k)
            beta.append({"Misc", QuestionKey(k, g), QStringLiteral("Beta %1 %2").arg(k).arg(g)});
    }
    writeLanguage(run, QStringLiteral("Beta.lng"), 7, beta);
    run.create();
    frmMain->show();
    QCOMPARE(frmMain->FormsFontName, QStringLiteral("Liberation Sans"));
    chooseLength(1);

    QList<bool> underlinedInFirst;
    whenModal([&](QWidget*) {
        // Leaves btn4 underlined when the first run stops, so that the second run can show that
        // nothing of it remains.
        answer(3, false);
        QTest::mouseClick(frmTest->btnBack, Qt::LeftButton);
        underlinedInFirst = underlines();
        QTest::mouseClick(frmTest->btnStop, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);
    QCOMPARE(underlinedInFirst, QList<bool>({false, false, false, true}));

    chooseLanguage(QStringLiteral("Beta"));
    // The hidden test window takes over the new font at once, before the next Start.
    QCOMPARE(frmTest->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(frmTest->font().pointSize(), 13);

    int maximum = 0;
    QString text;
    QList<QFont> fonts;
    whenModal([&](QWidget*) {
        maximum = frmTest->ProgressBar1->maximum();
        text = frmTest->outlblQuestion->text();
        // Read while the second run is open, because closing the window resets the button fonts
        // and would hide a leftover underline.
        for (int a = 0; a < 4; ++a)
            fonts << answerButton(a)->font();
        QTest::mouseClick(frmTest->btnStop, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QCOMPARE(maximum, 40); // the length chosen before
    // The draw decides which statement comes first, so only the part shared by the Beta texts is
    // compared.
    QVERIFY2(text.startsWith(QLatin1String("Beta ")), qPrintable(text));
    for (const QFont& font : std::as_const(fonts)) {
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.pointSize(), 13);
        QVERIFY(!font.underline());
    }
}

void TestRun::linkLabels()
{
    AppRun run;
    run.create();
    frmMain->show();
    QCOMPARE(frmTest->lblVindrethLink2->text(), QString());
    QCOMPARE(frmTest->lblVindrethLink->text(), lumra::OrganisationAddress);

    whenModal([&](QWidget*) {
        // The link must leave the test running, as Stoppen is still clicked after it. The single
        // entry checked below shows that one click opens the address once.
        QTest::mouseClick(frmTest->lblVindrethLink, Qt::LeftButton);
        QTest::mouseClick(frmTest->btnStop, Qt::LeftButton);
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);
    QCOMPARE(run.services.openedLinks, QStringList{lumra::OrganisationAddress});
}

// QTEST_MAIN supplies main() with a QApplication; the moc output follows because the class with
// Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestRun)
#include "tst_testrun.moc"
