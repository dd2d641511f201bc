#pragma once

// Replacing the texts of windows from a language file, by component name.

#include <QList>
#include <QString>

class QObject;
class TTntMemIniFile;
namespace lumra {
class Form;
}

// Access to a component's text properties by name. "Caption" is a label's or
// button's text, a group's title or a window's own title; "Hint" is the tool
// tip. A picture, a timer, a print dialog and a caption bar have no caption.
bool HasNamedProperty(const QObject* component, const QString& propertyName);
QString GetPropertyText(const QObject* component, const QString& propertyName);
void SetPropertyText(QObject* component, const QString& propertyName, const QString& text);

// Gives every component of the windows (null entries are skipped) the
// captions, hints and radio-group items that the store has for it.
void TranslateForm(const QList<lumra::Form*>& windows, TTntMemIniFile& store);
