#pragma once

// The program's own texts in the built-in language (Dutch), other than the
// question bank, and the list of every text of section Misc.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

// What a screen reader says; %1, %2, ... stand for the values filled in.
extern const QString SStatementSpokenText;   // position, test length, statement
extern const QString SStatementAnsweredText; // the same, then the answer given before
extern const QString SAnswer2Text;           // the words of answer 2
extern const QString SAnswer3Text;           // the words of answer 3
extern const QString SResultRowText;         // rank, 20, gift, score, highest score

// pattern with %1, %2, ... replaced by values, in one pass, so a value's own
// "%2" stays as it is. A pattern that leaves a value out (a language file
// without the text, or a faulty one) gives way to neutral, which needs no words.
QString FillIn(const QString& pattern, const QStringList& values, const QString& neutral);

// The 172 keys of section Misc that the program reads, with their built-in
// texts: SMainInfo, SSelectLanguage, STaal, SHelp, SHelpHint, SHelpHint2,
// SHelpHint3, SGift01..20, SGiftHint01..20, SGiftHint01_1..20_1, the
// statements gift by gift (SQ1_01..SQ5_01, SQ1_02, ...), then what screen
// readers say: SStatementSpoken, SStatementAnswered, SAnswer2, SAnswer3, SResultRow.
const QList<QPair<QString, QString>>& MiscDefaults();

} // namespace lumra
