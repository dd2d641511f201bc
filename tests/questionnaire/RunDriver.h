#pragma once

// Drives a test run the way a user does: choose the length with its radio
// button, click Start, answer with the buttons or the digit keys.

#include "tests/support/AppFixture.h"

#include "app/UfrmMain.h"
#include "questionnaire/UQuestions.h"
#include "questionnaire/UfrmTest.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace lumra::testing {

inline void chooseLength(int index)
{
    QRadioButton* button = frmMain->rgNumberOfQuestions->button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

inline QPushButton* answerButton(int points)
{
    QPushButton* buttons[] = {frmTest->btn1, frmTest->btn2, frmTest->btn3, frmTest->btn4};
    return buttons[points];
}

// Where keys typed into the test window arrive: its focus widget, else the window.
inline QWidget* keyTarget()
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == frmTest ? focus : frmTest;
}

// Answers the current question with 0..3 points by a click or by its digit key.
inline void answer(int points, bool byKey)
{
    if (byKey)
        QTest::keyClick(keyTarget(), char('1' + points));
    else
        QTest::mouseClick(answerButton(points), Qt::LeftButton);
}

// Index in the question bank of a built-in statement, or -1.
inline int bankIndex(const QString& text)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(QuestionTexts.size()); ++i)
            h.insert(QuestionTexts[i], i);
        return h;
    }();
    return index.value(text, -1);
}

inline QList<bool> underlines()
{
    QList<bool> result;
    for (int a = 0; a < 4; ++a)
        result << answerButton(a)->font().underline();
    return result;
}

// Clicks the radio button of the language with this name in the main window.
inline void chooseLanguage(const QString& name)
{
    for (const TLanguageItem& item : frmMain->Languages) {
        if (item.LanguageName == name)
            QTest::mouseClick(item.Button, Qt::LeftButton, {},
                              QPoint(8, item.Button->height() / 2));
    }
}

} // namespace lumra::testing
