// The results window: the ranking of the twenty scores, the two columns of
// rows in the forms font, a click on a gift's name, and fresh rows per run.

#include "tests/questionnaire/RunDriver.h"

#include "app/BuiltinTexts.h"
#include "description/UfrmGiftDescription.h"
#include "questionnaire/UfrmTestResults.h"

#include <QPointer>

using namespace lumra::testing;

namespace {

// Fills the ranking the way the test run does: gifts 1..20 in order.
void setScores(const QList<int>& scores)
{
    // Clearing first lets one set of scores replace another. ranking() calls this twice in a row
    // and still expects exactly twenty entries.
    frmTestResults->ClearScores();
    // Gifts count from 1 and the list from 0, so gift 20 reads index 19. A list with fewer than
    // twenty scores would run past its end.
    for (int g = 1; g <= 20; ++g)
        frmTestResults->SetScore(g, scores.at(g - 1));
}

// Spreads (gift, score) pairs over a list of twenty; gifts not named keep 0. {{1, 12}, {3, 9}}
// sets index 0 to 12 and index 2 to 9. A gift named twice keeps its last score, and a gift outside
// 1..20 would index outside the list.
QList<int> scoresWhere(std::initializer_list<std::pair<int, int>> giftScores)
{
    QList<int> scores(20, 0);
    for (const auto& [gift, score] : giftScores)
        scores[gift - 1] = score;
    return scores;
}

// Watches the description window: records what it shows each time it opens
// and closes it again with its Sluiten button.
class DescriptionWatch : public QObject {
public:
    // The description window must exist by now, so a watch is made after AppRun::create(). Qt
    // drops the filter by itself when the watch is destroyed.
    DescriptionWatch() { frmGiftDescription->installEventFilter(this); }
    struct Showing {
        QString heading;
        QString body;
        bool overResults = false;
    };
    QList<Showing> showings;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter sees the event before the window does, so the texts recorded here are the ones
        // set before the window was shown.
        if (event->type() == QEvent::Show) {
            showings.append({frmGiftDescription->outLblGift->text(),
                             frmGiftDescription->outDescription->text(),
                             frmTestResults->isVisible()});
            // The click waits for the event loop, so that the window has finished handling its
            // Show event before it is closed. Naming the window as context cancels the click if
            // the window is destroyed first.
            QTimer::singleShot(0, frmGiftDescription, [] {
                QTest::mouseClick(frmGiftDescription->btnClose, Qt::LeftButton);
            });
        }
        // False passes the event on; returning true would keep the window from handling its own
        // Show.
        return false;
    }
};

// Shows the results window modally as the test run does, runs action on it
// and closes it with Sluiten.
void showResults(const std::function<void()>& action)
{
    // Must be armed before showModal(), which does not return until the window is closed. The
    // closing click follows the action here, so an action need not close the window itself.
    whenModal([&](QWidget*) {
        action();
        QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
    });
    frmTestResults->showModal();
}

// The row labels the window made at run time (they carry no name).
QList<QLabel*> rowLabels()
{
    QList<QLabel*> rows;
    // Searching direct children leaves out labels nested in other widgets; the labels from the
    // form's design are told apart by their object names.
    for (QLabel* label : frmTestResults->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->objectName().isEmpty())
            rows << label;
    }
    return rows;
}

// Runs a whole test of 20 statements, all answered with the same button,
// and calls inResults while the results window is shown.
void runAll(int points, const std::function<void()>& inResults)
{
    chooseLength(0);
    whenModal([&](QWidget*) {
        for (int p = 1; p <= 20; ++p) {
            if (p == 20) {
                // Armed before the twentieth answer, because that answer opens the results window
                // and does not return until it is closed. frmTest is passed along because it is
                // itself the modal window at this moment.
                whenModal(
                    [&](QWidget*) {
                        inResults();
                        QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                    },
                    frmTest);
            }
            answer(points, false);
        }
    });
    // This click lasts for the whole run: it returns after both windows have closed, so the
    // lambdas may hold inResults and points by reference.
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data. Each test makes its own AppRun, which has to be created before the frm pointers are used.
class TestResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ranking_data();
    void ranking();
    void rows_data();
    void rows();
    void giftNameOpensDescription_data();
    void giftNameOpensDescription();
    void secondRunBuildsFreshRows();
    void closingClosesTheTestWindow_data();
    void closingClosesTheTestWindow();
    void linkLabels();
};

void TestResults::ranking_data()
{
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QList<int>>("order");

    // With equal scores the higher gift number comes first, so a full tie gives 20 down to 1.
    QList<int> down;
    for (int g = 20; g >= 1; --g)
        down << g;
    QTest::newRow("all equal") << QList<int>(20, 0) << down;
    QTest::newRow("all 15") << QList<int>(20, 15) << down;
    // The 12 puts gift 1 on top, the tie at 9 puts 7 before 3, and the zeros follow from 20 down
    // to 2.
    QTest::newRow("gift 1 = 12, gifts 3 and 7 = 9")
        << scoresWhere({{1, 12}, {3, 9}, {7, 9}})
        << QList<int>{1, 7, 3, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 6, 5, 4, 2};
    // Gifts 16 to 20 all reach 15, so gift number settles the first five places and score settles
    // the rest.
    QList<int> rising; // gift g scores g - 1, at most 15
    for (int g = 1; g <= 20; ++g)
        rising << qMin(g - 1, 15);
    QTest::newRow("rising") << rising << QList<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                                    10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    QTest::newRow("one gift at the end")
        << scoresWhere({{20, 1}})
        << QList<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    // Gift 1, last in a full tie, moves to the front with a single point while the others keep
    // their order.
    QTest::newRow("one gift at the start")
        << scoresWhere({{1, 1}})
        << QList<int>{1, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // Two ties at different scores: 11 leads with 15, then 5 before 2 at 6 points, then 17 before
    // 9 at 3 points.
    QTest::newRow("pairs") << scoresWhere({{2, 6}, {5, 6}, {9, 3}, {17, 3}, {11, 15}})
                           << QList<int>{11, 5,  2,  17, 9, 20, 19, 18, 16, 15,
                                         14, 13, 12, 10, 8, 7,  6,  4,  3,  1};
}

void TestResults::ranking()
{
    QFETCH(QList<int>, scores);
    QFETCH(QList<int>, order);
    AppRun run;
    run.create();
    setScores(QList<int>(20, 7)); // a previous run, replaced by the next
    setScores(scores);

    QCOMPARE(frmTestResults->Ranking.size(), 20);
    QList<int> gifts;
    // Checks that each score stayed with its own gift while sorting, which the order of the gifts
    // alone would not show.
    for (const TGiftScore& entry : std::as_const(frmTestResults->Ranking)) {
        gifts << entry.Gift;
        QCOMPARE(entry.Score, scores.at(entry.Gift - 1));
    }
    QCOMPARE(gifts, order);
}

void TestResults::rows_data()
{
    QTest::addColumn<bool>("withLanguage");
    QTest::newRow("built-in texts") << false;
    QTest::newRow("language with a larger font") << true;
}

void TestResults::rows()
{
    QFETCH(bool, withLanguage);
    AppRun run;
    if (withLanguage) {
        QList<std::tuple<QString, QString, QString>> keys = {
            {"Font", "FormsFontName", "DejaVu Sans"}, {"Font", "FormsFontSizeSmall", "14"}};
        // The angle brackets could be taken for markup by a label; the row text is expected to
        // hold them unchanged.
        for (int g = 1; g <= 20; ++g)
            keys.append({"Misc", GiftNameKey(g), QStringLiteral("Gift <%1>").arg(g)});
        // The language file is written before create(), so that it is there when the application
        // starts.
        writeLanguage(run, QStringLiteral("Big.lng"), 19, keys);
    }
    run.create();
    frmMain->show();
    const QString family = withLanguage ? QStringLiteral("DejaVu Sans") : QStringLiteral("Arial");
    const int size = withLanguage ? 14 : 10;
    QCOMPARE(frmMain->FormsFontName, family);
    QCOMPARE(frmMain->FormsFontSizeSmall, size);

    const QList<int> scores = scoresWhere({{4, 15}, {9, 11}, {13, 11}, {16, 3}, {2, 1}});
    setScores(scores);

    // Holds copies of what a row looked like, because the labels themselves are gone once the
    // results window has closed.
    struct Row {
        QRect name, score;
        QString nameText, scoreText;
        QFont nameFont, scoreFont;
        Qt::CursorShape nameCursor = Qt::ArrowCursor, scoreCursor = Qt::ArrowCursor;
    };
    QList<Row> rows;
    int outerWidth = 0, explanationHeight = 0, unnamedLabels = 0;
    QRect client;
    // Only collects values here. A failing QCOMPARE returns from the function it stands in, which
    // would be this lambda, and the test would carry on.
    showResults([&] {
        outerWidth = frmTestResults->frameGeometry().width();
        explanationHeight = frmTestResults->lblExplanation->height();
        client = frmTestResults->rect();
        unnamedLabels = int(rowLabels().size());
        // ResultLabels holds the twenty names first and the twenty scores after them, so the row
        // of rank r uses entries r and r + 20.
        for (int r = 0; r < 20; ++r) {
            QLabel* name = frmTestResults->ResultLabels[r];
            QLabel* score = frmTestResults->ResultLabels[r + 20];
            rows.append({name->geometry(), score->geometry(), name->text(), score->text(),
                         name->font(), score->font(), name->cursor().shape(),
                         score->cursor().shape()});
        }
    });

    QCOMPARE(explanationHeight, 21);
    QCOMPARE(unnamedLabels, 40);
    QCOMPARE(rows.size(), 20);
    for (int r = 0; r < 20; ++r) {
        const Row& row = rows.at(r);
        const TGiftScore& entry = frmTestResults->Ranking.at(r);
        // Ranks 0 to 9 stand in the left column and 10 to 19 in the right one. With the
        // explanation 21 high, rank 13 is at y = 21 + 52 + 30 * 3 = 163. An outer width of 600
        // would put its name at x = 300 and its score at 540.
        const int x = r < 10 ? 12 : outerWidth / 2;
        const int y = explanationHeight + 52 + 30 * (r % 10);
        QCOMPARE(row.name.topLeft(), QPoint(x, y));
        QCOMPARE(row.score.topLeft(), QPoint(x + outerWidth / 3 + 40, y));
        // The columns are placed by the outer width, frame included, but must fit the client area,
        // hence the separate check against rect().
        QVERIFY2(client.contains(row.score), "the score stands inside the window");
        QVERIFY2(row.name.right() < row.score.left(), "name and score do not overlap");
        const QString name =
            withLanguage ? QStringLiteral("Gift <%1>").arg(entry.Gift) : GiftNames[entry.Gift - 1];
        QCOMPARE(row.nameText, name);
        QCOMPARE(row.scoreText, QString::number(scores.at(entry.Gift - 1)));
        for (const QFont& font : {row.nameFont, row.scoreFont}) {
            QCOMPARE(font.family(), family);
            QCOMPARE(font.pointSize(), size);
            QVERIFY(!font.bold());
            QVERIFY(!font.underline());
        }
        QCOMPARE(row.nameCursor, Qt::PointingHandCursor);
        QCOMPARE(row.scoreCursor, Qt::ArrowCursor);
    }
    QCOMPARE(rows.first().scoreText, QStringLiteral("15"));
    QCOMPARE(rows.last().scoreText, QStringLiteral("0"));
    // Hidden again: the rows are gone.
    QVERIFY(rowLabels().isEmpty());
    // The array must not keep pointers to deleted labels.
    for (QLabel* label : frmTestResults->ResultLabels)
        QCOMPARE(label, nullptr);
}

void TestResults::giftNameOpensDescription_data()
{
    QTest::addColumn<bool>("withLanguage");
    QTest::addColumn<int>("rank");
    // Ranks count from 0 here: 0 is the top row, 13 the fourth row of the right column and 19 the
    // last row.
    QTest::newRow("built-in, first rank") << false << 0;
    QTest::newRow("built-in, right column") << false << 13;
    QTest::newRow("language, last rank") << true << 19;
}

void TestResults::giftNameOpensDescription()
{
    QFETCH(bool, withLanguage);
    QFETCH(int, rank);
    AppRun run;
    if (withLanguage) {
        QList<std::tuple<QString, QString, QString>> keys;
        for (int g = 1; g <= 20; ++g) {
            keys.append({"Misc", GiftNameKey(g), QStringLiteral("Name %1").arg(g)});
            // Each *|* in a language text becomes a line break, so the two in a row give the empty
            // line expected before the field description.
            keys.append({"Misc", GiftDescriptionKey(g), QStringLiteral("About %1.*|**|*").arg(g)});
            keys.append({"Misc", GiftFieldDescriptionKey(g), QStringLiteral("Field %1.").arg(g)});
        }
        writeLanguage(run, QStringLiteral("Lang.lng"), 19, keys);
    }
    run.create();
    frmMain->show();
    // The ranking starts 12, 6, 1 and goes on with the zeros from 20 down. Rank 13 is therefore
    // gift 9 and rank 19 is gift 2.
    setScores(scoresWhere({{6, 8}, {12, 8}, {1, 2}}));
    const int gift = frmTestResults->Ranking.at(rank).Gift;

    DescriptionWatch watch;
    int showingsAfterScoreClick = -1;
    bool resultsStillOpen = false;
    showResults([&] {
        // The score is clicked first and the showings counted at once; otherwise a window opened
        // by the score could not be told from one opened by the name.
        QTest::mouseClick(frmTestResults->ResultLabels[rank + 20], Qt::LeftButton);
        showingsAfterScoreClick = int(watch.showings.size());
        QTest::mouseClick(frmTestResults->ResultLabels[rank], Qt::LeftButton);
        resultsStillOpen = frmTestResults->isVisible();
    });

    QCOMPARE(showingsAfterScoreClick, 0);
    QCOMPARE(watch.showings.size(), 1);
    QVERIFY(watch.showings.first().overResults);
    QVERIFY(resultsStillOpen);
    QVERIFY(!frmGiftDescription->isVisible());
    const auto& showing = watch.showings.first();
    if (withLanguage) {
        QCOMPARE(showing.heading, QStringLiteral("Name %1").arg(gift));
        QCOMPARE(showing.body, QStringLiteral("About %1.\n\nField %1.").arg(gift));
    } else {
        QCOMPARE(showing.heading, GiftNames[gift - 1]);
        // The description directly followed by the field description.
        QCOMPARE(showing.body, asShownInDescription(GiftDescriptions[gift - 1] + GiftFieldDescriptions[gift - 1]));
    }
}

void TestResults::secondRunBuildsFreshRows()
{
    AppRun run;
    run.create();
    frmMain->show();

    // A QPointer turns null when its label is deleted. Raw pointers would prove nothing, since a
    // new label may get the address of an old one.
    QList<QPointer<QLabel>> firstRows;
    runAll(3, [&] {
        for (QLabel* label : frmTestResults->ResultLabels)
            firstRows << label;
    });
    QCOMPARE(firstRows.size(), 40);
    for (const QPointer<QLabel>& label : std::as_const(firstRows))
        QVERIFY(label.isNull());

    int unnamed = 0;
    QStringList scores;
    bool allFresh = true;
    // The first run gave every gift 3 and this one gives 0, so a row left over would show up by
    // its text, and the count of 40 by its number.
    runAll(0, [&] {
        unnamed = int(rowLabels().size());
        for (int r = 0; r < 20; ++r)
            scores << frmTestResults->ResultLabels[r + 20]->text();
        for (const QPointer<QLabel>& label : std::as_const(firstRows))
            allFresh = allFresh && label.isNull();
    });
    QVERIFY(allFresh);
    QCOMPARE(unnamed, 40);
    QCOMPARE(scores, QStringList(20, QStringLiteral("0")));
    QVERIFY(rowLabels().isEmpty());
}

void TestResults::closingClosesTheTestWindow_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<int>("resultsResult");
    // The two ways of closing differ in the result of the results window, but the test window ends
    // with mrOk after both.
    QTest::newRow("Sluiten") << false << int(lumra::mrOk);
    QTest::newRow("close box") << true << int(lumra::mrCancel);
}

void TestResults::closingClosesTheTestWindow()
{
    QFETCH(bool, closeBox);
    QFETCH(int, resultsResult);
    AppRun run;
    run.create();
    frmMain->show();
    chooseLength(0);

    bool openAfterEsc = false, testBeneath = false;
    whenModal([&](QWidget*) {
        for (int p = 1; p <= 20; ++p) {
            if (p == 20) {
                whenModal(
                    [&](QWidget*) {
                        // Esc must leave the results open. The state is read before the real
                        // closing below, which would hide both windows.
                        QTest::keyClick(frmTestResults, Qt::Key_Escape);
                        openAfterEsc = frmTestResults->isVisible();
                        testBeneath = frmTest->isVisible();
                        if (closeBox)
                            frmTestResults->close();
                        else
                            QTest::mouseClick(frmTestResults->btnClose, Qt::LeftButton);
                    },
                    frmTest);
            }
            answer(1, true);
        }
    });
    QTest::mouseClick(frmMain->btnStart, Qt::LeftButton);

    QVERIFY(openAfterEsc);
    QVERIFY(testBeneath);
    QCOMPARE(frmTestResults->result(), resultsResult);
    QVERIFY(!frmTestResults->isVisible());
    QVERIFY(!frmTest->isVisible());
    QCOMPARE(frmTest->result(), int(lumra::mrOk));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Window activation arrives through the event loop, so it is polled instead of compared once.
    QTRY_COMPARE(QApplication::activeWindow(), frmMain);
    QVERIFY(rowLabels().isEmpty());
}

void TestResults::linkLabels()
{
    AppRun run;
    run.create();
    frmMain->show();
    QCOMPARE(frmTestResults->lblVindrethLink2->text(), QString());
    setScores(QList<int>(20, 0));
    showResults([] { QTest::mouseClick(frmTestResults->lblVindrethLink, Qt::LeftButton); });
    QCOMPARE(run.services.openedLinks, QStringList{lumra::OrganisationAddress});
}

// The class is defined in a .cpp file, so the moc output has to be included at the end, after the
// class is known.
QTEST_MAIN(TestResults)
#include "tst_results.moc"
