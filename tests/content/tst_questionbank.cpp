// The built-in Dutch content: the question bank and the program's own texts of section Misc.
// These tests guard the structure and conventions that other parts rely on, not the prose.

#include "app/BuiltinTexts.h"
#include "questionnaire/UQuestions.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace lumra;

namespace {

// Both numbers count from 1, and the texts lie in one flat array, gift by gift. With five
// statements per gift, statement(7, 3) reads index 5 * 6 + 2 = 32. The gift comes first here,
// while QuestionKey takes the statement number first, so the arguments swap places between the two
// calls.
QString statement(int g, int k)
{
    return QuestionTexts[StatementsPerGift * (g - 1) + (k - 1)];
}

// Lower case, letters and digits only, single spaces: two statements that differ only in
// capitals, punctuation or spacing count as the same.
QString normalised(const QString& text)
{
    QString out;
    // A separator is remembered rather than written at once. A run of spaces and punctuation so
    // shrinks to one space, and nothing is added at the start or the end: "Ik  help, graag!"
    // becomes "ik help graag". A mark inside a word also counts as a space, so "a-b" becomes "a
    // b".
    bool pendingSpace = false;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber()) {
            if (pendingSpace && !out.isEmpty())
                out += QLatin1Char(' ');
            pendingSpace = false;
            out += c;
        } else {
            pendingSpace = true;
        }
    }
    return out;
}

// Empty when every CR stands in a pair (paragraph break) and there is no LF; else a reason.
QString paragraphBreakFault(const QString& text)
{
    // Gift descriptions break paragraphs with two CRs, unlike the help texts, which use CR LF. A
    // line feed is therefore refused before the CRs are counted.
    if (text.contains(QLatin1Char('\n')))
        return QStringLiteral("contains a line feed");
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('\r')) {
            ++i;
            continue;
        }
        // The whole run is consumed before it is judged, so four CRs in a row fail as well,
        // although they would make two pairs. By then i stands past the run, and i - run gives its
        // start: in "a\r\r\rb" the message reports a run of 3 at 1.
        int run = 0;
        while (i < text.size() && text.at(i) == QLatin1Char('\r')) {
            ++run;
            ++i;
        }
        if (run != 2)
            return QStringLiteral("a run of %1 CR at %2").arg(run).arg(i - run);
    }
    return {};
}

// Empty when every line break is CR LF; else a reason.
QString lineBreakFault(const QString& text)
{
    // A CR looks ahead for its LF and an LF looks back for its CR, so both halves of a good pair
    // pass. In "\r\r\n" the first CR is reported at 0, since another CR follows it. The tests on i
    // keep at() within the text at both ends.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lfFollows = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
        if (c == QLatin1Char('\r') && !lfFollows)
            return QStringLiteral("lone CR at %1").arg(i);
        if (c == QLatin1Char('\n') && (i == 0 || text.at(i - 1) != QLatin1Char('\r')))
            return QStringLiteral("lone LF at %1").arg(i);
    }
    return {};
}

// How many times the text ends with CR LF.
int trailingLineBreaks(const QString& text)
{
    int count = 0;
    // Works back from the end, two characters at a time, and stops at anything but a full pair.
    // For "a.\r\n\r\n" end goes 6, 4, 2 and the count is 2. The check for end >= 2 comes first, so
    // an empty text gives 0 without being indexed.
    qsizetype end = text.size();
    while (end >= 2 && text.at(end - 1) == QLatin1Char('\n') &&
           text.at(end - 2) == QLatin1Char('\r')) {
        ++count;
        end -= 2;
    }
    return count;
}

// Tells keyFormats which of the four key functions a data row is meant for.
enum class KeyKind { Statement, Name, Description, FieldDescription };

// The English translation source: KEY=value lines with "*|*" for each line break.
const QString EnglishSourcePath = QStringLiteral(LUMRA_SOURCE_DIR "/languages/English.source.txt");

// Returns a list rather than a hash, so that the order of the file and any repeated key stay
// visible to englishSourceFollowsMisc. A file that cannot be opened gives an empty list, just as
// an empty file does.
QList<QPair<QString, QString>> readSource(const QString& path)
{
    QList<QPair<QString, QString>> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Splitting at LF leaves the CR of a CR LF file on each line. Dropping it here gives both
        // kinds of file the same entries.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A newline at the end of the file also yields an empty last piece, which is skipped here.
        if (line.isEmpty())
            continue;
        // Only the first "=" separates, so a value may contain more of them. Without any, eq is -1
        // and left(-1) returns the whole line, which then stands as a key with an empty value and
        // shows up in the comparison of the keys.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        entries.append({line.left(eq), eq < 0 ? QString() : line.mid(eq + 1)});
    }
    return entries;
}

// A built-in text as a language file writes it: every line break becomes the marker.
QString withMarkers(QString text)
{
    // The two replacements cover the two conventions of the built-in texts: CR LF in the help,
    // paired CRs in the gift descriptions. A pair of CRs becomes two markers, so "a\r\rb" turns
    // into "a*|**|*b". A single CR is left as it is, which englishSourceKeepsEndings relies on to
    // detect it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("*|*"));
    text.replace(QStringLiteral("\r\r"), QStringLiteral("*|**|*"));
    return text;
}

// The counterpart of trailingLineBreaks for texts in the form of a language file. It steps back by
// whole markers of three characters, so the two stars that meet in "*|**|*" are not shared and the
// count is 2.
int trailingMarkers(const QString& text)
{
    int count = 0;
    qsizetype end = text.size();
    while (end >= 3 && QStringView(text).mid(end - 3, 3) == u"*|*") {
        ++count;
        end -= 3;
    }
    return count;
}

} // namespace

// Qt Test passes the values of a data column as metatypes. The declaration stands outside the
// unnamed namespace and ahead of keyFormats_data, the first to use the type in a column.
Q_DECLARE_METATYPE(KeyKind)

class TestQuestionBank : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot whose name ends in _data before the slot it is named after, and then
    // calls that test once for every row. The pairing goes by name alone, so the two must be
    // renamed together.
    void keyFormats_data();
    void keyFormats();
    void giftNames_data();
    void giftNames();
    void statementRules_data();
    void statementRules();
    void statementsDistinct();
    void descriptionRules_data();
    void descriptionRules();
    void miscDefaultsOrder();
    void fillIn_data();
    void fillIn();
    void miscDefaultsKeysWellFormed();
    void miscDefaultsBuiltOnce();
    void builtinTextsHaveNoMarker();
    void helpPartEndings_data();
    void helpPartEndings();
    void helpListsGiftsInOrder();
    void organisationAddressIsReserved();
    void englishSourceFollowsMisc();
    void englishSourceKeepsEndings_data();
    void englishSourceKeepsEndings();
};

void TestQuestionBank::keyFormats_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("g");
    QTest::addColumn<QString>("expected");

    // Unequal pairs such as 3 and 7 show a swap of k and g, which 1 and 1 would hide. Gifts below
    // and above 10 check the padding to two digits. Rows for names and descriptions carry k = 0,
    // which their key functions do not take.
    QTest::newRow("statement 1 of gift 1") << KeyKind::Statement << 1 << 1 << "SQ1_01";
    QTest::newRow("statement 3 of gift 7") << KeyKind::Statement << 3 << 7 << "SQ3_07";
    QTest::newRow("statement 2 of gift 14") << KeyKind::Statement << 2 << 14 << "SQ2_14";
    QTest::newRow("statement 5 of gift 20") << KeyKind::Statement << 5 << 20 << "SQ5_20";
    QTest::newRow("name of gift 1") << KeyKind::Name << 0 << 1 << "SGift01";
    QTest::newRow("name of gift 12") << KeyKind::Name << 0 << 12 << "SGift12";
    QTest::newRow("description of gift 9") << KeyKind::Description << 0 << 9 << "SGiftHint09";
    QTest::newRow("description of gift 20") << KeyKind::Description << 0 << 20 << "SGiftHint20";
    QTest::newRow("field of gift 9") << KeyKind::FieldDescription << 0 << 9 << "SGiftHint09_1";
    QTest::newRow("field of gift 10") << KeyKind::FieldDescription << 0 << 10 << "SGiftHint10_1";
}

void TestQuestionBank::keyFormats()
{
    QFETCH(KeyKind, kind);
    QFETCH(int, k);
    QFETCH(int, g);
    QFETCH(QString, expected);

    // A kind without a case leaves the key empty, so its row fails the comparison instead of
    // passing unnoticed.
    QString key;
    switch (kind) {
    case KeyKind::Statement:
        key = QuestionKey(k, g);
        break;
    case KeyKind::Name:
        key = GiftNameKey(g);
        break;
    case KeyKind::Description:
        key = GiftDescriptionKey(g);
        break;
    case KeyKind::FieldDescription:
        key = GiftFieldDescriptionKey(g);
        break;
    }
    QCOMPARE(key, expected);
}

void TestQuestionBank::giftNames_data()
{
    QTest::addColumn<int>("g");
    QTest::addColumn<QString>("name");

    // The names are written out again on purpose: a gift is known by its position, so swapping two
    // entries of GiftNames would give keys the wrong gift. Too many names here do not compile.
    // With too few, the rest are null pointers, which become empty strings and fail against the
    // real names.
    const char* const names[GiftCount] = {
        "Profetie",      "Herderschap",  "Onderwijs", "Organisatie",    "Kennis",
        "Bemoediging",   "Geven",        "Helpen",    "Barmhartigheid", "Zending",
        "Evangelisatie", "Gastvrijheid", "Geloof",    "Leiderschap",    "Wijsheid",
        "Apostel",       "Celibaat",     "Voorbede",  "Martelaarschap", "Dienen",
    };
    for (int g = 1; g <= GiftCount; ++g)
        QTest::addRow("gift %d", g) << g << QString::fromLatin1(names[g - 1]);
}

void TestQuestionBank::giftNames()
{
    QFETCH(int, g);
    QFETCH(QString, name);
    QCOMPARE(GiftNames[g - 1], name);
}

// Each statement gets its own row, named by its key, so a failure points at the text and does not
// hide those after it.
void TestQuestionBank::statementRules_data()
{
    QTest::addColumn<QString>("text");
    for (int g = 1; g <= GiftCount; ++g) {
        for (int k = 1; k <= StatementsPerGift; ++k)
            QTest::addRow("%s", qPrintable(QuestionKey(k, g))) << statement(g, k);
    }
}

void TestQuestionBank::statementRules()
{
    QFETCH(QString, text);

    // This check must stay first: a failed QVERIFY2 leaves the function, which keeps at(0) and
    // back() below from being called on an empty text.
    QVERIFY2(!text.isEmpty(), "missing statement");
    QVERIFY2(text.size() >= 28 && text.size() <= 112,
             qPrintable(QStringLiteral("length %1: %2").arg(text.size()).arg(text)));
    QVERIFY2(text.at(0).isUpper(), qPrintable(text));
    QVERIFY2(!text.back().isSpace(), qPrintable(text));
    QVERIFY2(!text.endsWith(QLatin1Char('.')), qPrintable(text));
    // A closing exclamation mark is accepted; the pattern further down needs white space after the
    // mark before it objects.
    QVERIFY2(!text.endsWith(QLatin1Char('?')), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')),
             qPrintable(text));
    // One sentence: no full stop followed by a further sentence.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[.!?]\\s"))), qPrintable(text));
}

void TestQuestionBank::statementsDistinct()
{
    // Maps each normalised statement to the key it was first seen under, so the message can name
    // both statements of a repeated pair.
    QHash<QString, QString> seen;
    for (int g = 1; g <= GiftCount; ++g) {
        for (int k = 1; k <= StatementsPerGift; ++k) {
            const QString key = QuestionKey(k, g);
            const QString norm = normalised(statement(g, k));
            QVERIFY2(!seen.contains(norm),
                     qPrintable(QStringLiteral("%1 repeats %2").arg(key, seen.value(norm))));
            seen.insert(norm, key);
        }
    }
}

void TestQuestionBank::descriptionRules_data()
{
    QTest::addColumn<int>("g");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("field");
    for (int g = 1; g <= GiftCount; ++g) {
        QTest::addRow("gift %d", g) << g << GiftDescriptions[g - 1] << GiftFieldDescriptions[g - 1];
    }
}

void TestQuestionBank::descriptionRules()
{
    QFETCH(int, g);
    QFETCH(QString, description);
    QFETCH(QString, field);

    // Both limits are inclusive, and the length counts the closing break or space as well. The
    // lower limits also guarantee that at(0) and back() below have a character to read.
    QVERIFY2(description.size() >= 275 && description.size() <= 891,
             qPrintable(QStringLiteral("description length %1").arg(description.size())));
    QVERIFY2(field.size() >= 175 && field.size() <= 615,
             qPrintable(QStringLiteral("field length %1").arg(field.size())));

    // Comparing with an empty string, rather than testing for one, makes a failure print the
    // reason that was returned.
    QCOMPARE(paragraphBreakFault(description), QString());
    QCOMPARE(paragraphBreakFault(field), QString());

    QVERIFY(description.at(0).isUpper());
    QVERIFY(field.at(0).isUpper());

    // The description runs straight into the field description: either a paragraph break or,
    // for gifts 11 and 18, a sentence end within the same paragraph separates them.
    if (g == 11 || g == 18) {
        // Exactly one space is wanted, as it is all that parts the two sentences once the texts
        // are joined; the next check refuses a second one.
        QVERIFY2(description.endsWith(QStringLiteral(". ")), qPrintable(description.right(10)));
        QVERIFY(!description.endsWith(QStringLiteral(".  ")));
    } else {
        // Together with the check of CR runs above, this means exactly one paragraph break: a
        // third CR would still match here but fail there.
        QVERIFY2(description.endsWith(QStringLiteral(".\r\r")), qPrintable(description.right(10)));
    }
    // The field description closes the joined text, so nothing after it needs a separator.
    QVERIFY2(!field.back().isSpace(), "field description ends with a break or a space");
}

void TestQuestionBank::miscDefaultsOrder()
{
    const auto& misc = MiscDefaults();
    // The total is 7 opening texts, 3 * 20 gift texts, 20 * 5 statements and 5 spoken texts. It is
    // checked first because the fixed indexes below would otherwise run past the end of a shorter
    // list.
    QCOMPARE(misc.size(), 172);

    const QList<QPair<QString, QString>> head = {
        {QStringLiteral("SMainInfo"), SMainInfoText},
        {QStringLiteral("SSelectLanguage"), SSelectLanguageText},
        {QStringLiteral("STaal"), STaalText},
        {QStringLiteral("SHelp"), SHelpText},
        {QStringLiteral("SHelpHint"), SHelpHintText},
        {QStringLiteral("SHelpHint2"), SHelpHint2Text},
        {QStringLiteral("SHelpHint3"), SHelpHint3Text},
    };
    for (int i = 0; i < head.size(); ++i)
        QCOMPARE(misc.at(i), head.at(i));

    for (int g = 1; g <= GiftCount; ++g) {
        // Gifts count from 1, so the offset is one less than the start of the block: names fill 7
        // to 26, descriptions 27 to 46 and field descriptions 47 to 66.
        QCOMPARE(misc.at(6 + g), qMakePair(GiftNameKey(g), GiftNames[g - 1]));
        QCOMPARE(misc.at(26 + g), qMakePair(GiftDescriptionKey(g), GiftDescriptions[g - 1]));
        QCOMPARE(misc.at(46 + g),
                 qMakePair(GiftFieldDescriptionKey(g), GiftFieldDescriptions[g - 1]));
        for (int k = 1; k <= StatementsPerGift; ++k) {
            // Statements start at 67, right after the field descriptions. Statement 3 of gift 7 is
            // expected at 67 + 5 * 6 + 2 = 99, and the last one, statement 5 of gift 20, at 166.
            const int at = 67 + StatementsPerGift * (g - 1) + (k - 1);
            QCOMPARE(misc.at(at), qMakePair(QuestionKey(k, g), statement(g, k)));
        }
    }

    // The boundaries, spelled out: statements go gift by gift, statement number first.
    QCOMPARE(misc.at(7).first, QStringLiteral("SGift01"));
    QCOMPARE(misc.at(27).first, QStringLiteral("SGiftHint01"));
    QCOMPARE(misc.at(47).first, QStringLiteral("SGiftHint01_1"));
    QCOMPARE(misc.at(67).first, QStringLiteral("SQ1_01"));
    QCOMPARE(misc.at(68).first, QStringLiteral("SQ2_01"));
    QCOMPARE(misc.at(72).first, QStringLiteral("SQ1_02"));
    QCOMPARE(misc.at(166).first, QStringLiteral("SQ5_20"));

    // What screen readers say comes last.
    const QList<QPair<QString, QString>> spoken = {
        {QStringLiteral("SStatementSpoken"), SStatementSpokenText},
        {QStringLiteral("SStatementAnswered"), SStatementAnsweredText},
        {QStringLiteral("SAnswer2"), SAnswer2Text},
        {QStringLiteral("SAnswer3"), SAnswer3Text},
        {QStringLiteral("SResultRow"), SResultRowText},
    };
    for (int i = 0; i < spoken.size(); ++i)
        QCOMPARE(misc.at(167 + i), spoken.at(i));

    // A set drops repeats, so equal sizes mean that no two keys are the same, not even when they
    // differ only in capitals.
    QSet<QString> keys;
    for (const auto& entry : misc)
        keys.insert(entry.first.toLower()); // keys are looked up regardless of case
    QCOMPARE(keys.size(), misc.size());
}

void TestQuestionBank::fillIn_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("spoken");
    const QString neutral = QStringLiteral("%1/%2: %3");
    QTest::newRow("in order") << "%1 of %2: %3"
                              << "3 of 20: I like 50%";
    // The placeholders go by number, not by position, so a translation may put the statement
    // before the counts.
    QTest::newRow("the language's own order") << "%3 (%1 van %2)"
                                              << "I like 50% (3 van 20)";
    // A pattern that lacks one of the values is set aside as a whole. The neutral pattern is used
    // instead, so that no value goes missing from what is spoken.
    QTest::newRow("a value is left out") << "%1 of %2"
                                         << "3/20: I like 50%";
    QTest::newRow("no text in the language") << ""
                                             << "3/20: I like 50%";
    QTest::newRow("neutral itself") << neutral << "3/20: I like 50%";
}

void TestQuestionBank::fillIn()
{
    // The neutral pattern passed below repeats the one in fillIn_data, and the expected texts of
    // the fallback rows are written for it. They have to change together.
    QFETCH(QString, pattern);
    QFETCH(QString, spoken);
    // A value's own percent sign and digits stay as they are.
    QCOMPARE(FillIn(pattern,
                    {QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("I like 50%")},
                    QStringLiteral("%1/%2: %3")),
             spoken);
}

void TestQuestionBank::miscDefaultsKeysWellFormed()
{
    // Statement number one digit and first, gift number always two digits.
    const QRegularExpression statementKey(QStringLiteral("^SQ[1-5]_(0[1-9]|1[0-9]|20)$"));
    // Only the shape of a key is tested here; which key stands where is settled in
    // miscDefaultsOrder.
    const QRegularExpression giftKey(QStringLiteral("^SGift(Hint)?(0[1-9]|1[0-9]|20)(_1)?$"));
    // The counts keep the test from passing on an empty or shortened list, where the pattern
    // checks would simply not run. They must reach 100 statements and 60 gift texts.
    int statements = 0;
    int gifts = 0;
    for (const auto& entry : MiscDefaults()) {
        if (entry.first.startsWith(QStringLiteral("SQ"))) {
            QVERIFY2(statementKey.match(entry.first).hasMatch(), qPrintable(entry.first));
            ++statements;
        } else if (entry.first.startsWith(QStringLiteral("SGift"))) {
            QVERIFY2(giftKey.match(entry.first).hasMatch(), qPrintable(entry.first));
            ++gifts;
        }
        // Applies to the entries of every prefix, including the help and spoken texts that neither
        // pattern covers.
        QVERIFY2(!entry.second.isEmpty(), qPrintable(entry.first));
    }
    QCOMPARE(statements, GiftCount * StatementsPerGift);
    QCOMPARE(gifts, 3 * GiftCount);
}

void TestQuestionBank::miscDefaultsBuiltOnce()
{
    // The addresses are compared, not the contents: a caller may hold on to the reference, and a
    // second call has to return the same list. The size afterwards shows that repeated calls do
    // not append to it.
    const auto* first = &MiscDefaults();
    QCOMPARE(&MiscDefaults(), first);
    QCOMPARE(MiscDefaults().size(), 172);
}

void TestQuestionBank::builtinTextsHaveNoMarker()
{
    // The built-in texts use real line breaks; a marker would be shown literally.
    for (const auto& entry : MiscDefaults())
        QVERIFY2(!entry.second.contains(QStringLiteral("*|*")), qPrintable(entry.first));
}

void TestQuestionBank::helpPartEndings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("emptyLines");

    // Joined without separator: part one ends with two empty lines, part two with one, and
    // part three closes the body without a trailing break.
    QTest::newRow("SHelpHint") << SHelpHintText << 2;
    QTest::newRow("SHelpHint2") << SHelpHint2Text << 1;
    // The test expects one break more than there are empty lines, so -1 stands for no closing
    // break at all.
    QTest::newRow("SHelpHint3") << SHelpHint3Text << -1;
}

void TestQuestionBank::helpPartEndings()
{
    QFETCH(QString, text);
    QFETCH(int, emptyLines);

    // Stray CRs and LFs are ruled out first, because the counting below recognises only full CR LF
    // pairs.
    QCOMPARE(lineBreakFault(text), QString());
    // The first break ends the last line of text and only the further ones leave empty lines: two
    // empty lines take three breaks.
    QCOMPARE(trailingLineBreaks(text), emptyLines + 1);
    // Paragraphs are separated by one empty line, never more, inside a part.
    const QString body = text.left(text.size() - 2 * trailingLineBreaks(text));
    QVERIFY(!body.isEmpty());
    // Three breaks in a row would be two empty lines. The closing breaks have been cut off at two
    // characters each, so those of the first part do not count against it.
    QVERIFY(!body.contains(QStringLiteral("\r\n\r\n\r\n")));
    QVERIFY(body.contains(QStringLiteral("\r\n\r\n")));
}

void TestQuestionBank::helpListsGiftsInOrder()
{
    qsizetype from = 0;
    for (int g = 1; g <= GiftCount; ++g) {
        // Each search starts where the previous name ended, so a name that appears only before its
        // predecessor is not found and at is -1. Names are matched as plain character sequences,
        // also inside a longer word.
        const qsizetype at = SHelpHintText.indexOf(GiftNames[g - 1], from);
        QVERIFY2(at >= 0, qPrintable(GiftNames[g - 1]));
        from = at + GiftNames[g - 1].size();
    }
}

void TestQuestionBank::organisationAddressIsReserved()
{
    // fromUserInput also accepts an address without a scheme. The leading dot in the second
    // comparison matters: without it, a different domain that merely ends in the same letters
    // would pass.
    const QUrl url = QUrl::fromUserInput(OrganisationAddress);
    QVERIFY(url.isValid());
    QVERIFY2(url.host() == QStringLiteral("example.org") ||
                 url.host().endsWith(QStringLiteral(".example.org")),
             qPrintable(url.host()));
}

void TestQuestionBank::englishSourceFollowsMisc()
{
    // Only an absent file skips the test. One that exists but cannot be read gives no entries and
    // fails the comparison.
    if (!QFile::exists(EnglishSourcePath))
        QSKIP("no English translation source in this tree");
    const auto entries = readSource(EnglishSourcePath);
    QStringList keys;
    for (const auto& entry : entries)
        keys.append(entry.first);
    QStringList expected;
    for (const auto& entry : MiscDefaults())
        expected.append(entry.first);
    // Comparing whole lists catches a missing, extra, repeated or misplaced key in one go.
    QCOMPARE(keys, expected);
}

void TestQuestionBank::englishSourceKeepsEndings_data()
{
    if (!QFile::exists(EnglishSourcePath))
        QSKIP("no English translation source in this tree");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<QString>("english");

    // If a key is repeated, the last value wins here; the repetition itself is caught by
    // englishSourceFollowsMisc.
    QHash<QString, QString> english;
    for (const auto& entry : readSource(EnglishSourcePath))
        english.insert(entry.first, entry.second);
    // The rows follow the built-in texts, so a key the English source lacks still gets a row, with
    // an empty text that fails as missing.
    for (const auto& entry : MiscDefaults()) {
        QTest::addRow("%s", qPrintable(entry.first))
            << entry.first << entry.second << english.value(entry.first);
    }
}

void TestQuestionBank::englishSourceKeepsEndings()
{
    QFETCH(QString, key);
    QFETCH(QString, dutch);
    QFETCH(QString, english);

    QVERIFY2(!english.isEmpty(), "missing or empty");
    QVERIFY(!english.at(0).isSpace());
    // The Dutch text is brought into marker form so that both endings can be counted in the same
    // way. A description ending in ".\r\r" becomes ".*|**|*", so its translation must end with two
    // markers too.
    const QString dutchMarked = withMarkers(dutch);
    QVERIFY2(!dutchMarked.contains(QLatin1Char('\r')), "a break without a marker form");
    QCOMPARE(trailingMarkers(english), trailingMarkers(dutchMarked));
    // Guards the space that replaces the paragraph break after the descriptions of gifts 11 and
    // 18. A translation without it would run into the field description, and one with it elsewhere
    // would leave a stray space.
    QCOMPARE(english.endsWith(QStringLiteral(". ")), dutch.endsWith(QStringLiteral(". ")));
    // Translated statements keep the form of the Dutch ones, a capital first and no full stop or
    // line break, but not the limits on length.
    if (key.startsWith(QStringLiteral("SQ"))) {
        QVERIFY2(english.at(0).isUpper(), qPrintable(english));
        QVERIFY2(!english.endsWith(QLatin1Char('.')), qPrintable(english));
        QVERIFY2(!english.contains(QStringLiteral("*|*")), qPrintable(english));
    }
}

// Starts a QCoreApplication only, so these tests run without a display; they work on strings and
// one text file and need no fonts or windows.
QTEST_GUILESS_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
