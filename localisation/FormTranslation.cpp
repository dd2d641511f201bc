/*
 * Replaces the visible texts of open windows with those of a language store. For each component a
 * key is built from the window's and the component's object names and looked up in the section
 * named after the window. Texts found go through one mapping from "Caption" or "Hint" to a Qt
 * property, which the getter, setter and the existence test share. Radio-group items bypass that
 * mapping and are set by index.
 */
#include "localisation/FormTranslation.h"

#include "localisation/MemIniFileUnicode.h"
#include "platform/Form.h"
#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMetaProperty>

namespace {

// Passed as the lookup default, so a missing key can be told from a key with an empty value, which
// clears the text.
const QString MissingMarker = QStringLiteral("^&*");

// The Qt property behind one of our property names, or null when the kind
// has none. Classes that keep a caption apart from what they show (windows,
// plain buttons) publish it as "caption".
const char* qtPropertyName(const QObject* component, const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        // Tested before the class checks, so a button class that declares its own "caption" gets
        // that one set and not "text".
        if (component->metaObject()->indexOfProperty("caption") >= 0)
            return "caption";
        if (qobject_cast<const QLabel*>(component) || qobject_cast<const QAbstractButton*>(component))
            return "text";
        if (qobject_cast<const QGroupBox*>(component))
            return "title";
        return nullptr;
    }
    if (propertyName.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) {
        if (component->isWidgetType())
            return "toolTip";
        return nullptr;
    }
    return nullptr;
}

} // namespace

bool HasNamedProperty(const QObject* component, const QString& propertyName)
{
    return component && !component->objectName().isEmpty() &&
           qtPropertyName(component, propertyName) != nullptr;
}

QString GetPropertyText(const QObject* component, const QString& propertyName)
{
    if (!component)
        return QString();
    const char* name = qtPropertyName(component, propertyName);
    return name ? component->property(name).toString() : QString();
}

void SetPropertyText(QObject* component, const QString& propertyName, const QString& text)
{
    if (!component)
        return;
    // A kind without a matching property is left alone; setProperty with an undeclared name would
    // add a dynamic property.
    if (const char* name = qtPropertyName(component, propertyName))
        component->setProperty(name, text);
}

void TranslateForm(const QList<lumra::Form*>& windows, TTntMemIniFile& store)
{
    for (lumra::Form* window : windows) {
        if (!window)
            continue;
        const QString section = window->objectName();
        // A copy: translating never adds or removes components.
        const QList<QObject*> components = window->components();
        for (QObject* component : components) {
            // Window "Main" with component "Ok" gives section Main and key "Main.Ok.Caption".
            const QString prefix = section + QLatin1Char('.') + component->objectName();
            const QString caption = store.GetString(section, prefix + QLatin1String(".Caption"), MissingMarker);
            const QString hint = store.GetString(section, prefix + QLatin1String(".Hint"), MissingMarker);
            if (caption != MissingMarker)
                SetPropertyText(component, QStringLiteral("Caption"), caption);
            if (hint != MissingMarker)
                SetPropertyText(component, QStringLiteral("Hint"), hint);
            if (auto* group = qobject_cast<lumra::RadioGroup*>(component)) {
                for (int n = 0; n < group->itemCount(); ++n) {
                    const QString item = store.GetString(
                        section, prefix + QLatin1String(".items[") + QString::number(n) + QLatin1Char(']'),
                        QString());
                    // Unlike captions, an empty item counts as missing and keeps the current text.
                    if (!item.isEmpty())
                        group->setItem(n, item);
                }
            }
        }
    }
}
