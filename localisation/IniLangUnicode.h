#pragma once

// The current language and the text lookup. Global namespace, like the
// windows and the store, so the names are the ones the language files use.

#include "localisation/MemIniFileUnicode.h"

#include <QString>

#include <memory>

// The store of the language applied last, or none (the built-in texts).
// The store is owned here; SetLangIni releases the one it held before, and
// the last one goes at program end. Only the language switch sets it.
TTntMemIniFile* LangIni();
void SetLangIni(std::unique_ptr<TTntMemIniFile> store);

// A store on the file when it exists and is not a directory, else none.
// Besides UTF-16 with its mark and Windows-1252, a language file may be UTF-8
// (with its mark, or valid UTF-8 that holds more than ASCII).
// Throws lumra::Error "Cannot open file %1" for a file that cannot be read.
std::unique_ptr<TTntMemIniFile> LoadLanguageFile(const QString& fileName);

// The text of the key in section Misc of the current language, with each
// "*|*" turned into CR LF. Without a language: the default, untouched. With
// one: the empty text when the key is missing.
QString LangText(const QString& defaultText, const QString& key);
