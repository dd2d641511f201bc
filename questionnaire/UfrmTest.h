#pragma once

#include "platform/Form.h"
#include "platform/Widgets.h"
#include "ui_frmTest.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>

// One statement of the running test.
struct TQuestionItem {
    QString Text;
    int Gift = 0;    // 1..20
    int Answer = -1; // 0..3, or -1 while unanswered
};
using TQuestionsArray = QList<TQuestionItem>;
using TGiftsArray = QList<int>;

// The test window: asks the drawn statements one by one, allows stepping
// back, and hands the twenty sums to the results window at the end.
class TfrmTest : public lumra::Form, public Ui::TfrmTest {
    Q_OBJECT
public:
    explicit TfrmTest(QWidget* parent = nullptr);

    TQuestionsArray Questions;
    TGiftsArray GiftScores;
    int CurrentQuestion = 0;

    void StartTest(int QuestionsPerGift);
    void ShowQuestion(int n);
    void btnAnswerClick(QAbstractButton* button);
    void btnBackClick();
    void btnStopClick();
    void FormKeyPress(QChar key);
    void FormHide();
    void TntFormCreate();
    void lblVindrethLinkClick(QLabel* label);

    // What a screen reader reads of the statement on screen, and that takes the focus.
    QWidget* StatementReader() const { return m_spoken->current(); }

    // Makes the next runs repeatable; without a seed every run draws anew.
    static void SetRandomSeed(std::optional<quint32> seed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

public:
    ~TfrmTest() override;

private:
    // Names for screen readers: the answer buttons with the scale, Back, the progress.
    void UpdateAccessibleNames();
    // What a screen reader says of the statement on screen: its position, the
    // statement and the answer given before.
    QString SpokenQuestion() const;

    QRandomGenerator m_random;
    // Stand over the statement and take the focus in turn, so that a screen
    // reader reads each statement once as it comes.
    lumra::SpokenTextPair* m_spoken = nullptr;
    QList<QWidget*> m_tabOrder;
};

extern TfrmTest* frmTest;
