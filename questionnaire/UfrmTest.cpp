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
std::optional<quint32> g_seed;
}

void TfrmTest::SetRandomSeed(std::optional<quint32> seed) { g_seed = seed; }

TfrmTest::TfrmTest(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    lblVindrethLink->setText(lumra::OrganisationAddress);
    setClientSize(411, 292);
    setPosition(Position::MainFormCenter);
    finishSetup();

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

    // The statement takes the focus, so that a screen reader reads each one.
    outlblQuestion->setFocusPolicy(Qt::TabFocus);
    setTabOrder({outlblQuestion, btn1, btn2, btn3, btn4, btnBack, btnStop, lblVindrethLink,
                 lblVindrethLink2});
}

void TfrmTest::StartTest(int QuestionsPerGift)
{
    // Nanoseconds, so that two starts never share a seed.
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    m_random.seed(g_seed ? *g_seed : quint32(quint64(now) ^ (quint64(now) >> 32)));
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
            item.Text = LangText(QuestionTexts[5 * (g - 1) + (k - 1)], QuestionKey(k, g));
            item.Gift = g;
            pool.removeAt(i);
        }
    }
    // A fixed number of random exchanges, as the test has always mixed.
    for (int r = 0; r < n; ++r) {
        const int a = int(m_random.bounded(quint32(n)));
        const int b = int(m_random.bounded(quint32(n)));
        std::swap(Questions[a].Text, Questions[b].Text);
        std::swap(Questions[a].Gift, Questions[b].Gift);
    }
    for (TQuestionItem& item : Questions)
        item.Answer = -1;
    GiftScores.fill(0);
    ShowQuestion(1);
}

void TfrmTest::ShowQuestion(int n)
{
    CurrentQuestion = n;
    ProgressBar1->setValue(n - 1);
    if (n > Questions.size()) {
        frmTestResults->ClearScores();
        for (const TQuestionItem& item : Questions)
            GiftScores[item.Gift - 1] += item.Answer;
        for (int g = 1; g <= GiftCount; ++g)
            frmTestResults->SetScore(g, GiftScores[g - 1]);
        frmTestResults->showModal();
        done(lumra::mrOk);
        return;
    }
    const TQuestionItem& item = Questions.at(n - 1);
    outlblQuestion->setText(item.Text);
    QPushButton* buttons[] = {btn1, btn2, btn3, btn4};
    for (int a = 0; a < 4; ++a) {
        QFont f = buttons[a]->font();
        f.setUnderline(a == item.Answer);
        buttons[a]->setFont(f);
    }
    btnBack->setEnabled(n > 1);
    UpdateAccessibleNames();
    if (isVisible())
        AnnounceQuestion();
}

void TfrmTest::AnnounceQuestion()
{
    // The statement takes the focus anew, also when it had it already, so
    // that a screen reader reads out every statement as it comes.
    if (outlblQuestion->hasFocus())
        outlblQuestion->clearFocus();
    outlblQuestion->setFocus(Qt::OtherFocusReason);
}

void TfrmTest::UpdateAccessibleNames()
{
    // "1, Absoluut mee oneens" ... "4, Absoluut mee eens", from the window's own texts.
    const auto shown = [](const QAbstractButton* b) {
        return b->text().replace(QLatin1String("&&"), QLatin1String("&"));
    };
    const QString scale = shown(btn1) + QLatin1String(": ") + Label2->text() + QLatin1String(", ") +
                          shown(btn4) + QLatin1String(": ") + Label3->text();
    btn1->setAccessibleName(shown(btn1) + QLatin1String(", ") + Label2->text());
    btn4->setAccessibleName(shown(btn4) + QLatin1String(", ") + Label3->text());
    for (QAbstractButton* b : {btn1, btn2, btn3, btn4})
        b->setAccessibleDescription(scale);
    // "<< Terug" is read as "Terug".
    QString back = shown(btnBack);
    back.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    btnBack->setAccessibleName(back.trimmed());

    // "12 / 100 vragen": the statement on screen, out of the test length as the
    // main window words it when that wording holds the number.
    const int total = int(Questions.size());
    const int at = qBound(0, CurrentQuestion, total);
    const QString length =
        frmMain ? frmMain->rgNumberOfQuestions->item(total / GiftCount - 1) : QString();
    const QString totalText = QString::number(total);
    ProgressBar1->setAccessibleName(QString::number(at) + QLatin1String(" / ") +
                                    (length.contains(totalText) ? length : totalText));
}

void TfrmTest::changeEvent(QEvent* event)
{
    lumra::Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        UpdateAccessibleNames();
}

void TfrmTest::showEvent(QShowEvent* event)
{
    lumra::Form::showEvent(event);
    outlblQuestion->setFocus(Qt::OtherFocusReason);
}

void TfrmTest::btnAnswerClick(QAbstractButton* button)
{
    if (CurrentQuestion < 1 || CurrentQuestion > Questions.size())
        return;
    Questions[CurrentQuestion - 1].Answer = button->property("Tag").toInt();
    ShowQuestion(CurrentQuestion + 1);
}

void TfrmTest::btnBackClick()
{
    if (CurrentQuestion > 1)
        ShowQuestion(CurrentQuestion - 1);
}

void TfrmTest::btnStopClick() { done(lumra::mrCancel); }

void TfrmTest::FormKeyPress(QChar key)
{
    QPushButton* buttons[] = {btn1, btn2, btn3, btn4};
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
    if (!event->spontaneous())
        FormHide();
}

void TfrmTest::TntFormCreate() { lblVindrethLink2->setText(QString()); }

void TfrmTest::lblVindrethLinkClick(QLabel* label) { frmMain->OpenLink(label->text()); }
