#pragma once

// The language files that the text tests read: the shipped ones of the source
// tree, or those of the folder named by LUMRA_LANGUAGE_FOLDER, so that a
// translation can be tried before it ships.

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>

namespace lumra::testing {

inline QString languageFolder()
{
    const QString chosen = qEnvironmentVariable("LUMRA_LANGUAGE_FOLDER");
    return chosen.isEmpty() ? QStringLiteral(LUMRA_SOURCE_DIR "/languages") : chosen;
}

inline QStringList languageFiles()
{
    return QDir(languageFolder()).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
}

// One row per language file, in the column "file".
inline void addLanguageFileRows()
{
    QTest::addColumn<QString>("file");
    const QStringList files = languageFiles();
    QVERIFY2(!files.isEmpty(), qPrintable(languageFolder()));
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

} // namespace lumra::testing
