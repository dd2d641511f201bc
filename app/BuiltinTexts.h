#pragma once

// The program's own texts in the built-in language (Dutch), other than the
// question bank, and the list of every text of section Misc.

#include <QList>
#include <QPair>
#include <QString>

namespace lumra {

// The organisation's web address shown by every first link label.
extern const QString OrganisationAddress;

extern const QString SMainInfoText;
extern const QString SSelectLanguageText;
extern const QString STaalText;
extern const QString SHelpText;
extern const QString SHelpHintText;
extern const QString SHelpHint2Text;
extern const QString SHelpHint3Text;

// The 167 keys of section Misc that the program reads, with their built-in
// texts: SMainInfo, SSelectLanguage, STaal, SHelp, SHelpHint, SHelpHint2,
// SHelpHint3, SGift01..20, SGiftHint01..20, SGiftHint01_1..20_1, then the
// statements gift by gift (SQ1_01..SQ5_01, SQ1_02, ...).
const QList<QPair<QString, QString>>& MiscDefaults();

} // namespace lumra
