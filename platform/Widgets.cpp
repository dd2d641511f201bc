/*
 * Gives labels, buttons, pictures, radio groups and read-only text shared ways to be clicked,
 * focused and read aloud. A left press is remembered in a ClickTracker and turns into a click on
 * release, while activation keys pass through isActivation first. RadioGroup uses each button's
 * list position as its group id, which ties its indices to the exclusive group. SpokenTextPair
 * swaps two widgets so that new text arrives with a focus change, and TextView moves its caret
 * between lines itself.
 */
#include "platform/Widgets.h"

#include "platform/Accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace lumra {

namespace {

// Enter (and Space where it counts) without Ctrl, Alt or Meta.
bool isActivation(const QKeyEvent* event, bool spaceToo)
{
    // A held key sends repeats; refusing them keeps one long press from activating many times.
    // Shift is not in the mask, so Shift+Enter still counts.
    if (event->isAutoRepeat() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || (spaceToo && key == Qt::Key_Space);
}

// Drawn by hand: the style draws its own only after focus moved by keyboard.
void drawFocusFrame(QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // A one-pixel outline covers one pixel more than its rectangle each way: a widget 100 wide
    // needs 99 to have its right edge drawn in column 99.
    painter.drawRect(widget->rect().adjusted(0, 0, -1, -1));
}

} // namespace

void ClickTracker::press(const QMouseEvent* event)
{
    // Assigned for every button, so pressing the right one while the left is held cancels the
    // pending click.
    m_pressed = event->button() == Qt::LeftButton;
}

bool ClickTracker::release(const QMouseEvent* event, const QRect& area)
{
    // Both the position and the area are in the widget's own coordinates. Dragging out before
    // letting go gives no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       area.contains(event->position().toPoint());
    m_pressed = false;
    return click;
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent)
{
    installAccessibleInterfaces();
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_click.press(event);
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The tracker is asked before the signal goes out, so a handler that opens a modal dialog
    // leaves no old press behind.
    const bool click = m_click.release(event, rect());
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (isActivation(event, true)) {
        // An accepted key stops here; passed on to the parent, Enter could press a dialog's
        // default button.
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::showEvent(QShowEvent* event)
{
    // An empty link shows nothing and opens nothing: Tab passes it by.
    setFocusPolicy(text().isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    QLabel::showEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    drawFocusFrame(this);
}

// Each connection holds its own copy of the handler and its label, so one handler can tell the
// labels apart. The connections end when the context object is destroyed.
void connectClicks(QObject* context, std::initializer_list<ClickLabel*> labels,
                   const std::function<void(QLabel*)>& handler)
{
    for (ClickLabel* label : labels)
        QObject::connect(label, &ClickLabel::clicked, context,
                         [label, handler] { handler(label); });
}

PlainButton::PlainButton(QWidget* parent) : QPushButton(parent)
{
    installAccessibleInterfaces();
}

void PlainButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // m_marked is the state last reported, so a font change that leaves the mark as it was reports
    // nothing.
    if (event->type() == QEvent::FontChange && isMarked() != m_marked) {
        m_marked = isMarked();
        QAccessible::State changed;
        // This bit names which state changed, not its new value; a screen reader asks the widget's
        // interface for that.
        changed.checked = true;
        QAccessibleStateChangeEvent report(this, changed);
        QAccessible::updateAccessibility(&report);
    }
}

// Drops shortcut marks but keeps doubled ampersands: "Save && &Exit" becomes "Save & Exit" in the
// loop, is escaped again for setText, and shows as "Save & Exit". A lone ampersand at the end is
// dropped. m_caption keeps the text as given.
void PlainButton::setCaption(const QString& caption)
{
    m_caption = caption;
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        shown += caption.at(i);
    }
    // QPushButton would read a single "&" as a shortcut; "&&" shows one ampersand.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    setText(shown);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    installAccessibleInterfaces();
}

void PictureBox::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PictureBox::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretching ignores proportions: a 200 by 100 picture in a 50 by 50 box is squeezed to 50 by
    // 50. Otherwise it keeps its own size, cut off at the box's edges.
    if (m_stretch)
        painter.drawImage(rect(), m_image);
    else
        painter.drawImage(QPoint(0, 0), m_image);
    // A widget can have only one active painter, and drawFocusFrame opens its own.
    painter.end();
    drawFocusFrame(this);
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // Space does not count here, unlike on a ClickLabel, and goes on to QWidget.
    if (isActivation(event, false)) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_click.press(event);
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_click.release(event, rect());
    QWidget::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

// With one of three buttons checked, Tab stops at that one alone; with none checked, it can stop
// at each. Every toggle works out the whole list again, so the passing states of a changing
// selection do not stick. The list holds bare pointers, so delete the buttons together, as
// RadioGroup::setItems does.
void tabEntersAtChecked(const QList<QAbstractButton*>& buttons)
{
    const auto update = [buttons] {
        const bool anyChecked =
            std::any_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isChecked(); });
        for (QAbstractButton* b : buttons)
            b->setFocusPolicy(!anyChecked || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QAbstractButton* b : buttons)
        QObject::connect(b, &QAbstractButton::toggled, b, update);
    update();
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    // Moving from item 0 to item 2 toggles both buttons; only the newly checked one is reported,
    // so listeners hear of 2 once.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

QStringList RadioGroup::items() const
{
    QStringList result;
    for (const QRadioButton* b : m_buttons)
        result << b->text();
    return result;
}

void RadioGroup::setItems(const QStringList& items)
{
    // Read before the buttons go, since the checked id is lost with them. Without a checked
    // button, the index asked for earlier applies.
    const int selected = itemIndex() >= 0 ? itemIndex() : m_wantedIndex;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int n = 0; n < items.size(); ++n) {
        auto* b = new QRadioButton(items.at(n), this);
        // The id equals the list position, which is what lets itemIndex return checkedId directly;
        // it is -1 when nothing is checked.
        m_group->addButton(b, n);
        layout()->addWidget(b);
        m_buttons << b;
    }
    // An index beyond the new list leaves nothing checked. These are new buttons, so checking one
    // emits itemIndexChanged even when the index is the same as before.
    if (selected >= 0 && selected < m_buttons.size())
        m_buttons.at(selected)->setChecked(true);
    tabEntersAtChecked({m_buttons.cbegin(), m_buttons.cend()});
}

int RadioGroup::itemCount() const
{
    return int(m_buttons.size());
}

QString RadioGroup::item(int n) const
{
    return n >= 0 && n < m_buttons.size() ? m_buttons.at(n)->text() : QString();
}

void RadioGroup::setItem(int n, const QString& text)
{
    if (n >= 0 && n < m_buttons.size())
        m_buttons.at(n)->setText(text);
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // A layout file may choose the item before it gives the items.
    m_wantedIndex = index;
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so the rule is lifted for a
        // moment. Clearing emits no itemIndexChanged, because the constructor's connection passes
        // on only checked buttons.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QRadioButton* RadioGroup::button(int n) const
{
    return n >= 0 && n < m_buttons.size() ? m_buttons.at(n) : nullptr;
}

} // namespace lumra

namespace lumra {

SpokenText::SpokenText(QWidget* parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    setFocusPolicy(Qt::TabFocus);
    // Tab reaches the widget, while mouse events go to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SpokenTextPair::SpokenTextPair(QWidget* parent, const QRect& area)
{
    // Both widgets cover the same area and start hidden; the parent owns them.
    for (SpokenText*& text : m_texts) {
        text = new SpokenText(parent);
        text->setGeometry(area);
        text->hide();
    }
}

void SpokenTextPair::speak(const QString& text, bool focus)
{
    // While the window is hidden, the one in front is what it opens with.
    if (!focus) {
        setAccessibleName(current(), text);
        current()->show();
        return;
    }
    // Flips between 0 and 1. Screen readers announce a widget that gains focus, but may not read a
    // new name on one that already has it. The name is set and the widget shown before it takes
    // the focus.
    m_current = 1 - m_current;
    setAccessibleName(current(), text);
    current()->show();
    current()->setFocus(Qt::OtherFocusReason);
    // Hidden only now: hiding the focus first would hand it to the next widget.
    other()->hide();
}

TextView::TextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own. The keyboard flag gives
    // the read-only text a caret.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    viewport()->setCursor(Qt::ArrowCursor);
}

void TextView::setText(const QString& text)
{
    // Setting the text again would send the caret back to the start and drop the selection.
    if (text != toPlainText())
        setPlainText(text);
}

int TextView::heightForWidth(int width) const
{
    // Measures a copy, so asking about another width does not lay out the visible document anew.
    // The height is rounded up, 40.2 to 41, so the last line is not cut.
    QTextDocument* doc = document()->clone();
    doc->setTextWidth(qMax(width - 2 * frameWidth(), 0));
    const int height = qCeil(doc->size().height()) + 2 * frameWidth();
    delete doc;
    return height;
}

QTextCursor TextView::cursorAtLineStart(int y) const
{
    // Not cursorForPosition at the left edge: on a right-to-left line Qt 6.4
    // answers with the start of the line below.
    const qreal at = y + verticalScrollBar()->value();
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF box = document()->documentLayout()->blockBoundingRect(block);
        // A point below all text falls through to the last block.
        if (at >= box.bottom() && block.next().isValid())
            continue;
        const QTextLayout* layout = block.layout();
        int start = 0;
        // Takes the last line whose top is not below the point: with the block at 100 and lines at
        // 0, 18 and 36, a point at 120 picks the second.
        for (int i = 0; i < layout->lineCount() && box.top() + layout->lineAt(i).y() <= at; ++i)
            start = layout->lineAt(i).textStart();
        cursor.setPosition(block.position() + start);
        break;
    }
    return cursor;
}

// False leaves the key to QTextEdit; true means the caret has moved. KeepAnchor as the mode
// extends the selection.
bool TextView::moveCaretByLine(bool down, QTextCursor::MoveMode mode)
{
    // Qt 6.4 (QTextLine::xToCursor) puts the caret off a right-to-left line
    // that it goes up or down to near one of its ends: at the end of the line
    // before, where Down then leaves it for good, or at the start of the next.
    // Here the line is chosen first, and Qt only says where on it.
    QTextCursor cursor = textCursor();
    QTextBlock block = cursor.block();
    if (!block.layout() || block.layout()->lineCount() == 0)
        return false;
    const QTextLine from = block.layout()->lineForTextPosition(cursor.positionInBlock());
    if (!from.isValid())
        return false;
    int number = from.lineNumber() + (down ? 1 : -1);
    if (number < 0 || number >= block.layout()->lineCount()) {
        block = down ? block.next() : block.previous();
        if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0)
            return false; // the first or the last line: as Qt does it
        number = down ? 0 : block.layout()->lineCount() - 1;
    }
    const QTextLayout* layout = block.layout();
    const QTextLine to = layout->lineAt(number);
    // The column the caret keeps while it goes up and down, as Qt keeps it.
    int x = cursor.verticalMovementX();
    if (x < 0)
        x = qRound(from.cursorToX(cursor.positionInBlock()));
    // The end of a line that is not a block's last is the next line's start.
    const int first = to.textStart();
    int last = first + to.textLength();
    // A line starting at 10 with 12 characters ends at 22, which already belongs to the next line,
    // so the caret may go no further than the cursor position before it.
    if (number < layout->lineCount() - 1)
        last = std::max(first, layout->previousCursorPosition(last));
    cursor.setPosition(block.position() + std::clamp(to.xToCursor(x), first, last), mode);
    // setPosition replaces the kept column, so it is put back afterwards. A caret at x 200 can
    // then cross a short line and return to 200 on the next long one.
    cursor.setVerticalMovementX(x);
    setTextCursor(cursor);
    return true;
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    const bool down = event->matches(QKeySequence::MoveToNextLine) ||
                      event->matches(QKeySequence::SelectNextLine);
    const bool up = event->matches(QKeySequence::MoveToPreviousLine) ||
                    event->matches(QKeySequence::SelectPreviousLine);
    const QTextCursor::MoveMode mode =
        event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if ((down || up) && moveCaretByLine(down, mode)) {
        event->accept();
        return;
    }
    // Home and End with a modifier, such as Shift to select, stay with QTextEdit.
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                               Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // The whole text, not the line: where the text is read from its start.
        if (plain) {
            moveCursor(event->key() == Qt::Key_Home ? QTextCursor::Start : QTextCursor::End);
            event->accept();
            return;
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The text is as high as itself: the page is for the box around it to turn.
        event->ignore();
        return;
    default:
        break;
    }
    QTextEdit::keyPressEvent(event);
}

void setAccessibleName(QWidget* widget, const QString& name)
{
    // Setting a name notifies assistive tools, so an unchanged one is not sent again.
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setAccessibleDescription(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace lumra
