/*
 * Ranks the gifts by score and shows, describes and prints them. A caller uses ClearScores, then
 * SetScore once per gift, sets HighestScore and shows the window. FormShow then turns Ranking into
 * labels and FormHide deletes them, while Ranking itself stays. Clicks, arrow keys and printing
 * all work on those labels, so they depend on the window being shown.
 */
#include "questionnaire/UfrmTestResults.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "description/Printing.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "platform/Guard.h"
#include "questionnaire/UQuestions.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>

TfrmTestResults* frmTestResults = nullptr;

TfrmTestResults::TfrmTestResults(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    lblVindrethLink->setText(lumra::OrganisationAddress);
    setClientSize(523, 433);
    setPosition(Position::MainFormCenter);
    finishSetup();
    PrintDialog1 = new lumra::PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    addComponent(PrintDialog1);

    connect(btnClose, &QPushButton::clicked, this, &TfrmTestResults::btnCloseClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmTestResults::btnPrintClick);
    lumra::connectClicks(this, {lblVindrethLink, lblVindrethLink2},
                         [this](QLabel* label) { lblVindrethLinkClick(label); });
    TntFormCreate();
}

void TfrmTestResults::ClearScores()
{
    Ranking.clear();
}

// Inserts the pair before the first entry whose score is not higher. With gift 7 at 9 points and
// gift 2 at 5, adding gift 4 with 9 gives the order 4, 7, 2.
void TfrmTestResults::SetScore(int Gift, int Score)
{
    // Makes room at the end and also stops the search: a score of 0 or more finds its place here
    // at the latest. Scores must therefore not be negative.
    Ranking.append({0, 0});
    for (qsizetype i = 0; i < Ranking.size(); ++i) {
        if (Ranking.at(i).Score > Score)
            continue;
        // Runs from the end down, so each entry is copied before it is overwritten.
        for (qsizetype j = Ranking.size() - 1; j > i; --j)
            Ranking[j] = Ranking.at(j - 1);
        Ranking[i] = {Gift, Score};
        return;
    }
}

void TfrmTestResults::showEvent(QShowEvent* event)
{
    // Restoring a minimised window is spontaneous and keeps the rows it has, just as hideEvent
    // keeps them on minimising.
    if (!event->spontaneous())
        FormShow();
    lumra::Form::showEvent(event);
}

void TfrmTestResults::hideEvent(QHideEvent* event)
{
    lumra::Form::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TfrmTestResults::FormShow()
{
    FormHide(); // a row never outlives the showing it was made for
    // A ranking with fewer entries leaves the remaining labels null, which the code below allows
    // for.
    for (int r = 0; r < GiftCount && r < Ranking.size(); ++r)
        AddResultRow(r, Ranking.at(r).Gift, Ranking.at(r).Score);
    // Tab goes down the ranking, then to the links and the buttons; the
    // keyboard starts at the best gift.
    QList<QWidget*> order;
    for (int r = 0; r < GiftCount; ++r) {
        if (ResultLabels[r])
            order << ResultLabels[r];
    }
    order << lblVindrethLink << lblVindrethLink2 << btnPrint << btnClose;
    // The name labels are new at every showing, so the order has to be set again after they are
    // made.
    setTabOrder(order);
    if (ResultLabels[0])
        ResultLabels[0]->setFocus(Qt::OtherFocusReason);
}

void TfrmTestResults::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys move through the gift names: up and down the ranking,
    // left and right between the two columns; Home and End to the best and the last.
    int r = -1;
    // r stays -1 when the focus is not on a gift name, and the key then goes to the form.
    for (int i = 0; i < GiftCount; ++i) {
        if (ResultLabels[i] && ResultLabels[i] == focusWidget())
            r = i;
    }
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
                       key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    if (r >= 0 && arrow &&
        !(event->modifiers() &
          (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        int to = r;
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            to = key == Qt::Key_Home ? 0 : GiftCount - 1;
        } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
            to = key == Qt::Key_Up ? r - 1 : r + 1;
        } else {
            // The second column stands to the left when the window reads right to left.
            const bool towardSecond =
                (key == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
            // Moves between ranks on the same line: index 3 goes to 13 and back. In the outer
            // column the index stays the same.
            to = towardSecond ? (r < 10 ? r + 10 : r) : (r >= 10 ? r - 10 : r);
        }
        // Up from the best gift gives -1 and Down from the last gives GiftCount; the focus then
        // stays where it is.
        if (to >= 0 && to < GiftCount && ResultLabels[to])
            ResultLabels[to]->setFocus(Qt::TabFocusReason);
        return;
    }
    lumra::Form::keyPressEvent(event);
}

void TfrmTestResults::AddResultRow(int r, int Gift, int Score)
{
    const int w = frameGeometry().width();
    const int x = r < 10 ? 12 : w / 2;
    const int line = r < 10 ? r : r - 10;
    const int y = lblExplanation->height() + 52 + 30 * line;

    // Without a font name or size set in the main window, the window's own font is used.
    QFont font(frmMain->FormsFontName.isEmpty() ? this->font().family() : frmMain->FormsFontName);
    font.setPointSize(frmMain->FormsFontSizeSmall > 0 ? frmMain->FormsFontSizeSmall
                                                      : this->font().pointSize());
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);

    auto* name = new lumra::ClickLabel(this);
    name->setTextFormat(Qt::PlainText);
    name->setText(LangText(GiftNames[Gift - 1], GiftNameKey(Gift)));
    // The rank says nothing about which gift the row shows, so the label carries the gift's number
    // for GiftLabelClick.
    name->setProperty("Tag", Gift);
    name->setFont(font);
    name->setCursor(Qt::PointingHandCursor);
    name->adjustSize();
    place(name, QRect(QPoint(x, y), name->size()));
    addComponent(name);
    connect(name, &lumra::ClickLabel::clicked, this, [this, name] { GiftLabelClick(name); });
    // "1 van 20: Celibaat, 3 van 3": the rank, the gift and the score out of the highest.
    name->setAccessibleName(
        lumra::FillIn(LangText(lumra::SResultRowText, QStringLiteral("SResultRow")),
                      {QString::number(r + 1), QString::number(GiftCount), name->text(),
                       QString::number(Score), QString::number(HighestScore)},
                      QStringLiteral("%1/%2: %3, %4/%5")));
    name->show();
    ResultLabels[r] = name;

    auto* score = new QLabel(this);
    score->setTextFormat(Qt::PlainText);
    score->setText(QString::number(Score));
    score->setFont(font);
    score->adjustSize();
    // With a window 540 wide the names start at 12 and 270, and the scores at 12 + 180 + 40 = 232
    // and 270 + 180 + 40 = 490.
    place(score, QRect(QPoint(x + w / 3 + 40, y), score->size()));
    addComponent(score);
    score->show();
    // PrintResults looks for the score at r + GiftCount, so this offset and GiftCount must stay
    // equal.
    ResultLabels[r + 20] = score;
}

void TfrmTestResults::GiftLabelClick(QLabel* label)
{
    const int g = label->property("Tag").toInt();
    // A label without a Tag gives 0 and opens nothing.
    if (g < 1 || g > GiftCount)
        return;
    const QString field = LangText(GiftFieldDescriptions[g - 1], GiftFieldDescriptionKey(g));
    const QString description = LangText(GiftDescriptions[g - 1], GiftDescriptionKey(g));
    frmGiftDescription->SetTitle(LangText(GiftNames[g - 1], GiftNameKey(g)));
    // The two texts are joined without a separator, so a space or line break between them has to
    // come from the texts.
    frmGiftDescription->SetDescription(description + field);
    frmGiftDescription->showModal();
}

void TfrmTestResults::FormHide()
{
    // The reference lets the array entry itself become null. That makes a second call harmless,
    // and FormShow relies on this when it calls FormHide first.
    for (QLabel*& label : ResultLabels) {
        if (label) {
            removeComponent(label);
            delete label;
            label = nullptr;
        }
    }
}

void TfrmTestResults::btnCloseClick()
{
    done(lumra::mrOk);
}

void TfrmTestResults::btnPrintClick()
{
    lumra::runGuarded(this, [this] {
        if (PrintDialog1->Execute())
            PrintResults();
    });
}

void TfrmTestResults::PrintResults()
{
    // Reads the texts from the labels on screen, so the page matches the window; a missing row
    // prints as empty text.
    const auto caption = [this](int i) {
        return ResultLabels[i] ? ResultLabels[i]->text() : QString();
    };
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < GiftCount; ++r)
        rows.append({caption(r), caption(r + GiftCount)});
    // The page is composed for the same printer that prints it, with the settings it has after the
    // dialog.
    QPrinter& printer = PrintDialog1->Printer();
    const lumra::PrintSetup setup = lumra::CurrentPrintSetup(printer);
    const QImage page =
        lumra::ComposeResultsPage(setup, captionBar()->text(), rows, lblVindrethLink->text());
    lumra::PrintBitmap(page, lumra::poPrintToFit, printer, setup.screenDpi);
}

void TfrmTestResults::TntFormCreate()
{
    lblVindrethLink2->setText(QString());
}

void TfrmTestResults::lblVindrethLinkClick(QLabel* label)
{
    frmMain->OpenLink(label->text());
}
