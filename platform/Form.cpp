/*
 * Gives windows fixed design coordinates on top of Qt's dialogs. Setup walks the widget tree,
 * listing named widgets as components and recording a design rectangle, parent size and anchors
 * for those no layout or scroll area manages. An event filter on their parents then recomputes the
 * geometry from that record whenever a parent changes size or direction. The rest governs modal
 * use: centring on first show, Esc and Enter, and handing activation back to the opener.
 */
#include "platform/Form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace lumra {

namespace {
// Becomes null by itself when the window is destroyed, so a null test is enough before use.
QPointer<QWidget> g_mainForm;

Qt::Edges parseAnchors(const QVariant& value)
{
    // A missing property means left and top; one that is present but empty gives no edges, and the
    // control then keeps to the middle.
    if (!value.isValid())
        return Qt::LeftEdge | Qt::TopEdge;
    Qt::Edges edges;
    const QStringList parts = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString part = raw.trimmed().toLower();
        if (part == QLatin1String("left"))
            edges |= Qt::LeftEdge;
        else if (part == QLatin1String("top"))
            edges |= Qt::TopEdge;
        else if (part == QLatin1String("right"))
            edges |= Qt::RightEdge;
        else if (part == QLatin1String("bottom"))
            edges |= Qt::BottomEdge;
    }
    return edges;
}

// Qt's own helpers inside composite widgets carry names starting with "qt_".
bool isOwnComponent(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && object->isWidgetType();
}

// The content of a scroll area is sized by the program (or the area), never
// by anchors: a resize of the content must not put it back at its design size.
bool insideScrollArea(const QWidget* widget)
{
    // The content may be nested deeply, so each ancestor below the window is tested for being the
    // viewport of its parent.
    for (const QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}
} // namespace

FormCaption::FormCaption(QWidget* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("ElFormCaption1"));
    // A copy taken now: later changes of the window's font do not reach it.
    m_font = window->font();
}

void FormCaption::setText(const QString& text)
{
    m_text = text;
    m_window->setWindowTitle(text);
}

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(false);
}

Form::~Form()
{
    // The children die after this object's members: they must not report to it.
    for (QObject* component : std::as_const(m_components))
        disconnect(component, nullptr, this, nullptr);
    for (auto it = m_placements.cbegin(); it != m_placements.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

void Form::addComponent(QObject* component)
{
    // A repeated add is ignored, so a component keeps its first position in the list.
    if (component && !m_components.contains(component)) {
        m_components.append(component);
        connect(component, &QObject::destroyed, this,
                [this, component] { m_components.removeAll(component); });
    }
}

void Form::removeComponent(QObject* component)
{
    m_components.removeAll(component);
    // The placement goes too, so that later relayouts leave the control alone.
    if (component && component->isWidgetType())
        m_placements.remove(static_cast<QWidget*>(component));
}

// Goes depth first: a parent is listed before its children. Unnamed widgets and Qt's helpers are
// not listed, but their children are still visited.
void Form::collect(QObject* parent)
{
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(child);
        if (isOwnComponent(widget)) {
            addComponent(widget);
            QWidget* p = widget->parentWidget();
            const bool managed = p && (p->layout() || insideScrollArea(widget));
            if (!managed) {
                m_placements.insert(widget, {widget->geometry(), p ? p->size() : QSize(),
                                             parseAnchors(widget->property("anchors"))});
                // Siblings share a parent; Qt keeps a single entry for a filter installed
                // repeatedly, so one resize still causes one relayout.
                p->installEventFilter(this);
            }
        }
        collect(widget);
    }
}

void Form::finishSetup()
{
    // Read before the caption bar takes over the title; setCaption later changes this copy and not
    // the title bar.
    m_caption = windowTitle();
    collect(this);
    m_captionBar = new FormCaption(this);
    m_captionBar->setText(m_caption);
    // Added by hand because collect takes widgets only; it therefore follows the components of the
    // layout.
    addComponent(m_captionBar);
    installEventFilter(this);
}

void Form::place(QWidget* control, const QRect& design, Qt::Edges anchors)
{
    QWidget* p = control->parentWidget();
    // The parent's present size is taken as its design size, so call this while the parent still
    // has the size the rectangle was drawn for.
    m_placements.insert(control, {design, p ? p->size() : QSize(), anchors});
    if (p)
        p->installEventFilter(this);
    connect(control, &QObject::destroyed, this,
            [this, control] { m_placements.remove(control); });
    applyPlacement(control);
}

void Form::applyPlacement(QWidget* control)
{
    const auto it = m_placements.constFind(control);
    if (it == m_placements.constEnd() || !control->parentWidget())
        return;
    const Placement& pl = it.value();
    const QSize now = control->parentWidget()->size();
    // Growth of the parent since design; an unknown design size counts as no growth.
    const int dw = pl.parentDesign.isValid() ? now.width() - pl.parentDesign.width() : 0;
    const int dh = pl.parentDesign.isValid() ? now.height() - pl.parentDesign.height() : 0;
    // Starting from the design rectangle, not the current one, keeps the rounding of the halved
    // offsets from adding up over many resizes.
    QRect r = pl.design;
    const bool left = pl.anchors & Qt::LeftEdge, right = pl.anchors & Qt::RightEdge;
    const bool top = pl.anchors & Qt::TopEdge, bottom = pl.anchors & Qt::BottomEdge;
    // With a parent grown from 400 to 500, a control at x 10, width 80, becomes 180 wide with both
    // anchors, moves to 110 with right alone, and to 60 with neither. Left alone changes nothing.
    if (left && right)
        r.setWidth(r.width() + dw);
    else if (right)
        r.translate(dw, 0);
    else if (!left)
        r.translate(dw / 2, 0);
    if (top && bottom)
        r.setHeight(r.height() + dh);
    else if (bottom)
        r.translate(0, dh);
    else if (!top)
        r.translate(0, dh / 2);
    // Mirrored last, since anchors are applied in left-to-right terms: in a parent 500 wide, x 10
    // with width 80 becomes 410.
    if (control->parentWidget()->layoutDirection() == Qt::RightToLeft)
        r.moveLeft(now.width() - r.x() - r.width());
    control->setGeometry(r);
}

void Form::relayoutChildrenOf(QWidget* parent)
{
    // Resizing a control can re-enter this loop for that control's own children; it only reads the
    // table, which must not change meanwhile.
    for (auto it = m_placements.cbegin(); it != m_placements.cend(); ++it) {
        if (it.key()->parentWidget() == parent)
            applyPlacement(it.key());
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // The widget already has its new size when the filter sees the event, which is then passed on
    // for normal handling.
    if (watched->isWidgetType() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        relayoutChildrenOf(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void Form::setClientSize(int width, int height)
{
    setFixedSize(width, height);
    // A hidden window gets its resize event only when shown; place the controls now.
    relayoutChildrenOf(this);
}

int Form::showModal()
{
    // The window that was active before takes the input again once this one closes.
    QPointer<QWidget> opener = QApplication::activeWindow();
    // No window of the program is active, for instance while the user works in another one.
    if (!opener)
        opener = g_mainForm.data();
    const int result = exec();
    // The opener may have been destroyed or hidden while exec() ran.
    if (opener && opener != this && opener->isVisible())
        opener->activateWindow();
    return result;
}

// QDialog's own reject would return 0, which is mrNone here. Closing from the title bar also
// arrives through this method.
void Form::reject() { done(mrCancel); }

void Form::setTabOrder(const QList<QWidget*>& widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton && m_cancelButton->isEnabled())
            m_cancelButton->click();
        // Accepted even when no button was pressed, because QDialog would otherwise close the
        // window on Esc.
        event->accept();
        return;
    }
    // Enter presses the push button that has the focus, else the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    // Shift and the keypad modifier are let through, so Enter on the numeric keypad works as well.
    if (enter && focused && focused->isEnabled() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::setMainForm(QWidget* form) { g_mainForm = form; }

QWidget* Form::mainForm() { return g_mainForm.data(); }

void Form::showEvent(QShowEvent* event)
{
    // Only the first show made by the program positions the window; later shows, and those from
    // the window system such as restoring, leave it where the user put it.
    if (!m_shownBefore && !event->spontaneous()) {
        m_shownBefore = true;
        QRect area;
        if (m_position == Position::MainFormCenter && g_mainForm && g_mainForm != this &&
            g_mainForm->isVisible())
            area = g_mainForm->frameGeometry();
        else if (m_position != Position::Designed)
            area = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
        if (area.isValid()) {
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            // move() takes the corner of the frame, hence the use of frame geometry for the
            // centring.
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

} // namespace lumra
