/*
 * Answers Qt's accessibility queries about the program's own widgets. One factory picks an
 * interface from the class name Qt passes in. A shared base handles the press action and the
 * fallback name, and asks its subclasses whether pressing is possible, how to press and what text
 * is shown. Spoken text has nothing to press, so it gets Qt's stock interface with a static text
 * role.
 */
#include "platform/Accessible.h"

#include "platform/Widgets.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace lumra {

namespace {

// A widget that is pressed like a button: the press action runs its click.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The press action comes first in the list and is left out while the widget cannot be
        // pressed.
        if (pressable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& actionName) override
    {
        // Tested again because the widget may have been disabled since the action names were read.
        if (actionName == pressAction() && pressable())
            press();
        else
            QAccessibleWidget::doAction(actionName);
    }
    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly on the widget wins over the shown text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return shownName();
        return QAccessibleWidget::text(t);
    }

protected:
    virtual bool pressable() const { return widget()->isEnabled(); }
    virtual void press() = 0;
    virtual QString shownName() const = 0;
};

class ClickLabelAccessible : public PressableAccessible {
public:
    explicit ClickLabelAccessible(ClickLabel* label) : PressableAccessible(label, QAccessible::Link)
    {
    }

protected:
    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }
    void press() override { label()->click(); }
    QString shownName() const override { return label()->text(); }
};

class PictureAccessible : public PressableAccessible {
public:
    explicit PictureAccessible(PictureBox* picture)
        : PressableAccessible(picture, QAccessible::Graphic)
    {
    }

    QAccessible::Role role() const override
    {
        // Worked out on each query, so a change of focus policy or enabled state shows in the next
        // answer.
        return pressable() ? QAccessible::Link : QAccessible::Graphic;
    }

protected:
    PictureBox* picture() const { return static_cast<PictureBox*>(widget()); }
    // Only a picture that takes the focus opens something.
    bool pressable() const override
    {
        // TabFocus is one bit of the policy: StrongFocus contains it and passes, ClickFocus and
        // NoFocus do not.
        return widget()->isEnabled() && (widget()->focusPolicy() & Qt::TabFocus);
    }
    void press() override { picture()->click(); }
    QString shownName() const override { return QCoreApplication::applicationName(); }
};

class PlainButtonAccessible : public PressableAccessible {
public:
    explicit PlainButtonAccessible(PlainButton* button)
        : PressableAccessible(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = PressableAccessible::state();
        s.checkable = true;
        s.checked = button()->isMarked();
        return s;
    }

protected:
    PlainButton* button() const { return static_cast<PlainButton*>(widget()); }
    void press() override { button()->click(); }
    QString shownName() const override
    {
        QString text = button()->text();
        // A doubled ampersand is the escape for a literal one: "A && B" is read out as "A & B".
        return text.replace(QLatin1String("&&"), QLatin1String("&"));
    }
};

QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks again with each base class name until a factory answers, so subclasses of these
    // widgets are found too.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()))
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureAccessible(static_cast<PictureBox*>(object));
    if (className == QLatin1String(SpokenText::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    if (className == QLatin1String(PlainButton::staticMetaObject.className()))
        return new PlainButtonAccessible(static_cast<PlainButton*>(object));
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // The static initialiser runs once, however many widgets are constructed, so the factory is
    // not registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace lumra
