#pragma once

#include <QLocale>

namespace lumra {

// The Windows primary language identifier (the LANG_* values: 9 English,
// 19 Dutch, 7 German, ...) for a locale; 9 for the C/POSIX locale and for
// languages that have none.
int primaryLanguageId(const QLocale& locale);

// The identifier of the user's own locale, as read at program start.
int userPrimaryLanguageId();

} // namespace lumra
