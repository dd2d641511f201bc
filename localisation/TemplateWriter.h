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

// The Misc texts of "*.pas" sources: the string constants as key/value pairs,
// each name once, in the order first met. The cost grows linearly with the
// size of the sources.
class SourceTextCollector {
public:
    // Sources larger than this are refused: no program source comes near it.
    static constexpr qint64 MaxSourceSize = 16 * 1024 * 1024;

    // One source file's bytes, in Windows-1252.
    void AddSource(const QByteArray& bytes);
    QList<QPair<QString, QString>> Texts() const;

private:
    // Candidate lines, each with its continuation lines already joined on.
    QStringList m_entries;
};

// The Misc texts of the "*.pas" files in the folder. Throws lumra::Error
// "Cannot open file %1" for a source that cannot be read or is too large.
QList<QPair<QString, QString>> SourceTexts(const QString& folder);

// Adds the Misc keys found in the string constants of "*.pas" files in the folder.
void CollectSourceTexts(TTntMemIniFile& Template, const QString& folder);
