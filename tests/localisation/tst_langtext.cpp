/*
 * Checks how a built-in text is replaced by one from the installed language store, and how such a
 * store is read from disk. A store is built in memory or loaded by LoadLanguageFile(), handed over
 * with SetLangIni(), and then LangText() looks a key up in its "Misc" section and turns "*|*"
 * markers into line breaks. Loading does not install, so the order is load, install, look up. The
 * installed store is state shared by the whole program; it is taken out again after each test so
 * that the next one starts without a language.
 */
#include "localisation/IniLangUnicode.h"
#include "platform/Errors.h"
#include "tests/support/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The value goes under "Misc" because that is the section LangText() reads; lookup() shows that
// the same key in another section is not found.
std::unique_ptr<TTntMemIniFile> storeWith(const QString& key, const QString& value)
{
    auto ini = std::make_unique<TTntMemIniFile>(QString());
    ini->PutString("Misc", key, value);
    return ini;
}

// A file that cannot be opened, or holds fewer than two bytes, gives false.
bool startsWithUtf16Mark(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == QByteArray("\xFF\xFE", 2);
}

} // namespace

class TestLangText : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after each test function and each data row, even a failed one. Without it
    // noLanguage() and loadLanguageFile(), which expect no installed store, would depend on what
    // ran before.
    void cleanup() { SetLangIni(nullptr); }

    void noLanguage_data();
    void noLanguage();
    void markers_data();
    void markers();
    void lookup_data();
    void lookup();
    void manyMarkers();
    void loadLanguageFile();
    void switchingLanguages();
    void languageFileEncodings_data();
    void languageFileEncodings();
};

// clang-format off
void TestLangText::noLanguage_data()
{
    // Without a store the built-in text comes back unchanged, markers included: the replacement
    // applies to texts taken from a store.
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Kies het aantal vragen";
    QTest::newRow("marker kept") << "A*|*B";
    QTest::newRow("lone marker kept") << "*|*";
    QTest::newRow("own line breaks") << "A\r\nB";
    QTest::newRow("empty") << "";
}
// clang-format on

void TestLangText::noLanguage()
{
    QFETCH(QString, text);
    QVERIFY(!LangIni());
    QCOMPARE(LangText(text, "SMainInfo"), text);
}

// clang-format off
void TestLangText::markers_data()
{
    // In these rows each marker becomes one CR LF, except that a marker at the very start is
    // dropped when another follows. So "*|*A" gives a break and A, but "*|*A*|*B" gives just A,
    // break, B, and "*|**|*" gives one break instead of two.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no marker") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("between two texts") << "A*|*B" << "A\r\nB";
    QTest::newRow("two adjacent") << "A*|**|*B" << "A\r\n\r\nB";
    QTest::newRow("three pieces") << "A*|*B*|*C" << "A\r\nB\r\nC";
    QTest::newRow("marker alone") << "*|*" << "\r\n";
    QTest::newRow("two markers alone") << "*|**|*" << "\r\n";
    QTest::newRow("leading marker, one text") << "*|*A" << "\r\nA";
    QTest::newRow("leading marker, two texts") << "*|*A*|*B" << "A\r\nB";
    QTest::newRow("two leading markers, one text") << "*|**|*A" << "\r\nA";
    QTest::newRow("trailing marker") << "A*|*" << "A\r\n";
    QTest::newRow("two trailing markers") << "A*|**|*" << "A\r\n\r\n";
    QTest::newRow("incomplete marker") << "A*|B" << "A*|B";
    // Matching runs from the left and does not reuse characters: the marker takes "*|*" after A,
    // and the remaining "|*B" no longer holds a full one.
    QTest::newRow("overlapping marker") << "A*|*|*B" << "A\r\n|*B";
    QTest::newRow("spaces kept") << "A *|* B" << "A \r\n B";
}
// clang-format on

void TestLangText::markers()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    SetLangIni(storeWith("SHelpHint", value));
    // The row with an empty value expects an empty text, not "built-in": once a store is
    // installed, its answer wins.
    QCOMPARE(LangText("built-in", "SHelpHint"), text);
}

// clang-format off
void TestLangText::lookup_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("exact key") << "SMainInfo" << "Choose";
    QTest::newRow("any letter case") << "smainINFO" << "Choose";
    // With a store installed, a key it lacks yields an empty text and not the built-in one.
    QTest::newRow("missing key gives empty text") << "SGiftHint04" << "";
    QTest::newRow("empty value") << "SGift04" << "";
}
// clang-format on

void TestLangText::lookup()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    auto ini = storeWith("SMainInfo", "Choose");
    ini->PutString("Misc", "SGift04", "");
    ini->PutString("Other", "SGiftHint04", "wrong section");
    SetLangIni(std::move(ini));
    const QString result = LangText("built-in", key);
    QCOMPARE(result, text);
    // QCOMPARE() treats a null and an empty QString as equal, so this adds that a null result is
    // allowed just where an empty text is expected.
    QVERIFY(!result.isNull() || text.isEmpty());
}

void TestLangText::manyMarkers()
{
    // The value is 800,000 characters long and shrinks to 600,000. Moving the rest of the text for
    // each marker would make the run time grow with the square of n.
    const int n = 200000;
    SetLangIni(storeWith("SQ1_01", QString("x*|*").repeated(n)));
    QCOMPARE(LangText("", "SQ1_01"), QString("x\r\n").repeated(n));
}

void TestLangText::loadLanguageFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty path, a missing file and a directory all yield a null store without an exception; a
    // path that exists but cannot be read, at the end of this test, throws instead.
    QVERIFY(!::LoadLanguageFile(QString()));
    QVERIFY(!::LoadLanguageFile(dir.filePath("missing.lng")));
    QVERIFY(!::LoadLanguageFile(dir.path()));

    const QString path = dir.filePath("English.lng");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Language]\r\nLanguage=English\r\nID=9\r\n[Misc]\r\nSTaal=Language\r\n");
    file.close();
    auto ini = ::LoadLanguageFile(path);
    QVERIFY(ini);
    QCOMPARE(ini->FileName(), path);
    // The fallback -1 differs from the stored 9, so the check cannot pass on a key that was not
    // found.
    QCOMPARE(ini->GetInteger("Language", "ID", -1), 9);
    QVERIFY(!LangIni()); // loading alone applies nothing
    SetLangIni(std::move(ini));
    QCOMPARE(LangText("Taal / Language", "STaal"), QString("Language"));

    const QString pipe = dir.filePath("pipe.lng");
    // Declared after dir and therefore destroyed before it, so the path is released by the time
    // the folder is deleted.
    const lumra::testing::BlockedFile blocked(pipe);
    QVERIFY(blocked.made());
    QVERIFY_THROWS_EXCEPTION(lumra::Error, ::LoadLanguageFile(pipe));
}

void TestLangText::switchingLanguages()
{
    auto first = storeWith("STaal", "Sprache");
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; it serves to
    // show that LangIni() returns the very store handed over.
    TTntMemIniFile* firstPtr = first.get();
    SetLangIni(std::move(first));
    QCOMPARE(LangIni(), firstPtr);
    QCOMPARE(LangText("Taal", "STaal"), QString("Sprache"));

    auto second = storeWith("STaal", "Langue");
    TTntMemIniFile* secondPtr = second.get();
    SetLangIni(std::move(second));
    QCOMPARE(LangIni(), secondPtr);
    QCOMPARE(LangText("Taal", "STaal"), QString("Langue"));

    SetLangIni(nullptr); // the file disappeared: built-in texts again
    QVERIFY(!LangIni());
    QCOMPARE(LangText("Taal*|*", "STaal"), QString("Taal*|*"));
}

// A translator's editor may save UTF-8, with or without its mark; older
// files are UTF-16 or Windows-1252.
// clang-format off
void TestLangText::languageFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QString name = QString::fromUtf8("Français");
    const QString text = QString::fromUtf8("Langue — Taal € Дар 😀");
    const QString lines = "[Language]\nLanguage=" + name + "\nID=12\n[Misc]\nSTaal=" + text + "\n";
    QByteArray utf16("\xFF\xFE", 2);
    // Copies the two bytes of each unit as they lie in memory, which gives UTF-16 LE on a
    // little-endian host.
    for (const QChar c : lines)
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);

    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + lines.toUtf8() << name << text;
    QTest::newRow("UTF-8 without mark") << lines.toUtf8() << name << text;
    QTest::newRow("UTF-8 mark, ASCII only")
        << QByteArray("\xEF\xBB\xBF[Language]\nLanguage=English\n[Misc]\nSTaal=Language")
        << "English" << "Language";
    // The mark settles the encoding: the stray byte FF becomes U+FFFD, and E2 82 AC further on is
    // still read as the euro sign. The literal is split because the "b" would otherwise belong to
    // the hex escape.
    QTest::newRow("UTF-8 mark, broken sequence")
        << QByteArray("\xEF\xBB\xBF[Language]\nLanguage=a\xFF" "b\n[Misc]\nSTaal=\xE2\x82\xAC")
        << QString::fromUtf8("a\uFFFDb") << QString::fromUtf8("€");
    QTest::newRow("UTF-16 LE with mark") << utf16 << name << text;
    QTest::newRow("Windows-1252")
        << QByteArray("[Language]\nLanguage=Fran\xE7" "ais\n[Misc]\nSTaal=Langue \x80 \x93Taal\x94")
        << name << QString::fromUtf8("Langue € “Taal”");
    // C3 A9 alone would be a valid UTF-8 "é", but the later E9 before a line end is not valid, so
    // the whole text is read as Windows-1252 and C3 A9 becomes two characters.
    QTest::newRow("Windows-1252 that starts like UTF-8")
        << QByteArray("[Language]\nLanguage=\xC3\xA9t\xE9\n[Misc]\nSTaal=x")
        << QString::fromUtf8("Ã©té") << "x";
    // ED A0 80 would encode the surrogate U+D800, which UTF-8 forbids, so the bytes are read as
    // three Windows-1252 characters.
    QTest::newRow("encoded surrogate is no UTF-8")
        << QByteArray("[Language]\nLanguage=a\xED\xA0\x80\n[Misc]\nSTaal=x")
        << QString::fromUtf8("aí\u00A0€") << "x";
}
// clang-format on

void TestLangText::languageFileEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.lng");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    SetLangIni(::LoadLanguageFile(path));
    QCOMPARE(LangIni()->GetString("Language", "Language", "Not Found"), name);
    QCOMPARE(LangText("Taal", "STaal"), text);

    // Saving stays UTF-16 LE with its mark.
    LangIni()->SaveFile();
    QVERIFY(startsWithUtf16Mark(path));
    // Reopened without LoadLanguageFile(): the UTF-16 mark is enough for the plain store, which
    // takes unmarked UTF-8 for Windows-1252.
    TTntMemIniFile again(path);
    QCOMPARE(again.GetString("Misc", "STaal", QString()), text);
}

QTEST_GUILESS_MAIN(TestLangText)
#include "tst_langtext.moc"
