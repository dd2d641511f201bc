// The language files shipped beside the program: their form, that they hold
// exactly the keys of the program's own template (plus the info window's two
// lines naming the makers), that Dutch gives back the built-in texts and every
// other file its sources, and a round trip in use.

#include "tests/support/AppFixture.h"
#include "tests/support/LanguageFolder.h"
#include "tests/support/TestFiles.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "localisation/FormTranslation.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Widgets.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QMap>
#include <QRadioButton>

using lumra::testing::AppRun;

using lumra::testing::readAll;

namespace {

using Lines = QList<QPair<QString, QString>>;
// Checks the shipped language files twice: as raw text, and at work in the running program. The
// first step lets the program write its own template, which is parsed into sections, given the two
// maker lines and kept for the later tests, so it has to succeed before they mean anything.
// Sections and lines are held in lists, so their order counts in the comparisons. Translations are
// also held against the text lists they come from, and the last test switches the open windows
// from English to Dutch and compares them with a run that has no language files copied in.
struct Section {
    QString name;
    Lines lines;
};

const QString Languages = lumra::testing::languageFolder() + QLatin1Char('/');

// The first two bytes are the byte order mark, dropped here without a look at them; the rest is
// taken in pairs, so 10 bytes give 4 characters. The pairs are read in the machine's own byte
// order, which has to be little-endian.
QString decodeUtf16le(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

// Sections and key lines as written, untrimmed.
QList<Section> sectionsOf(const QString& text)
{
    QList<Section> sections;
    // Splitting at CR LF alone leaves a stray CR or LF inside a value, where a comparison notices
    // it. Lines before the first section are dropped, and only the first equals sign divides:
    // "a=b=c" gives the key "a" and the value "b=c".
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith('[') && line.endsWith(']'))
            sections.append({line.mid(1, line.size() - 2), {}});
        else if (!sections.isEmpty())
            sections.last().lines.append({line.section('=', 0, 0), line.section('=', 1)});
    }
    return sections;
}

QStringList namesOf(const QList<Section>& sections)
{
    QStringList names;
    for (const Section& s : sections)
        names << s.name;
    return names;
}

// Leaves the values out, so files in different languages can be compared by their keys and the
// order of these.
QStringList keysOf(const Lines& lines)
{
    QStringList keys;
    for (const auto& [key, value] : lines)
        keys << key;
    return keys;
}

// A language file cannot keep a value's trailing space; the shipped files
// end such a text with a paragraph break instead.
QString asInFile(const QString& text)
{
    if (text.isEmpty() || !text.back().isSpace())
        return text;
    QString trimmed = text;
    // All white space at the end goes, not just one space: "Score:  " becomes "Score:*|**|*",
    // where each "*|*" stands for a line break.
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    return trimmed + QStringLiteral("*|**|*");
}

// A translation's sources: "[section]" and key=value lines in UTF-8, Misc first.
QMap<QString, QString> sourcesOf(const QString& base)
{
    QMap<QString, QString> values;
    // The second file is read over the first, so its value wins when both hold the same key. Each
    // file starts in Misc again.
    for (const QString& file : {base + ".windows.txt", base + ".source.txt"}) {
        QString section = QStringLiteral("Misc");
        for (QString line : QString::fromUtf8(readAll(Languages + file)).split('\n')) {
            line.remove('\r');
            // The trimming serves this test alone; a value keeps its spaces, which asInFile()
            // needs to see.
            if (line.trimmed().isEmpty() || line.startsWith(';'))
                continue;
            if (line.startsWith('[')) {
                section = line.mid(1, line.size() - 2);
                continue;
            }
            // After "[Font]" the line "BiDi=LtoR" is stored as "Font/BiDi" with the value "LtoR".
            values.insert(section + '/' + line.section('=', 0, 0), line.section('=', 1));
        }
    }
    return values;
}

QStringList filesIn(const QString& pattern)
{
    return QDir(Languages).entryList({pattern}, QDir::Files, QDir::Name);
}

// The order is that of the shipped files, three keys of Language and then eight of Font, because
// shippedFile() compares the header line by line.
const QStringList HeaderKeys = {"Language/Language",        "Language/ID",
                                "Language/ApplicationTitle", "Font/FormsFontName",
                                "Font/FontCharSet",         "Font/FormsFontSizeSmall",
                                "Font/FormsFontSizeBig",    "Font/PrintFontName",
                                "Font/PrintFontSizeSmall",  "Font/PrintFontSizeBig",
                                "Font/BiDi"};

// Design texts the Dutch file puts right: a misspelled title, the usual word for quitting a
// program and the usual scale ends.
const QMap<QString, QString> DutchCorrected = {{"frmTestResults.Caption", "Testresultaat"},
                                               {"frmMain.btnClose.Caption", "Afsluiten"},
                                               {"frmTest.Label2.Caption", "Helemaal mee oneens"},
                                               {"frmTest.Label3.Caption", "Helemaal mee eens"}};

// The program's template lacks these two keys; initTestCase() puts them in.
const QString MakerName = QStringLiteral("frmAbout.outLblProgrammerName.Caption");
const QString MakerPlace = QStringLiteral("frmAbout.outLblProgrammerEmail.Caption");

// Every text a language can change, window by window.
QMap<QString, QString> windowTexts()
{
    // A caption is stored under the bare name, such as "frmMain.btnClose", a hint with ".Hint" and
    // the choices of a radio group with ".Items" behind it. A window's title stands under the
    // window's own name.
    QMap<QString, QString> t;
    for (lumra::Form* w : lumra::ApplicationWindows()) {
        t[w->objectName()] = w->windowTitle();
        for (QObject* c : w->components()) {
            // These two depend on how many languages there are; compared apart.
            if (c == frmMain->outLabel2 || c == frmMain->outGBLanguages)
                continue;
            const QString name = w->objectName() + '.' + c->objectName();
            if (HasNamedProperty(c, "Caption"))
                t[name] = GetPropertyText(c, "Caption");
            if (HasNamedProperty(c, "Hint"))
                t[name + ".Hint"] = GetPropertyText(c, "Hint");
            if (auto* group = qobject_cast<lumra::RadioGroup*>(c))
                t[name + ".Items"] = group->items().join('|');
        }
    }
    // Title, fonts and direction go into the same map, so one comparison covers them along with
    // the texts.
    t["application title"] = QCoreApplication::applicationName();
    t["fonts"] = QStringList{frmMain->FormsFontName,
                             QString::number(frmMain->FormsFontSizeSmall),
                             QString::number(frmMain->FormsFontSizeBig),
                             QString::number(frmMain->FontCharSet),
                             frmMain->PrintFontName,
                             QString::number(frmMain->PrintFontSizeSmall),
                             QString::number(frmMain->PrintFontSizeBig)}
                     .join(' ');
    t["direction"] = QString::number(QApplication::layoutDirection());
    return t;
}

} // namespace

class TestLanguageFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void shippedFile_data();
    void shippedFile();
    void dutchGivesTheBuiltInTexts();
    void translationGivesItsSources_data();
    void translationGivesItsSources();
    void englishAndBackToDutch();

private:
    // The program's template with the two maker lines where a shipped file has them.
    QList<Section> m_template;
};

void TestLanguageFiles::initTestCase()
{
    AppRun run(19, {"-FillCustomIni"});
    run.create();
    frmMain->show();
    const QByteArray bytes = readAll(run.path("Custom.ini"));
    // decodeUtf16le() drops two bytes unseen, so the mark is checked first.
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    m_template = sectionsOf(decodeUtf16le(bytes));
    QCOMPARE(namesOf(m_template), QStringList({"frmMain", "frmTest", "frmTestResults",
                                               "frmGiftDescription", "frmAbout", "Misc"}));
    // This number has to change whenever a text is added to or taken from the Misc section.
    QCOMPARE(m_template.last().lines.size(), 172);
    Lines& about = m_template[4].lines;
    // Guards the fixed positions below: the maker lines go to 3 and 4, directly behind this key at
    // 2. If the window's keys change their order, this check fails before the template is put
    // together wrongly.
    QCOMPARE(about.at(2).first, QStringLiteral("frmAbout.lblDesc1.Caption"));
    // The texts come from the open window, so they have to be read while this run is still alive.
    about.insert(3, {MakerName, frmAbout->outLblProgrammerName->text()});
    about.insert(4, {MakerPlace, frmAbout->outLblProgrammerEmail->text()});
}

void TestLanguageFiles::shippedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Lines>("header");

    const Lines dutch = {{"Language", "Nederlands"},    {"ID", "19"},
                         {"ApplicationTitle", "Lumra"}, {"FormsFontName", "Arial"},
                         {"FontCharSet", "0"},          {"FormsFontSizeSmall", "10"},
                         {"FormsFontSizeBig", "12"},    {"PrintFontName", "Arial"},
                         {"PrintFontSizeSmall", "15"},  {"PrintFontSizeBig", "17"},
                         {"BiDi", "LtoR"}};
    // Each language file in the folder gets a row, so a new one is tested without a change here.
    // The two checks keep a wrong or empty folder from passing unnoticed.
    const QStringList shipped = filesIn("*.lng");
    QVERIFY(shipped.contains("Nederlands.lng"));
    QVERIFY(shipped.contains("English.lng"));
    for (const QString& file : shipped) {
        const QString base = file.chopped(4);
        Lines header;
        // The Dutch header is compared with the fixed values above, that of another language with
        // its source lists.
        if (base == "Nederlands") {
            header = dutch;
        } else {
            const QMap<QString, QString> sources = sourcesOf(base);
            // A key absent from the sources gets a visible mark instead of an empty value, so the
            // header comparison fails and shows which one it was.
            for (const QString& key : HeaderKeys)
                header.append({key.section('/', 1), sources.value(key, "<missing>")});
        }
        QTest::newRow(qPrintable(file)) << file << header;
    }
}

void TestLanguageFiles::shippedFile()
{
    QFETCH(QString, file);
    QFETCH(Lines, header);

    const QByteArray bytes = readAll(Languages + file);
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    // An odd byte at the end would be lost in the division by two when decoding.
    QCOMPARE(bytes.size() % 2, 0);
    const QString text = decodeUtf16le(bytes);
    QVERIFY(text.endsWith("\r\n\r\n"));
    // Together the two counts rule out a lone LF or CR: "a\r\nb\n" has two LF but one pair and
    // fails.
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    QCOMPARE(text.count('\r'), text.count("\r\n"));

    const QList<Section> sections = sectionsOf(text);
    // Language and Font come first, so section i of the template stands at i + 2 in the file.
    QCOMPARE(namesOf(sections), QStringList({"Language", "Font"}) + namesOf(m_template));
    QCOMPARE(sections.at(0).lines + sections.at(1).lines, header);
    for (qsizetype i = 0; i < m_template.size(); ++i)
        QCOMPARE(keysOf(sections.at(i + 2).lines), keysOf(m_template.at(i).lines));

    // Read back with the store: every value as written.
    TTntMemIniFile store(Languages + file);
    for (const Section& section : sections) {
        for (const auto& [key, value] : section.lines) {
            QVERIFY2(!value.isEmpty(), qPrintable(key));
            QCOMPARE(store.GetString(section.name, key, "<missing>"), value);
        }
    }
    // What a screen reader says keeps every value of the built-in text (position,
    // length, statement, answer, rank, score), and the results name the Enter key.
    for (const auto& [key, builtIn] : lumra::MiscDefaults()) {
        const QString translated = store.GetString("Misc", key, QString());
        for (int v = 1; v <= 9; ++v) {
            const QString placeholder = QLatin1Char('%') + QString::number(v);
            // The test works both ways, so a translation may neither drop a placeholder nor bring
            // in a new one. If the built-in text has %1 and %2 and the translation only %1, it
            // fails at v = 2. Their order is free.
            QVERIFY2(builtIn.contains(placeholder) == translated.contains(placeholder),
                     qPrintable(key + ": " + translated));
        }
    }
    const QString clickOrEnter =
        store.GetString("frmTestResults", "frmTestResults.Label1.Caption", QString());
    // The Enter key by the name its language gives it on keyboards.
    const QStringList enterKey = {"Enter", QStringLiteral("Entrée"), "Intro", "Invio",
                                  QStringLiteral("回车")};
    QVERIFY2(std::any_of(enterKey.begin(), enterKey.end(),
                         [&](const QString& name) { return clickOrEnter.contains(name); }),
             qPrintable(clickOrEnter));

    int foundId = 0, fontSize = 0, charSet = 0;
    QString name, fontName;
    QVERIFY(
        TfrmMain::ReadLanguageInfo(Languages + file, foundId, name, fontSize, fontName, charSet));
    // Positions in the header: 0 is the language's name, 1 its ID and 3 the font of the windows.
    QCOMPARE(foundId, header.at(1).second.toInt());
    QCOMPARE(name, header.at(0).second);
    QCOMPARE(fontName, header.at(3).second);
}

void TestLanguageFiles::dutchGivesTheBuiltInTexts()
{
    const QList<Section> dutch = sectionsOf(decodeUtf16le(readAll(Languages + "Nederlands.lng")));
    QCOMPARE(dutch.size(), m_template.size() + 2);
    for (qsizetype i = 0; i < m_template.size(); ++i) {
        const Lines& built = m_template.at(i).lines;
        // The sizes are compared before the loop, because at() must not be called beyond the end
        // of the shorter list.
        QCOMPARE(dutch.at(i + 2).lines.size(), built.size());
        for (qsizetype k = 0; k < built.size(); ++k) {
            const auto& [key, value] = built.at(k);
            // A text listed in DutchCorrected has to have the corrected wording; any other has to
            // be the built-in one in the form a file can hold.
            const QString expected = DutchCorrected.value(key, asInFile(value));
            QCOMPARE(dutch.at(i + 2).lines.at(k).second, expected);
        }
    }
}

void TestLanguageFiles::translationGivesItsSources_data()
{
    QTest::addColumn<QString>("base");
    const QStringList windows = filesIn("*.windows.txt");
    QVERIFY(windows.contains("English.windows.txt"));
    for (const QString& file : windows)
        QTest::newRow(qPrintable(file.section('.', 0, 0))) << file.section('.', 0, 0);
}

void TestLanguageFiles::translationGivesItsSources()
{
    QFETCH(QString, base);
    QVERIFY(QFile::exists(Languages + base + ".lng"));
    const QMap<QString, QString> sources = sourcesOf(base);
    const QList<Section> sections = sectionsOf(decodeUtf16le(readAll(Languages + base + ".lng")));
    int compared = 0;
    for (const Section& section : sections) {
        for (const auto& [key, value] : section.lines) {
            const QString k = section.name + '/' + key;
            QVERIFY2(sources.contains(k), qPrintable(k));
            QCOMPARE(value, asInFile(sources.value(k)));
            ++compared;
        }
    }
    // Each key of the file was found in the sources; with equal numbers, and no key twice in the
    // file, the sources hold nothing that the file lacks.
    QCOMPARE(compared, sources.size());
}

void TestLanguageFiles::englishAndBackToDutch()
{
    // As the program names itself after its executable "lumra".
    const QString originalName = QCoreApplication::applicationName();
    // windowTexts() records this name, and the Dutch file sets the title "Lumra", so the run
    // without language files has to start from the same one.
    QCoreApplication::setApplicationName("Lumra");
    QMap<QString, QString> builtIn;
    {
        // The block ends this run before the next one begins, as both work with the same global
        // windows.
        AppRun run;
        run.create();
        frmMain->show();
        builtIn = windowTexts();
    }

    AppRun run(9);
    // The files have to be in place before create(), after which the program is expected to list
    // both.
    for (const QString& file : {QStringLiteral("English.lng"), QStringLiteral("Nederlands.lng")})
        QVERIFY(QFile::copy(Languages + file, run.path(file)));
    run.create();
    frmMain->show();
    QCOMPARE(frmMain->Languages.size(), 2);
    QVERIFY(frmMain->Languages.at(0).Button->isChecked());
    QCOMPARE(frmMain->Languages.at(0).Button->text(), QStringLiteral("English"));
    QCOMPARE(frmMain->btnClose->text(), QStringLiteral("Quit"));
    QCOMPARE(frmTest->Label2->text(), QStringLiteral("Strongly disagree"));
    QCOMPARE(frmTestResults->windowTitle(), QStringLiteral("Test Results"));
    // The makers' lines are "out" labels, which only a language file's keys change.
    QCOMPARE(frmAbout->outLblProgrammerName->text(), QStringLiteral("the Lumra contributors"));
    QCOMPARE(frmAbout->outLblProgrammerEmail->text(),
             QStringLiteral("in the Netherlands and Flanders"));
    QCOMPARE(LangText(lumra::SHelpText, "SHelp"), QStringLiteral("Lumra test"));
    QVERIFY(LangText(lumra::SMainInfoText, "SMainInfo").startsWith("Choose the number"));
    QVERIFY(frmMain->outLabel2->text().startsWith("Select the language"));

    // Switches the language while the windows are open, so texts set by the English file have to
    // be replaced, not merely left at their defaults.
    QTest::mouseClick(frmMain->Languages.at(1).Button, Qt::LeftButton);
    QVERIFY(frmMain->Languages.at(1).Button->isChecked());
    const QMap<QString, QString> dutch = windowTexts();
    QCOMPARE(dutch.value("frmTestResults"), QStringLiteral("Testresultaat"));
    QCOMPARE(dutch.value("frmMain.btnClose"), QStringLiteral("Afsluiten"));
    QCOMPARE(dutch.value("frmTest.btnStop"), QStringLiteral("Stoppen"));
    // Takes the corrected wordings over into the expected texts. The map's captions have no
    // ending, so "frmMain.btnClose.Caption" is cut to "frmMain.btnClose".
    for (auto it = DutchCorrected.cbegin(); it != DutchCorrected.cend(); ++it)
        builtIn[it.key().chopped(QStringLiteral(".Caption").size())] = it.value();
    QCOMPARE(dutch.value("frmAbout.outLblProgrammerName"), QStringLiteral("de Lumra-bijdragers"));
    // The keys come first: value() gives an empty string for a missing key, which could pass for
    // an empty text below.
    QCOMPARE(dutch.keys(), builtIn.keys());
    // The key stands in front on both sides so that a failure names the text concerned.
    for (auto it = builtIn.cbegin(); it != builtIn.cend(); ++it)
        QCOMPARE(it.key() + ": " + dutch.value(it.key()), it.key() + ": " + it.value());
    QCOMPARE(frmMain->outLabel2->text(), lumra::SSelectLanguageText + ' ' + lumra::SMainInfoText);
    QCOMPARE(frmMain->outGBLanguages->title(), lumra::STaalText);
    // Looked-up texts: the built-in ones, line breaks aside (CR LF from the file).
    const auto lines = [](QString text) {
        // CR LF has to be replaced before the single CR, or "a\r\nb" would end up with two line
        // breaks.
        return text.replace("*|*", "\n").replace("\r\n", "\n").replace('\r', '\n');
    };
    for (const auto& [key, text] : lumra::MiscDefaults()) {
        // The breaks are marked before asInFile() runs, since it would take a line break at the
        // end for white space and cut it off. "Text\n" becomes "Text*|*", which it leaves alone.
        const QString marked =
            QString(text).replace("\r\n", "*|*").replace('\r', "*|*").replace('\n', "*|*");
        QCOMPARE(lines(LangText(text, key)), lines(asInFile(marked)));
    }
    // Neither loading the files nor switching between them may have raised a message or an error.
    QVERIFY(run.services.messages.isEmpty());
    QVERIFY(run.services.errors.isEmpty());
    QCoreApplication::setApplicationName(originalName);
}

QTEST_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
