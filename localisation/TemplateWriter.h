#pragma once

// The translation template "Custom.ini": every translatable text of the
// program with its built-in value, for a translator to start from.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TTntMemIniFile;
namespace lumra {
class Form;
}

// True when an argument is "-FillCustomIni" or "/FillCustomIni", any letter case.
bool HasFillCustomIniSwitch(const QStringList& arguments);

// Writes <folder>/Custom.ini: the window sections from the live windows,
// then section Misc from the "*.pas" sources in the folder, completed with
// the built-in texts of the keys the sources did not give. Saved atomically;
// throws lumra::Error "Cannot create file %1" when it cannot be written.
void WriteCustomIni(const QString& programFolder, const QList<lumra::Form*>& windows,
                    const QList<QPair<QString, QString>>& miscDefaults);

// Adds the Misc keys found in the string constants of "*.pas" files in the folder.
void CollectSourceTexts(TTntMemIniFile& Template, const QString& folder);
