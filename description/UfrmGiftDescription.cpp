#include "description/UfrmGiftDescription.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "description/Printing.h"
#include "platform/Guard.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

TfrmGiftDescription* frmGiftDescription = nullptr;

TfrmGiftDescription::TfrmGiftDescription(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    lblVindrethLink->setText(lumra::OrganisationAddress);
    setClientSize(592, 566);
    setPosition(Position::MainFormCenter);
    finishSetup();
    PrintDialog1 = new lumra::PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    addComponent(PrintDialog1);

    ElScrollBox1->verticalScrollBar()->setTracking(true);
    // The keyboard reads the text itself, with a caret; the box follows the caret.
    ElScrollBox1->setFocusPolicy(Qt::NoFocus);
    outDescription->installEventFilter(this);
    connect(outDescription, &QTextEdit::cursorPositionChanged, this, [this] {
        const QPoint caret = outDescription->viewport()->mapTo(
            qt_scrollarea_contents, outDescription->cursorRect().center());
        ElScrollBox1->ensureVisible(caret.x(), caret.y(), 0, outDescription->cursorRect().height());
    });
    connect(btnClose, &QPushButton::clicked, this, &TfrmGiftDescription::btnCloseClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmGiftDescription::btnPrintClick);
    lumra::connectClicks(this, {lblVindrethLink, lblVindrethLink2},
                         [this](QLabel* label) { lblVindrethLinkClick(label); });
    TntFormCreate();
}

void TfrmGiftDescription::SetTitle(const QString& text)
{
    outLblGift->setText(text);
    AlignHeading();
    // The text is where the keyboard is: a screen reader names it, and the
    // window, after the heading.
    lumra::setAccessibleName(outDescription, text);
    NameWindowAfterHeading();
}

void TfrmGiftDescription::NameWindowAfterHeading()
{
    const QString title = captionBar()->text();
    const QString heading = outLblGift->text();
    lumra::setAccessibleName(this, heading.isEmpty() || heading == title
                                       ? title
                                       : heading + QLatin1String(" - ") + title);
}

void TfrmGiftDescription::AlignHeading()
{
    // A heading too wide for its line is cut at the end, not at both ends.
    const bool fits = outLblGift->fontMetrics().horizontalAdvance(outLblGift->text()) <=
                      outLblGift->contentsRect().width();
    outLblGift->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
}

void TfrmGiftDescription::SetDescription(const QString& text)
{
    // The box's width without a bar, less the bar's: the wrap width does not
    // depend on whether the previous text needed the bar, and no word lies under it.
    const int width = ElScrollBox1->contentsRect().width() -
                      ElScrollBox1->verticalScrollBar()->sizeHint().width();
    // CR, LF and CR LF are each one line break; CR CR gives an empty line.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    outDescription->setText(shown);
    outDescription->moveCursor(QTextCursor::Start);
    // Read once as the window opens; then line by line with the caret.
    lumra::setAccessibleDescription(outDescription, shown);
    const int height = qMax(outDescription->heightForWidth(width), 0);
    outDescription->setGeometry(0, 0, width, height);
    qt_scrollarea_contents->resize(width, height);
}

void TfrmGiftDescription::showEvent(QShowEvent* event)
{
    // The fonts may have changed with the language since the heading was set.
    AlignHeading();
    lumra::Form::showEvent(event);
    // The keyboard starts on the text, so that the arrow keys go through it.
    NameWindowAfterHeading();
    outDescription->setFocus(Qt::OtherFocusReason);
}

bool TfrmGiftDescription::eventFilter(QObject* watched, QEvent* event)
{
    // The page keys on the text turn the box's page, not the text's own.
    if (watched == outDescription && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            keyPressEvent(key);
            return key->isAccepted();
        }
    }
    return lumra::Form::eventFilter(watched, event);
}

void TfrmGiftDescription::keyPressEvent(QKeyEvent* event)
{
    // The scroll area itself knows the arrow keys and the page keys; Home and
    // End, and the page keys while a button has the focus, come here.
    QScrollBar* bar = ElScrollBox1->verticalScrollBar();
    const bool plain =
        !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier));
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    default:
        break;
    }
    if (plain && action != QAbstractSlider::SliderNoAction) {
        event->accept();
        bar->triggerAction(action);
        // The caret goes along to the first line now in view, where reading goes on.
        const QPoint top = outDescription->viewport()->mapFrom(
            qt_scrollarea_contents, QPoint(0, bar->value() + (bar->value() > 0 ? 1 : 0)));
        QTextCursor cursor = outDescription->cursorAtLineStart(top.y());
        if (action == QAbstractSlider::SliderToMinimum)
            cursor.movePosition(QTextCursor::Start);
        else if (action == QAbstractSlider::SliderToMaximum)
            cursor.movePosition(QTextCursor::End);
        const QSignalBlocker still(outDescription); // the bar stays where the page put it
        outDescription->setTextCursor(cursor);
        return;
    }
    lumra::Form::keyPressEvent(event);
}

void TfrmGiftDescription::btnCloseClick()
{
    done(lumra::mrOk);
}

void TfrmGiftDescription::btnPrintClick()
{
    lumra::runGuarded(this, [this] {
        if (PrintDialog1->Execute())
            PrintDescription();
    });
}

void TfrmGiftDescription::PrintDescription()
{
    QPrinter& printer = PrintDialog1->Printer();
    const lumra::PrintSetup setup = lumra::CurrentPrintSetup(printer);
    const QImage page = lumra::ComposeDescriptionPage(
        setup, outLblGift->text(), outDescription->text(), lblVindrethLink->text());
    lumra::PrintBitmap(page, lumra::poPrintToFit, printer, setup.screenDpi);
}

void TfrmGiftDescription::TntFormCreate()
{
    lblVindrethLink2->setText(QString());
}

void TfrmGiftDescription::lblVindrethLinkClick(QLabel* label)
{
    frmMain->OpenLink(label->text());
}
