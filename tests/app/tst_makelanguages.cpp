// The language file generator, run as a translator runs it on a folder of
// sources: a complete translation becomes a language file, and any fault in
// any source stops the run before a single file is written.

#include "tests/support/TestFiles.h"

#include "localisation/MemIniFileUnicode.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using lumra::testing::readAll;
using lumra::testing::writeFile;

namespace {

// Serves twice: the English sources in it are the input of each test, and the .lng files in it are
// the expected output.
const QString Languages = QStringLiteral(LUMRA_SOURCE_DIR "/languages/");

// How a test spoils the German copy of the English sources.
enum class Change {
    None,
    // Still valid input: besides None, this is the one change that completeTranslation runs.
    WithByteOrderMark,
    DropMiscKey,
    ExtraWindowKey,
    RepeatKey,
    DropHeaderKey,
    DropMakerKey,
    LoseTrailingSpace,
    NotUtf8,
    // Leaves both texts intact; the windows file is just not written.
    NoWindowsFile,
    HeaderNotANumber,
};

// Replaces the first match only. Without a match the text comes back unchanged and nothing is
// reported, so the patterns below must agree with the English sources to the byte.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = text.indexOf(from);
    return at < 0 ? text : text.replace(at, from.size(), to);
}

struct Run {
    // -1 is neither the 0 nor the 1 the tests expect, so a generator that does not finish fails
    // both of them.
    int exitCode = -1;
    QString errors;
};

Run generate(const QString& folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the generator run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMRA_MAKELANGUAGES), {folder});
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// Test data columns hold their values through Qt's metatype system, so Change is registered for
// addColumn and QFETCH. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Change)

class TestMakeLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void completeTranslation_data();
    void completeTranslation();
    void faultWritesNothing_data();
    void faultWritesNothing();
};

// A translation whose sources are the English ones under another header.
void addGerman(const QString& folder, Change change)
{
    QByteArray windows = readAll(Languages + "English.windows.txt");
    QByteArray source = readAll(Languages + "English.source.txt");
    // These edits supply the values completeTranslation reads back: Deutsch, 7, RtoL, Beenden and
    // Prophetie.
    windows = replaced(windows, "Language=English", "Language=Deutsch");
    windows = replaced(windows, "ID=9", "ID=7");
    windows = replaced(windows, "BiDi=LtoR", "BiDi=RtoL");
    windows = replaced(windows, "frmMain.btnClose.Caption=Quit", "frmMain.btnClose.Caption=Beenden");
    source = replaced(source, "SGift01=Prophecy", "SGift01=Prophetie");
    // Runs after the common edits, so the cases search for the German text: "ID=7", for instance,
    // is there only because "ID=9" was replaced above. Changing an edit means changing the case
    // that builds on it.
    switch (change) {
    case Change::None:
    case Change::NoWindowsFile:
        break;
    case Change::WithByteOrderMark:
        windows.prepend("\xEF\xBB\xBF");
        source.prepend("\xEF\xBB\xBF");
        break;
    case Change::DropMiscKey:
        // The semicolon turns the line into a comment, so the key is gone although its text is
        // still in the file.
        source = replaced(source, "SQ3_07=", "; SQ3_07=");
        break;
    case Change::ExtraWindowKey:
        windows = replaced(windows, "[frmTest]\n", "[frmTest]\nfrmTest.btnNext.Caption=Weiter\n");
        break;
    case Change::RepeatKey:
        source.append("SGift02=Hirtendienst\n");
        break;
    case Change::DropHeaderKey:
        // The line break is removed too, so the key is missing altogether and not just empty.
        windows = replaced(windows, "BiDi=RtoL\n", "");
        break;
    case Change::DropMakerKey:
        windows = replaced(windows, "frmAbout.outLblProgrammerEmail.Caption=", "; ");
        break;
    case Change::LoseTrailingSpace:
        // The \n in the pattern ties the match to the end of the line, so the lost space is the
        // only difference.
        source = replaced(source, "without embarrassment. \n", "without embarrassment.\n");
        break;
    case Change::NotUtf8:
        // In UTF-8 the byte E9 opens a three-byte sequence, and the "t" after it cannot continue
        // one, so the file is invalid. The hex escape ends before "t", which is no hex digit.
        source = replaced(source, "SGift01=Prophetie", "SGift01=Proph\xE9tie");
        break;
    case Change::HeaderNotANumber:
        windows = replaced(windows, "ID=7", "ID=seven");
        break;
    }
    if (change != Change::NoWindowsFile)
        QVERIFY(writeFile(folder + "/Deutsch.windows.txt", windows));
    QVERIFY(writeFile(folder + "/Deutsch.source.txt", source));
}

// The English sources and the German copy made of them.
void prepare(const QString& folder, Change change)
{
    // The English pair stays unspoiled, so a reported fault comes from the German one. QFile::copy
    // does not overwrite, hence the fresh folder for each run.
    for (const QString file : {"English.windows.txt", "English.source.txt"})
        QVERIFY(QFile::copy(Languages + file, folder + '/' + file));
    addGerman(folder, change);
}

void TestMakeLanguages::completeTranslation_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("plain UTF-8") << Change::None;
    QTest::newRow("UTF-8 with a byte-order mark") << Change::WithByteOrderMark;
}

void TestMakeLanguages::completeTranslation()
{
    QFETCH(Change, change);
    QTemporaryDir folder;
    prepare(folder.path(), change);

    const Run run = generate(folder.path());
    QCOMPARE(run.exitCode, 0);
    // Two source pairs give three files: Nederlands.lng is written although the folder holds no
    // Dutch sources. Sorting by name makes the order of the list fixed.
    QCOMPARE(QDir(folder.path()).entryList({"*.lng"}, QDir::Files, QDir::Name),
             QStringList({"Deutsch.lng", "English.lng", "Nederlands.lng"}));
    // The files made here are the ones that ship: those are up to date.
    QCOMPARE(readAll(folder.filePath("English.lng")), readAll(Languages + "English.lng"));
    QCOMPARE(readAll(folder.filePath("Nederlands.lng")), readAll(Languages + "Nederlands.lng"));

    // Read back through the reader class itself. The defaults "" and -1 differ from each expected
    // value, so a missing key cannot pass.
    TTntMemIniFile german(folder.filePath("Deutsch.lng"));
    QCOMPARE(german.GetString("Language", "Language", ""), QStringLiteral("Deutsch"));
    QCOMPARE(german.GetInteger("Language", "ID", -1), 7);
    QCOMPARE(german.GetString("Font", "BiDi", ""), QStringLiteral("RtoL"));
    QCOMPARE(german.GetString("frmMain", "frmMain.btnClose.Caption", ""),
             QStringLiteral("Beenden"));
    QCOMPARE(german.GetString("frmAbout", "frmAbout.outLblProgrammerName.Caption", ""),
             QStringLiteral("the Lumra contributors"));
    QCOMPARE(german.GetString("Misc", "SGift01", ""), QStringLiteral("Prophetie"));
    // A description that ends in a space runs on into its field part; the
    // file cannot keep the space, so a paragraph break stands for it.
    QVERIFY(german.GetString("Misc", "SGiftHint11", "").endsWith("embarrassment.*|**|*"));
    // This text ends in three break marks, where the one above ends in two.
    QVERIFY(german.GetString("Misc", "SHelpHint", "").endsWith("culture.*|**|**|*"));
}

void TestMakeLanguages::faultWritesNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");

    // The messages are fragments, matched with regard to case: two of them name section and key in
    // capitals, the others in mixed case.
    QTest::newRow("a text missing") << Change::DropMiscKey << "Misc/SQ3_07: no translation";
    QTest::newRow("a key the program does not have")
        << Change::ExtraWindowKey << "not a key of the template: FRMTEST/FRMTEST.BTNNEXT.CAPTION";
    QTest::newRow("a key given twice") << Change::RepeatKey << "repeats MISC/SGIFT02";
    QTest::newRow("a header key missing") << Change::DropHeaderKey << "no value for Font/BiDi";
    QTest::newRow("a header number not a number")
        << Change::HeaderNotANumber << "not a whole number: Language/ID";
    QTest::newRow("a maker line missing")
        << Change::DropMakerKey << "frmAbout/frmAbout.outLblProgrammerEmail.Caption: no translation";
    QTest::newRow("a trailing space lost")
        << Change::LoseTrailingSpace << "SGiftHint11: ends differently";
    QTest::newRow("not UTF-8") << Change::NotUtf8 << "Deutsch.source.txt: not UTF-8";
    QTest::newRow("the windows file missing")
        << Change::NoWindowsFile << "Deutsch.windows.txt is missing";
}

void TestMakeLanguages::faultWritesNothing()
{
    QFETCH(Change, change);
    QFETCH(QString, message);

    QTemporaryDir folder;
    prepare(folder.path(), change);

    const Run run = generate(folder.path());
    // 1 means the generator ended by itself and refused the input; a timeout would show as -1.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // Not even English.lng may appear, though its own sources are in order: all sources are
    // checked before the first file is written.
    QCOMPARE(QDir(folder.path()).entryList({"*.lng"}, QDir::Files), QStringList());
}

// The generator runs as a separate process, so the test itself needs no GUI application object.
QTEST_GUILESS_MAIN(TestMakeLanguages)
#include "tst_makelanguages.moc"
