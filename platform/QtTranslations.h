#pragma once

#include <QString>

namespace lumra {

// Puts Qt's own texts (the print dialog, message box buttons) into the
// language of a primary language identifier: removes the translation loaded
// before and loads qtbase_<language>.qm from Qt's translations folder.
// Without such a file Qt's texts stay English. Returns the file loaded, or
// an empty text.
QString UseQtTranslations(int primaryLanguageId);

} // namespace lumra
