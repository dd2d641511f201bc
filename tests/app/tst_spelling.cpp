// Every shipped language file as its reader meets it: each word known to
// hunspell with Debian's dictionary for the language or listed beside the
// sources (languages/<File>.words.txt), each gift named the same wherever it is
// named, statements of one sentence without a full stop, and one set of
// quotation marks and punctuation across the file.

#include "tests/support/LanguageFolder.h"
#include "localisation/MemIniFileUnicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Languages = lumra::testing::languageFolder() + u'/';
const QString HunspellFolder = QStringLiteral("/usr/share/hunspell/");

// What a language keeps to, by the [Language] ID of its file. A language that
// Debian has no hunspell dictionary for gets a row without one.
struct Convention {
    int id;
    const char* dictionary; // nullptr: none in Debian
    const char* package;
    const char16_t* quotes;      // the outer pair, then the pair used inside it
    const char16_t* notUsed;     // Latin marks the script writes in its own form
    const char16_t* spaceAfter;  // marks followed by a no-break space
    const char16_t* spaceBefore; // marks preceded by one
};

const Convention Conventions[] = {
    {1, "ar", "hunspell-ar", u"«»", u",;?", u"", u""},
    {7, "de_DE", "hunspell-de-de", u"„“‚‘", u"", u"", u""},
    // The English texts are written in British spelling.
    {9, "en_GB", "hunspell-en-gb", u"‘’“”", u"", u"", u""},
    {10, "es_ES", "hunspell-es", u"«»“”", u"", u"", u""},
    {12, "fr_FR", "hunspell-fr", u"«»“”", u"", u"«", u"»;:!?"},
    {19, "nl_NL", "hunspell-nl", u"‘’“”", u"", u"", u""},
    {22, "pt_BR", "hunspell-pt-br", u"“”‘’", u"", u"", u""},
    {25, "ru_RU", "hunspell-ru", u"«»„“", u"", u"", u""},
    // Indonesian cites a term in double marks and keeps single ones for glosses.
    {33, "id_ID", "hunspell-id", u"“”‘’", u"", u"", u""},
    {65, "sw_TZ", "hunspell-sw", u"‘’“”", u"", u"", u""},
    // Chinese writes its punctuation full width.
    {4, nullptr, "", u"“”‘’", u",;?!:()", u"", u""},
    {16, "it_IT", "hunspell-it", u"«»“”", u"", u"", u""},
    {18, "ko_KR", "hunspell-ko", u"“”‘’", u"", u"", u""},
    {21, "pl_PL", "hunspell-pl", u"„”«»", u"", u"", u""},
    {24, "ro_RO", "hunspell-ro", u"„”«»", u"", u"", u""},
    {34, "uk_UA", "hunspell-uk", u"«»„“", u"", u"", u""},
    {42, "vi_VN", "hunspell-vi", u"“”‘’", u"", u"", u""},
    {57, "hi_IN", "hunspell-hi", u"“”‘’", u"", u"", u""},
    {94, nullptr, "", u"«»‹›", u"", u"", u""},
    {100, "tl", "myspell-tl", u"“”‘’", u"", u"", u""},
};

const Convention* conventionOf(int id)
{
    for (const Convention& c : Conventions) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

struct LanguageFile {
    QString language;
    int id = 0;
    QMap<QString, QString> texts; // "section/key" of every window and Misc text
    QString misc(const QString& key) const { return texts.value("Misc/" + key); }
};

LanguageFile read(const QString& path)
{
    LanguageFile file;
    TTntMemIniFile store(path, TTntFileEncodings::UnicodeUtf8OrAnsi);
    file.language = store.GetString("Language", "Language", QString());
    file.id = store.GetInteger("Language", "ID", 0);
    TTntStringList sections;
    store.GetSectionNames(sections);
    for (const QString& section : sections.Lines()) {
        if (section == QLatin1String("Language") || section == QLatin1String("Font"))
            continue;
        TTntStringList keys;
        store.GetSectionKeys(section, keys);
        for (const QString& key : keys.Lines())
            file.texts.insert(section + '/' + key, store.GetString(section, key, QString()));
    }
    return file;
}

QString keyOf(const QString& sectionKey)
{
    return sectionKey.section('/', 1);
}

// The words a reader reads: line breaks, accelerator marks, links and numbers
// left out. A word keeps its inner apostrophes and hyphens, a trailing hyphen
// that stands for a shared ending ("Hilfs- und") and the "++" of "C++".
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression link(QStringLiteral("\\S*(www\\.|://)\\S*"));
    static const QRegularExpression word(QStringLiteral(
        "[\\p{L}\\p{M}\\p{N}]+(?:['’-][\\p{L}\\p{M}\\p{N}]+)*(?:\\+\\+|-(?=\\s|$))?"));
    static const QRegularExpression digit(QStringLiteral("\\p{N}"));
    QString plain = text;
    plain.replace(QStringLiteral("*|*"), QStringLiteral(" ")).remove('&').replace(link, " ");
    QStringList words;
    for (auto it = word.globalMatch(plain); it.hasNext();) {
        const QString w = it.next().captured();
        if (!w.contains(digit))
            words << w;
    }
    return words;
}

// The hyphenated word's parts, each of which hunspell can know on its own.
QStringList partsOf(const QString& word)
{
    QString inner = word;
    if (inner.endsWith('-'))
        inner.chop(1);
    return inner.contains('-') ? inner.split('-') : QStringList();
}

// hunspell splits a word at any mark it does not take for a letter, such as
// the vowel signs of Devanagari where the dictionary does not list them as
// word characters. The marks of the words are then added to a copy of the
// dictionary's affix file, in the folder given; the dictionary to use is returned.
QString withMarksAsLetters(const QString& dictionary, const QStringList& words, const QString& folder)
{
    QString marks;
    for (const QString& word : words) {
        for (const char32_t c : word.toUcs4()) {
            const QString mark = QString::fromUcs4(&c, 1);
            const QChar::Category category = QChar::category(c);
            if ((category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining) &&
                !marks.contains(mark))
                marks += mark;
        }
    }
    QFile original(HunspellFolder + dictionary + ".aff");
    if (marks.isEmpty() || !original.open(QIODevice::ReadOnly))
        return dictionary;
    QStringList lines = QString::fromUtf8(original.readAll()).split('\n');
    static const QRegularExpression utf8(QStringLiteral("^SET\\s+UTF-8"));
    if (lines.indexOf(utf8) < 0)
        return dictionary; // marks can be added only to a UTF-8 affix file
    static const QRegularExpression wordChars(QStringLiteral("^WORDCHARS\\s"));
    const qsizetype at = lines.indexOf(wordChars);
    if (at >= 0)
        lines[at] = lines[at].trimmed() + marks;
    else
        lines.insert(lines.indexOf(utf8) + 1, QStringLiteral("WORDCHARS ") + marks);
    const QString copy = folder + '/' + dictionary;
    QFile aff(copy + ".aff");
    if (!aff.open(QIODevice::WriteOnly) || aff.write(lines.join('\n').toUtf8()) < 0 ||
        !QFile::link(HunspellFolder + dictionary + ".dic", copy + ".dic"))
        return dictionary;
    return copy;
}

// Of the words, those hunspell does not know with the dictionary ("-L" gives
// back each line of input with an unknown word, and no suggestions, which
// take long); false when hunspell does not answer.
bool unknownTo(const QString& dictionary, const QStringList& words, QSet<QString>* unknown)
{
    const QTemporaryDir folder;
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {"-L", "-i", "utf-8", "-d", withMarksAsLetters(dictionary, words, folder.path())});
    if (!hunspell.waitForStarted())
        return false;
    hunspell.write((words.join('\n') + '\n').toUtf8());
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(60000) || hunspell.exitCode() != 0)
        return false;
    for (const QByteArray& line : hunspell.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            unknown->insert(QString::fromUtf8(line));
    }
    return true;
}

// The accepted words beside the sources: one a line, "#" starts a comment.
QStringList acceptedWords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString w = QString::fromUtf8(line).trimmed();
        if (!w.isEmpty() && !w.startsWith('#'))
            words << w;
    }
    return words;
}

// Each word on a line of its own with the keys it stands in (a failure's own
// message is cut short by Qt Test).
void showWords(const QMap<QString, QStringList>& found)
{
    for (auto it = found.begin(); it != found.end(); ++it)
        qInfo().noquote() << it.key() << "(" + it.value().join(QStringLiteral(", ")) + ")";
}

bool isLetter(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && (text.at(i).isLetter() || text.at(i).isMark());
}

// Quotation marks of the text that break the language's pairs, each with where.
QStringList quoteFaults(const QString& text, const QString& pairs)
{
    static const QString quoteMarks = QStringLiteral("\"'«»„“”‘’‚‹›");
    QStringList faults;
    QString open; // the closing marks awaited, innermost last
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quoteMarks.contains(c))
            continue;
        const QString where =
            QStringLiteral("%1 at %2: …%3…").arg(c).arg(i).arg(text.mid(qMax(0, i - 12), 25));
        // An apostrophe: inside a word, or after one unless it closes the quotation.
        const bool apostrophe = (c == '\'' || c == u'’') && isLetter(text, i - 1) &&
                                (isLetter(text, i + 1) || !open.endsWith(c));
        if (apostrophe)
            continue;
        const qsizetype at = pairs.indexOf(c);
        if (at < 0) {
            faults << QStringLiteral("mark not used here, %1").arg(where);
        } else if (at % 2 == 0 && at / 2 == open.size()) {
            open += pairs.at(at + 1);
        } else if (at % 2 == 1 && open.endsWith(c)) {
            open.chop(1);
        } else {
            faults << QStringLiteral("out of its pair, %1").arg(where);
        }
    }
    if (!open.isEmpty())
        faults << QStringLiteral("%1 not closed").arg(open);
    return faults;
}

constexpr QChar NoBreakSpace(0x00A0);
constexpr QChar NarrowNoBreakSpace(0x202F);

struct Spelling {
    bool answered = false;
    QMap<QString, QStringList> unknown; // word, keys of the texts it stands in
    QStringList needless;               // listed, but not used or known anyway
};

// A word hunspell does not know passes when the list accepts it, or when it is
// hyphenated and each part passes.
Spelling checkSpelling(const LanguageFile& file, const QString& dictionary,
                       const QStringList& accepted)
{
    QMap<QString, QStringList> keysOfWord;
    for (auto it = file.texts.begin(); it != file.texts.end(); ++it) {
        for (const QString& w : wordsOf(it.value()))
            keysOfWord[w] << keyOf(it.key());
    }
    QStringList asked = keysOfWord.keys();
    for (const QString& w : keysOfWord.keys())
        asked << partsOf(w);
    asked.removeDuplicates();
    Spelling result;
    QSet<QString> unknown;
    result.answered = unknownTo(dictionary, asked, &unknown);
    if (!result.answered)
        return result;
    const auto known = [&](const QString& w) {
        return !unknown.contains(w) || accepted.contains(w);
    };
    for (auto it = keysOfWord.begin(); it != keysOfWord.end(); ++it) {
        const QStringList parts = partsOf(it.key());
        if (!known(it.key()) &&
            (parts.isEmpty() || !std::all_of(parts.begin(), parts.end(), known))) {
            QStringList keys = it.value();
            keys.removeDuplicates();
            result.unknown.insert(it.key(), keys);
        }
    }
    for (const QString& w : accepted) {
        if (!asked.contains(w) || !unknown.contains(w))
            result.needless << w;
    }
    return result;
}

// Each gift named the same in its list entry, in the help's list of gifts and
// at the opening of its description (in a case of its own where the language
// declines nouns).
QStringList giftNameFaults(const LanguageFile& file)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?؟。।።](\\s|\\*\\|\\*|$)"));
    const QString help = file.misc("SHelpHint");
    QStringList faults;
    for (int g = 1; g <= 20; ++g) {
        const QString key = QString::asprintf("SGift%02d", g);
        const QString name = file.misc(key);
        if (!help.contains(name, Qt::CaseInsensitive))
            faults << QStringLiteral("%1 \"%2\" is not in the list of SHelpHint").arg(key, name);
        const QString description = QString::asprintf("SGiftHint%02d", g);
        const QString opening = file.misc(description).section(sentenceEnd, 0, 0);
        for (QString word : name.split(' ', Qt::SkipEmptyParts)) {
            if (word.size() > 5)
                word.chop(2);
            if (!opening.contains(word, Qt::CaseInsensitive)) {
                faults << QStringLiteral("%1 does not open with \"%2\" (%3): %4")
                              .arg(description, name, key, opening);
            }
        }
    }
    return faults;
}

// Statements of one sentence without a full stop; the count of statements seen
// comes first, so that a file without them does not pass unseen.
QStringList statementFaults(const LanguageFile& file, int* statements)
{
    static const QRegularExpression statementKey(QStringLiteral("^Misc/SQ\\d+_\\d\\d$"));
    // Full-width marks end a sentence without a space after them.
    static const QRegularExpression inner(QStringLiteral("([.!?؟।።]\\s+|[。！？])\\S"));
    QStringList faults;
    *statements = 0;
    for (auto it = file.texts.begin(); it != file.texts.end(); ++it) {
        if (!statementKey.match(it.key()).hasMatch())
            continue;
        ++*statements;
        const QString text = it.value().trimmed();
        if (text.endsWith('.') || text.endsWith(u'。') || text.endsWith(u'۔') ||
            text.endsWith(u'।') || text.endsWith(u'።'))
            faults << QStringLiteral("%1 ends with a full stop: %2").arg(keyOf(it.key()), text);
        if (text.contains(inner))
            faults << QStringLiteral("%1 holds two sentences: %2").arg(keyOf(it.key()), text);
    }
    return faults;
}

// The language's quotation marks in their pairs, its own marks instead of
// Latin ones, its no-break spaces, and one form of apostrophe in the file.
QStringList punctuationFaults(const LanguageFile& file, const Convention& convention)
{
    const QString pairs = QString::fromUtf16(convention.quotes);
    const QString notUsed = QString::fromUtf16(convention.notUsed);
    const QString spaceAfter = QString::fromUtf16(convention.spaceAfter);
    const QString spaceBefore = QString::fromUtf16(convention.spaceBefore);
    const auto noBreak = [](const QString& text, qsizetype i) {
        return i >= 0 && i < text.size() &&
               (text.at(i) == NoBreakSpace || text.at(i) == NarrowNoBreakSpace);
    };
    QStringList faults;
    QSet<QChar> spacesUsed;
    QMap<QChar, QStringList> apostrophes;
    for (auto it = file.texts.begin(); it != file.texts.end(); ++it) {
        const QString key = keyOf(it.key());
        const QString& text = it.value();
        for (const QString& fault : quoteFaults(text, pairs))
            faults << key + ": quotation " + fault;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const QString where = text.mid(qMax(0, i - 15), 30);
            if (notUsed.contains(c))
                faults << QStringLiteral("%1: Latin %2 in …%3…").arg(key, c).arg(where);
            if (spaceAfter.contains(c)) {
                if (noBreak(text, i + 1))
                    spacesUsed.insert(text.at(i + 1));
                else
                    faults << QStringLiteral("%1: no no-break space after %2 in …%3…")
                                  .arg(key, c)
                                  .arg(where);
            }
            if (spaceBefore.contains(c)) {
                if (noBreak(text, i - 1))
                    spacesUsed.insert(text.at(i - 1));
                else
                    faults << QStringLiteral("%1: no no-break space before %2 in …%3…")
                                  .arg(key, c)
                                  .arg(where);
            }
            if ((c == '\'' || c == u'’') && isLetter(text, i - 1) && isLetter(text, i + 1))
                apostrophes[c] << key;
        }
    }
    if (spacesUsed.size() > 1)
        faults << QStringLiteral("both the no-break space and the narrow one are used");
    if (apostrophes.size() > 1) {
        faults << QStringLiteral("apostrophes both ' (%1) and ’ (%2)")
                      .arg(apostrophes.value('\'').join(", "), apostrophes.value(u'’').join(", "));
    }
    return faults;
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spelling_data();
    void spelling();
    void giftNamesAgree_data() { spelling_data(); }
    void giftNamesAgree();
    void statementsAreOneSentence_data() { spelling_data(); }
    void statementsAreOneSentence();
    void punctuationOfTheLanguage_data() { spelling_data(); }
    void punctuationOfTheLanguage();
    void checksFindPlantedFaults_data();
    void checksFindPlantedFaults();
    void spellingFindsPlantedWords();
    void wordsAsRead_data();
    void wordsAsRead();

private:
    // The file of the row, and its language's conventions; skips the row
    // when the language has none.
    LanguageFile m_file;
    const Convention* m_convention = nullptr;
    bool useRow();
};

void TestSpelling::spelling_data()
{
    lumra::testing::addLanguageFileRows();
    QVERIFY(lumra::testing::languageFiles().contains("Nederlands.lng"));
}

bool TestSpelling::useRow()
{
    QFETCH(QString, file);
    m_file = read(Languages + file);
    m_convention = conventionOf(m_file.id);
    if (m_file.texts.isEmpty())
        QTest::qFail(qPrintable(file + " holds no texts"), __FILE__, __LINE__);
    return !m_file.texts.isEmpty();
}

void TestSpelling::spelling()
{
    QFETCH(QString, file);
    if (!useRow())
        return;
    if (!m_convention || !m_convention->dictionary) {
        QSKIP(qPrintable(
            QStringLiteral("%1 (%2, ID %3): no hunspell dictionary from Debian for this language")
                .arg(file, m_file.language)
                .arg(m_file.id)));
    }
    const QString dictionary = QString::fromLatin1(m_convention->dictionary);
    QVERIFY2(!QStandardPaths::findExecutable("hunspell").isEmpty(),
             "hunspell is missing: apt-get install hunspell (scripts/setup.sh)");
    QVERIFY2(
        QFile::exists(HunspellFolder + dictionary + ".dic"),
        qPrintable(QStringLiteral("dictionary %1 is missing: apt-get install %2 (scripts/setup.sh)")
                       .arg(dictionary, m_convention->package)));

    const QString listName = QFileInfo(file).completeBaseName() + ".words.txt";
    const Spelling result = checkSpelling(m_file, dictionary, acceptedWords(Languages + listName));
    QVERIFY2(result.answered, "hunspell gave no answer");
    showWords(result.unknown);
    QVERIFY2(result.unknown.isEmpty(),
             qPrintable(QStringLiteral("%1: the %2 words above are neither in %3 nor in %4")
                            .arg(file)
                            .arg(result.unknown.size())
                            .arg(dictionary, listName)));
    QVERIFY2(result.needless.isEmpty(),
             qPrintable(QStringLiteral("%1 lists words the texts do not use or %2 knows: %3")
                            .arg(listName, dictionary, result.needless.join(", "))));
}

void TestSpelling::spellingFindsPlantedWords()
{
    LanguageFile planted = read(Languages + "English.lng");
    planted.texts["Misc/SMainInfo"] += " We recieve it in a Lumra-Tset.";
    planted.texts["frmMain/frmMain.btnStart.Caption"] = "&Strat";
    const Spelling result = checkSpelling(planted, "en_GB", {"Lumra", "Zzyzx"});
    QVERIFY(result.answered);
    QCOMPARE(result.unknown.keys(), QStringList({"Lumra-Tset", "Strat", "recieve"}));
    QCOMPARE(result.unknown.value("recieve"), QStringList{"SMainInfo"});
    QCOMPARE(result.unknown.value("Strat"), QStringList{"frmMain.btnStart.Caption"});
    QCOMPARE(result.needless, QStringList{"Zzyzx"});
}

void TestSpelling::giftNamesAgree()
{
    if (!useRow())
        return;
    const QStringList faults = giftNameFaults(m_file);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSpelling::statementsAreOneSentence()
{
    if (!useRow())
        return;
    int statements = 0;
    const QStringList faults = statementFaults(m_file, &statements);
    QCOMPARE(statements, 100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSpelling::punctuationOfTheLanguage()
{
    QFETCH(QString, file);
    if (!useRow())
        return;
    if (!m_convention) {
        QSKIP(qPrintable(QStringLiteral("%1 (%2, ID %3): no row for the language's conventions")
                             .arg(file, m_file.language)
                             .arg(m_file.id)));
    }
    const QStringList faults = punctuationFaults(m_file, *m_convention);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// A shipped file with one text changed as a translator might slip: "to" put
// at the end of the text ("$"), in its place ("="), or instead of the first
// "from" (or, "@key", of the text of that key); the checks name the key.
void TestSpelling::checksFindPlantedFaults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("list entry spelt apart") << "English.lng"
                                            << "SGift04"
                                            << "="
                                            << "Organisatoin";
    QTest::newRow("help spelt apart") << "Deutsch.lng"
                                      << "SHelpHint"
                                      << "@SGift01"
                                      << "Profetie";
    QTest::newRow("description names another") << "English.lng"
                                               << "SGiftHint13"
                                               << "@SGift13"
                                               << "Trust";
    QTest::newRow("statement with full stop") << "Espanol.lng"
                                              << "SQ1_01"
                                              << "$"
                                              << ".";
    QTest::newRow("two statements") << "Nederlands.lng"
                                    << "SQ2_03"
                                    << "$"
                                    << ". Echt waar";
    QTest::newRow("straight quotes") << "Deutsch.lng"
                                     << "SMainInfo"
                                     << "$"
                                     << " \"Start\"";
    QTest::newRow("inner pair outside") << "Russkij.lng"
                                        << "SMainInfo"
                                        << "$"
                                        << " „Старт“";
    QTest::newRow("French without space") << "Francais.lng"
                                          << "SMainInfo"
                                          << "$"
                                          << " «Démarrer»";
    QTest::newRow("Latin comma in Arabic") << "Arabiyya.lng"
                                           << "SMainInfo"
                                           << "$"
                                           << " نعم, لا";
    QTest::newRow("Latin question mark in Arabic") << "Arabiyya.lng"
                                                   << "SMainInfo"
                                                   << "$"
                                                   << " لماذا?";
    QTest::newRow("two apostrophes") << "English.lng"
                                     << "SMainInfo"
                                     << "$"
                                     << " God's and God’s";
}

void TestSpelling::checksFindPlantedFaults()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, from);
    QFETCH(QString, to);
    LanguageFile planted = read(Languages + file);
    const Convention* convention = conventionOf(planted.id);
    QVERIFY(convention);
    const auto allFaults = [&] {
        int statements = 0;
        return giftNameFaults(planted) + statementFaults(planted, &statements) +
               punctuationFaults(planted, *convention);
    };
    QVERIFY2(allFaults().isEmpty(), qPrintable(allFaults().join('\n')));

    QString& text = planted.texts["Misc/" + key];
    if (from == "$") {
        text += to;
    } else if (from == "=") {
        text = to;
    } else {
        const QString old = from.startsWith('@') ? planted.misc(from.mid(1)) : from;
        const qsizetype at = text.indexOf(old, 0, Qt::CaseInsensitive);
        QVERIFY2(at >= 0, qPrintable(key + " no longer holds " + old));
        text.replace(at, old.size(), to);
    }
    const QStringList faults = allFaults();
    QVERIFY2(!faults.isEmpty(), qPrintable(text));
    const QString giftKey = QStringLiteral("SGift") + key.right(2);
    for (const QString& fault : faults)
        QVERIFY2(fault.contains(key) || fault.contains(giftKey), qPrintable(fault));
}

void TestSpelling::wordsAsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("markers") << "&Info*|**|*Start" << QStringList{"Info", "Start"};
    QTest::newRow("link and numbers") << "www.example.org/lumra (1 Corinthians 12:8) 20 questions"
                                      << QStringList{"Corinthians", "questions"};
    QTest::newRow("apostrophes and hyphens")
        << "God's l’Église Firman-Nya self-reliant"
        << QStringList{"God's", "l’Église", "Firman-Nya", "self-reliant"};
    QTest::newRow("shared ending")
        << "Hilfs- und Sozialprojekte" << QStringList{"Hilfs-", "und", "Sozialprojekte"};
    QTest::newRow("quotes and dashes")
        << "„Wort“ — «слово», ‘word’" << QStringList{"Wort", "слово", "word"};
    QTest::newRow("C++") << "using C++ and Qt." << QStringList{"using", "C++", "and", "Qt"};
    QTest::newRow("Arabic") << "في ١ كورنثوس ١٢: ٧، للخير" << QStringList{"في", "كورنثوس", "للخير"};
}

void TestSpelling::wordsAsRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordsOf(text), words);
}

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
