/*
 * Runs the questionnaire from the first statement to the results. StartTest draws and mixes the
 * statements, and ShowQuestion then moves through them by CurrentQuestion, which counts from 1.
 * Answer buttons, the keys 1 to 4 and Back all lead to ShowQuestion again. A number past the last
 * statement makes it add up the answers per gift, hand the sums to frmTestResults and close with
 * mrOk, while Stop closes with mrCancel. StartTest has to run before the window can take answers.
 */
#include "questionnaire/UfrmTest.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "localisation/IniLangUnicode.h"
#include "questionnaire/UQuestions.h"
#include "questionnaire/UfrmTestResults.h"

#include <QHideEvent>
#include <QKeyEvent>

#include <chrono>

TfrmTest* frmTest = nullptr;

namespace {
// Shared by the whole program and read only in StartTest, so a change counts from the next start
// and not for a test already running.
std::optional<quint32> g_seed;
}

void TfrmTest::SetRandomSeed(std::optional<quint32> seed)
{
    g_seed = seed;
}

TfrmTest::TfrmTest(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    lblVindrethLink->setText(lumra::OrganisationAddress);
    setClientSize(411, 292);
    setPosition(Position::MainFormCenter);
    finishSetup();

    // The Tag is the answer's value, 0 to 3. btnAnswerClick stores it, the gift sums add it, and
    // ShowQuestion and SpokenQuestion use it as an index into the buttons, so it must follow their
    // order.
    btn1->setProperty("Tag", 0);
    btn2->setProperty("Tag", 1);
    btn3->setProperty("Tag", 2);
    btn4->setProperty("Tag", 3);
    for (QAbstractButton* b : {btn1, btn2, btn3, btn4})
        connect(b, &QAbstractButton::clicked, this, [this, b] { btnAnswerClick(b); });
    connect(btnBack, &QPushButton::clicked, this, &TfrmTest::btnBackClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmTest::btnStopClick);
    lumra::connectClicks(this, {lblVindrethLink, lblVindrethLink2},
                         [this](QLabel* label) { lblVindrethLinkClick(label); });
    TntFormCreate();

    m_spoken = new lumra::SpokenTextPair(this, outlblQuestion->geometry());
    m_spoken->current()->setObjectName(QStringLiteral("outSpokenQuestion1"));
    m_spoken->other()->setObjectName(QStringLiteral("outSpokenQuestion2"));
    // The statement is read through the stand-ins; Tab goes from it to the answers.
    outlblQuestion->setFocusPolicy(Qt::NoFocus);
    m_tabOrder = {m_spoken->current(), m_spoken->other(), btn1, btn2, btn3, btn4, btnBack, btnStop,
                  lblVindrethLink,     lblVindrethLink2};
}

bool TfrmTest::focusNextPrevChild(bool next)
{
    // Qt keeps the layout's order here whatever setTabOrder asks (the links
    // would come between the statement and the answers), so Tab follows our list.
    const qsizetype at = m_tabOrder.indexOf(focusWidget());
    // The focus is on no widget of the list, so the form's own order decides.
    if (at < 0)
        return lumra::Form::focusNextPrevChild(next);
    const qsizetype count = m_tabOrder.size();
    for (qsizetype step = 1; step < count; ++step) {
        // Adding count - step instead of subtracting keeps the index from going negative: with ten
        // entries, Shift+Tab from index 0 gives (0 + 9) % 10 = 9, the last one.
        QWidget* candidate = m_tabOrder.at((at + (next ? step : count - step)) % count);
        if (candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

TfrmTest::~TfrmTest()
{
    delete m_spoken;
}

void TfrmTest::StartTest(int QuestionsPerGift)
{
    // Nanoseconds, so that two starts never share a seed.
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper half of the 64-bit clock value into the lower, so that both halves count in
    // the 32-bit seed.
    m_random.seed(g_seed ? *g_seed : quint32(quint64(now) ^ (quint64(now) >> 32)));
    // QuestionsPerGift may be 5 at most, because the pool below holds five numbers per gift and
    // each draw takes one out. With twenty gifts, 3 per gift makes 60 statements.
    const int n = GiftCount * QuestionsPerGift;
    Questions = TQuestionsArray(n);
    GiftScores = TGiftsArray(GiftCount, 0);
    ProgressBar1->setRange(0, n);

    for (int g = 1; g <= GiftCount; ++g) {
        QList<int> pool = {1, 2, 3, 4, 5};
        for (int j = 0; j < QuestionsPerGift; ++j) {
            const int i = int(m_random.bounded(quint32(pool.size())));
            const int k = pool.at(i);
            TQuestionItem& item = Questions[(g - 1) * QuestionsPerGift + j];
            // QuestionTexts holds five statements per gift in a row: gift 2, statement 3 is index
            // 5 * 1 + 2 = 7. Taking k out of the pool afterwards keeps a statement from being
            // drawn twice.
            item.Text = LangText(QuestionTexts[5 * (g - 1) + (k - 1)], QuestionKey(k, g));
            item.Gift = g;
            pool.removeAt(i);
        }
    }
    // A fixed number of random exchanges, as the test has always mixed.
    for (int r = 0; r < n; ++r) {
        const int a = int(m_random.bounded(quint32(n)));
        const int b = int(m_random.bounded(quint32(n)));
        // Text and Gift move together, or an answer would count for the wrong gift. When a and b
        // are equal nothing changes.
        std::swap(Questions[a].Text, Questions[b].Text);
        std::swap(Questions[a].Gift, Questions[b].Gift);
    }
    for (TQuestionItem& item : Questions)
        item.Answer = -1;
    GiftScores.fill(0);
    ShowQuestion(1);
}

// Takes n from 1 up to one past the last statement, which means that the test is complete.
void TfrmTest::ShowQuestion(int n)
{
    CurrentQuestion = n;
    // The bar counts the statements already passed: 0 at the first one, and full when n is one
    // past the last.
    ProgressBar1->setValue(n - 1);
    if (n > Questions.size()) {
        // SetScore adds to what the ranking holds, so an earlier run has to be cleared first. The
        // sums likewise build on the zeros set by StartTest.
        frmTestResults->ClearScores();
        for (const TQuestionItem& item : Questions)
            GiftScores[item.Gift - 1] += item.Answer;
        for (int g = 1; g <= GiftCount; ++g)
            frmTestResults->SetScore(g, GiftScores[g - 1]);
        // Three points per statement of a gift: 3 * 60 / 20 = 9. It must be set before the window
        // is shown, as the rows made then speak it.
        frmTestResults->HighestScore = 3 * int(Questions.size()) / GiftCount;
        frmTestResults->showModal();
        done(lumra::mrOk);
        return;
    }
    const TQuestionItem& item = Questions.at(n - 1);
    outlblQuestion->setText(item.Text);
    QPushButton* buttons[] = {btn1, btn2, btn3, btn4};
    for (int a = 0; a < 4; ++a) {
        QFont f = buttons[a]->font();
        // Underlines the answer given earlier when the user steps back. An Answer of -1 matches no
        // button, so a new statement shows no underline.
        f.setUnderline(a == item.Answer);
        buttons[a]->setFont(f);
    }
    btnBack->setEnabled(n > 1);
    // Has to come before SpokenQuestion, which takes the words of the earlier answer from the
    // button's accessible name.
    UpdateAccessibleNames();
    m_spoken->speak(SpokenQuestion(), isVisible());
    // As the label of the hidden stand-in the statement is not read a second time
    // with the window, nor with the stand-in that has the focus.
    outlblQuestion->setBuddy(m_spoken->other());
}

// Returns an empty string before the start and after the last statement. The order of values is
// the order of %1 to %4, and the fourth is there only when an answer was given.
QString TfrmTest::SpokenQuestion() const
{
    const int total = int(Questions.size());
    if (CurrentQuestion < 1 || CurrentQuestion > total)
        return QString();
    const TQuestionItem& item = Questions.at(CurrentQuestion - 1);
    QStringList values = {QString::number(CurrentQuestion), QString::number(total), item.Text};
    if (item.Answer < 0)
        return lumra::FillIn(
            LangText(lumra::SStatementSpokenText, QStringLiteral("SStatementSpoken")), values,
            QStringLiteral("%1/%2: %3"));
    const QPushButton* buttons[] = {btn1, btn2, btn3, btn4};
    values << buttons[item.Answer]->accessibleName();
    return lumra::FillIn(
        LangText(lumra::SStatementAnsweredText, QStringLiteral("SStatementAnswered")), values,
        QStringLiteral("%1/%2: %3 (%4)"));
}

void TfrmTest::UpdateAccessibleNames()
{
    // "1, Absoluut mee oneens" ... "4, Absoluut mee eens", from the window's own texts.
    const auto shown = [](const QAbstractButton* b) {
        // Qt shows "&&" in a button's text as a single "&", so the spoken form needs just one.
        // text() returns a copy, and the button itself stays as it is.
        return b->text().replace(QLatin1String("&&"), QLatin1String("&"));
    };
    const QString scale = shown(btn1) + QLatin1String(": ") + Label2->text() + QLatin1String(", ") +
                          shown(btn4) + QLatin1String(": ") + Label3->text();
    // Answers 2 and 3 have words of their own where the language has them.
    const QString words[] = {
        Label2->text(), LangText(lumra::SAnswer2Text, QStringLiteral("SAnswer2")),
        LangText(lumra::SAnswer3Text, QStringLiteral("SAnswer3")), Label3->text()};
    QAbstractButton* buttons[] = {btn1, btn2, btn3, btn4};
    for (int a = 0; a < 4; ++a) {
        const QString word = words[a].trimmed();
        // A language without a word for this answer leaves only the button's text, with no loose
        // comma behind it.
        lumra::setAccessibleName(buttons[a], word.isEmpty()
                                                 ? shown(buttons[a])
                                                 : shown(buttons[a]) + QLatin1String(", ") + word);
        lumra::setAccessibleDescription(buttons[a], scale);
    }
    // "<< Terug" is read as "Terug".
    QString back = shown(btnBack);
    back.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    lumra::setAccessibleName(btnBack, back.trimmed());

    // "12 / 100 vragen": the statement on screen, out of the test length as the
    // main window words it when that wording holds the number.
    const int total = int(Questions.size());
    // CurrentQuestion is 0 before the start and total + 1 at the end, so it is held within 0 to
    // total.
    const int at = qBound(0, CurrentQuestion, total);
    // The choices are looked up by statements per gift: 60 / 20 - 1 = 2, the third one.
    const QString length =
        frmMain ? frmMain->rgNumberOfQuestions->item(total / GiftCount - 1) : QString();
    const QString totalText = QString::number(total);
    lumra::setAccessibleName(ProgressBar1, QString::number(at) + QLatin1String(" / ") +
                                               (length.contains(totalText) ? length : totalText));
}

// The accessible names are copies put together from the window's texts, so they must be built
// again when the language changes.
void TfrmTest::changeEvent(QEvent* event)
{
    lumra::Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        UpdateAccessibleNames();
}

void TfrmTest::showEvent(QShowEvent* event)
{
    lumra::Form::showEvent(event);

    // The keyboard starts at the statement and not at an answer, so a screen reader begins there.
    m_spoken->current()->setFocus(Qt::OtherFocusReason);
}

void TfrmTest::btnAnswerClick(QAbstractButton* button)
{
    // Before StartTest CurrentQuestion is 0 and at the end it is one too high; either would index
    // outside Questions.
    if (CurrentQuestion < 1 || CurrentQuestion > Questions.size())
        return;
    // Stored before moving on, because ShowQuestion adds up the sums right after the last answer.
    // Answering again after Back replaces the earlier value.
    Questions[CurrentQuestion - 1].Answer = button->property("Tag").toInt();
    ShowQuestion(CurrentQuestion + 1);
}

void TfrmTest::btnBackClick()
{
    if (CurrentQuestion > 1)
        ShowQuestion(CurrentQuestion - 1);
}

void TfrmTest::btnStopClick()
{
    done(lumra::mrCancel);
}

void TfrmTest::FormKeyPress(QChar key)
{
    QPushButton* buttons[] = {btn1, btn2, btn3, btn4};
    // '1' to '4' become 0 to 3, and characters below '1' become negative. click() takes the same
    // path as the mouse.
    const int digit = key.unicode() - '1';
    if (digit >= 0 && digit < 4)
        buttons[digit]->click();
}

void TfrmTest::keyPressEvent(QKeyEvent* event)
{
    // Enter presses no button here, not even the one that has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Only typed characters count: Alt, Ctrl and Meta chords are no answers.
    const bool chord =
        event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    // Testing the typed text and not the key code lets the numeric keypad count, and also
    // keyboards that need Shift for digits.
    const QString text = event->text();
    if (!chord && text.size() == 1 && text.at(0) >= QLatin1Char('1') &&
        text.at(0) <= QLatin1Char('4')) {
        FormKeyPress(text.at(0));
        event->accept();
        return;
    }
    lumra::Form::keyPressEvent(event);
}

void TfrmTest::FormHide()
{
    // The buttons follow the window's font again, which also drops an underline.
    for (QWidget* b : {btn1, btn2, btn3, btn4})
        b->setFont(QFont());
}

void TfrmTest::hideEvent(QHideEvent* event)
{
    lumra::Form::hideEvent(event);
    // A spontaneous hide comes from the window system, as when minimising. The test goes on then,
    // so the underline must stay.
    if (!event->spontaneous())
        FormHide();
}

void TfrmTest::TntFormCreate()
{
    lblVindrethLink2->setText(QString());
}

void TfrmTest::lblVindrethLinkClick(QLabel* label)
{
    // The label's text is itself the address, so changing the wording changes what is opened.
    frmMain->OpenLink(label->text());
}
