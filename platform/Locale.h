#pragma once

#include <QLocale>
#include <QString>

namespace lumra {

// The Windows primary language identifier (the LANG_* values: 9 English,
// 19 Dutch, 7 German, ...) for a locale; 9 for the C/POSIX locale and for
// languages that have none.
int primaryLanguageId(const QLocale& locale);

// The same for a locale name as the environment gives it ("nl_NL.UTF-8",
// "ckb_IQ", "sr@latin"), also for languages Qt has no locale data for.
int primaryLanguageIdOfName(const QString& localeName);

// The identifier of the user's own language, as read at program start. POSIX:
// the first of LC_ALL, LC_MESSAGES and LANG that is set, else Qt's system
// locale. Windows: the language of the user interface.
int userPrimaryLanguageId();

// The ISO 639 code of a primary language identifier ("nl" for 19), the
// language the identifier stands for first; empty for an unknown identifier.
QString languageCodeOf(int primaryLanguageId);

} // namespace lumra
