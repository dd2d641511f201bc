/*
 * Checks the ini store from the bottom up: the string hash, the string lists built around it, and
 * then TTntMemIniFile, which reads a whole file into sections of lines, answers lookups and writes
 * everything back. Most tests write bytes to a fresh file, open a store on it and compare values,
 * section lines or the message of the error thrown. Changes stay in memory until SaveFile(). Where
 * names repeat, the store works with the last one, a rule that returns in lookups, changes and
 * removals.
 */
#include "localisation/MemIniFileUnicode.h"
#include "platform/Errors.h"
#include "tests/support/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Differs from the values in the rows, so a missing key can be told from one whose value is empty.
const QString kDefault = QStringLiteral("<default>");

// Writes each 16-bit unit as two bytes: U+0414 becomes 14 04, or 04 14 in big-endian order.
// Working by unit also lets lone surrogates through unchanged, which hostileFiles_data() needs.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        bytes.append(bigEndian ? hi : lo);
        bytes.append(bigEndian ? lo : hi);
    }
    return bytes;
}

// The message a store opened on the path throws, or nothing when it opens.
QString openError(const QString& path)
{
    // The constructor already reads the file, so opening is all it takes to provoke the error. An
    // exception of another type is not caught and fails the test.
    try {
        TTntMemIniFile ini(path);
    } catch (const lumra::Error& e) {
        return e.message();
    }
    return QString();
}

QByteArray le(const QString& text)
{
    return QByteArray("\xFF\xFE", 2) + utf16(text, false);
}

QByteArray be(const QString& text)
{
    return QByteArray("\xFE\xFF", 2) + utf16(text, true);
}

// The fallback text is not empty, so a file that cannot be opened is not mistaken for an empty
// one.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

QStringList sectionLines(TTntMemIniFile& ini, const QString& section)
{
    TTntStringList lines;
    ini.GetSectionLines(section, lines);
    return lines.Lines();
}

QStringList sectionNames(TTntMemIniFile& ini)
{
    TTntStringList names;
    ini.GetSectionNames(names);
    return names.Lines();
}

// Counts living instances in a variable of the test, which therefore has to outlive each object
// and the list that owns it.
class Counted : public TObject {
public:
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() override { --m_alive; }

private:
    int& m_alive;
};

} // namespace

// The tests share one temporary folder but no stores; each writes under names of its own, so files
// left by one do not disturb another.
class TestMemIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Grows with each file or folder made and is never reset, which keeps names unique across
    // tests and data rows.
    int m_fileNo = 0;

    // Ends the run when the bytes cannot be written, since a store opened on a damaged input would
    // prove nothing. The file is closed on return, so the caller finds it complete.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString("f%1.lng").arg(++m_fileNo));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void hashText_data();
    void hashText();
    void hashChains();

    void splitLines_data();
    void splitLines();
    void stringListObjectsAndUpdates();
    void stringListSearches();

    void readValue_data();
    void readValue();
    void readSectionLines_data();
    void readSectionLines();
    void emptyStores_data();
    void emptyStores();
    void openFailures_data();
    void openFailures();

    void duplicateKeys();
    void duplicateSections();
    void changesRefreshLookups();
    void sectionKeysAndNames();

    void getInteger_data();
    void getInteger();
    void putInteger_data();
    void putInteger();

    void savedBytes();
    void roundTripDropsComments();
    void failedSave_data();
    void failedSave();

    void hostileFiles_data();
    void hostileFiles();
    void hugeFilesRefused();
    void denseFilesRefused_data();
    void denseFilesRefused();
};

// clang-format off
void TestMemIniFile::hashText_data()
{
    // Each step rotates the 32-bit hash left by two bits and then XORs in the next unit. For "AB":
    // 0x41 becomes 0x104, and XOR 0x42 gives 0x146.
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("hash");
    QTest::newRow("empty") << QString() << 0u;
    QTest::newRow("one unit") << QString("A") << 0x41u;
    QTest::newRow("two units") << QString("AB") << ((0x41u << 2) ^ 0x42u);
    // 0xFFFF rotated left by 9 * 2 bits wraps its top bits round.
    QTest::newRow("rotation wraps") << (QString(QChar(0xFFFF)) + QString(9, QChar(0))) << 0xFFFC0003u;
    // Sixteen further units of zero rotate by 32 bits in all, which brings the first value back.
    QTest::newRow("full turn") << (QString(QChar(0xFFFF)) + QString(16, QChar(0))) << 0xFFFFu;
}
// clang-format on

void TestMemIniFile::hashText()
{
    QFETCH(QString, text);
    QFETCH(uint, hash);
    TTntStringHash table(256);
    // The result is the full 32-bit hash; the 256 passed to the table does not cut it down.
    QCOMPARE(table.HashText(text), hash);
}

void TestMemIniFile::hashChains()
{
    TTntStringHash table(256);
    // A missing key gives -1 from Lookup(), while Locate() still returns a link that can be
    // followed and holds null.
    QCOMPARE(table.Lookup("A"), -1);
    QVERIFY(!*table.Locate("A"));

    // "P\x01" hashes to 0x141: the same bucket as "A".
    const QString collider = QString("P") + QChar(1);
    // 'P' is 0x50: shifted by two it is 0x140, and XOR 1 gives 0x141. Modulo 256 that leaves 0x41,
    // the hash of "A".
    QCOMPARE(table.HashText(collider) % 256, table.HashText("A") % 256);
    table.Insert("A", 1);
    table.Insert(collider, 2);
    // Inserting an existing key neither replaces nor rejects it. New entries go to the front of
    // the chain, which now runs A=3, the collider=2, A=1, so Lookup() finds the newest.
    table.Insert("A", 3);
    QCOMPARE(table.Lookup("A"), 3);
    QCOMPARE(table.Lookup(collider), 2);
    QCOMPARE(table.Lookup("a"), -1); // exact comparison
    // Locate() hands back the link that points to the entry, not the entry itself, so the rest of
    // the chain can be followed from it.
    auto* link = table.Locate(collider);
    QVERIFY(*link);
    QCOMPARE((*link)->Key, collider);
    QCOMPARE((*link)->Next->Key, QString("A"));
    QCOMPARE((*link)->Next->Value, 1);

    table.Reset();
    QCOMPARE(table.Lookup("A"), -1);
    QCOMPARE(table.Lookup(collider), -1);

    // A long chain of one key is released without recursion.
    for (int i = 0; i < 1000000; ++i)
        table.Insert("same", i);
    // The last of the million equal keys stands at the front and is the one found.
    QCOMPARE(table.Lookup("same"), 999999);
}

// clang-format off
void TestMemIniFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString ls(QChar(0x2028));
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("CR") << QString("a\rb") << QStringList{"a", "b"};
    QTest::newRow("LF") << QString("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR LF") << QString("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("U+2028") << QString("a" + ls + "b") << QStringList{"a", "b"};
    // One line end is an optional CR, an optional LF and an optional U+2028, in that order. Any
    // other order starts a new line end, which is why the next two rows hold an empty line between
    // a and b.
    QTest::newRow("CR LF U+2028 is one end") << QString("a\r\n" + ls + "b") << QStringList{"a", "b"};
    QTest::newRow("LF CR is two ends") << QString("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("U+2028 CR LF is two ends")
        << QString("a" + ls + "\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("CR CR") << QString("a\r\rb") << QStringList{"a", "", "b"};
    // A line end closes the line before it and opens no further one: "a" with a line end is one
    // line, and a lone line end is one empty line.
    QTest::newRow("end at the very end") << QString("a\r\n") << QStringList{"a"};
    QTest::newRow("lone line end") << QString("\n") << QStringList{""};
    QTest::newRow("two line ends at the end") << QString("a\n\n") << QStringList{"a", ""};
    // Reading stops at the first NUL, so "c" and "d" are never seen.
    QTest::newRow("NUL ends the text")
        << (QString("a\nb") + QChar(0) + "c\nd") << QStringList{"a", "b"};
}
// clang-format on

void TestMemIniFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TTntStringList list;
    // The old line must be gone afterwards: SetText() replaces the content instead of adding to
    // it.
    list.Add("old");
    list.SetText(text);
    QCOMPARE(list.Lines(), lines);
}

void TestMemIniFile::stringListObjectsAndUpdates()
{
    // Declared outside the block because the list's destructor still counts down through it.
    int alive = 0;
    {
        TTntStringList list;
        list.SetOwnsObjects(true);
        list.AddObject("a", new Counted(alive));
        list.AddObject("b", new Counted(alive));
        list.AddObject("c", new Counted(alive));
        list.InsertObject(0, "z", new Counted(alive));
        QCOMPARE(alive, 4);
        // The order is z, a, b, c by now, so index 1 is "a"; its object is deleted along with the
        // line.
        list.Delete(1);
        QCOMPARE(alive, 3);
        QCOMPARE(list.Lines(), (QStringList{"z", "b", "c"}));
        // The new object raises the count to 4, and deleting the one it replaces brings it back to
        // 3.
        list.PutObject(0, new Counted(alive));
        QCOMPARE(alive, 3);
    }
    // Leaving the block destroyed the list, which deleted its three remaining objects.
    QCOMPARE(alive, 0);

    int changes = 0;
    TTntStringList list;
    list.OnChange = [&changes] { ++changes; };
    list.Add("a");
    QCOMPARE(changes, 1);
    // Inside the bracket changes are gathered: the three that follow raise no notice until
    // EndUpdate() sends a single one, from 1 to 2.
    list.BeginUpdate();
    list.Add("b");
    list.Put(0, "c");
    list.Delete(1);
    QCOMPARE(changes, 1);
    list.EndUpdate();
    QCOMPARE(changes, 2);
    // A bracket without a change inside sends nothing.
    list.BeginUpdate();
    list.EndUpdate();
    QCOMPARE(changes, 2);
    list.Clear();
    QCOMPARE(changes, 3);
    list.Clear(); // already empty: no change
    QCOMPARE(changes, 3);

    // The list is empty here, so index 0 is already out of range for reading, and 1 is past the
    // end for inserting.
    QVERIFY_THROWS_EXCEPTION(lumra::Error, list.Strings(0));
    QVERIFY_THROWS_EXCEPTION(lumra::Error, list.Delete(-1));
    QVERIFY_THROWS_EXCEPTION(lumra::Error, list.Insert(1, "x"));
}

void TestMemIniFile::stringListSearches()
{
    TTntStringList plain;
    plain.SetText("Key\nkey=first\nKEY=second\nOther=x");
    QCOMPARE(plain.FindNameLinear("kEy"), 1);
    QCOMPARE(plain.FindNameLinear("Ke"), -1);
    QCOMPARE(plain.FindName("KEY"), 1);
    QCOMPARE(plain.FindLine("key"), 0);
    QCOMPARE(plain.Names(0), QString());
    QCOMPARE(plain.Names(2), QString("KEY"));
    plain.SetExactCase(true);
    QCOMPARE(plain.FindName("KEY"), 2);
    QCOMPARE(plain.FindNameLinear("KEY"), 1); // ignores case whatever the flag says

    TTntHashedStringList hashed;
    hashed.SetText("Key\nkey=first\nKEY=second\nOther=x\nkey");
    // The hashed list returns the last match where the plain one returns the first: 2 for the name
    // and, in the next check, 4 for the whole line "key".
    QCOMPARE(hashed.FindName("key"), 2);
    QCOMPARE(hashed.FindLine("KEY"), 4);
    QCOMPARE(hashed.FindName("missing"), -1);
    QCOMPARE(hashed.FindName(""), -1);
    // The setting changes after lookups have been made, so the hashed list may not go on answering
    // from case-blind entries: "key" now gives 1 instead of 2.
    hashed.SetExactCase(true);
    QCOMPARE(hashed.FindName("key"), 1);
    QCOMPARE(hashed.FindName("Key"), -1);
    QCOMPARE(hashed.FindLine("Key"), 0);
}

// clang-format off
void TestMemIniFile::readValue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString cyr = QString::fromUtf8("Дар");
    QTest::newRow("UTF-16 LE") << le("[S]\r\nK=" + cyr + "\r\n") << "S" << "K" << cyr;
    QTest::newRow("UTF-16 BE") << be("[S]\r\nK=" + cyr + "\r\n") << "S" << "K" << cyr;
    // Byte 80 maps to U+20AC and 9F to U+0178; 81 has no character in Windows-1252 and is kept as
    // U+0081.
    QTest::newRow("Windows-1252")
        << QByteArray("[S]\r\nK=\x80\xE9\x81\x9F") << "S" << "K"
        << (QString(QChar(0x20AC)) + QChar(0xE9) + QChar(0x81) + QChar(0x178));
    QTest::newRow("UTF-8 taken as Windows-1252")
        << QByteArray("[S]\nK=\xC3\xA9") << "S" << "K" << QString::fromUtf8("Ã©");
    // The plain store does not recognise the UTF-8 signature. Its three bytes become characters
    // before "[S]", so that line is no header, and what follows is dropped until "[T]" opens a
    // section.
    QTest::newRow("UTF-8 signature hides the first header")
        << QByteArray("\xEF\xBB\xBF[S]\nK=1\n[T]\nK=2") << "S" << "K" << kDefault;
    QTest::newRow("UTF-8 signature, next header read")
        << QByteArray("\xEF\xBB\xBF[S]\nK=1\n[T]\nK=2") << "T" << "K" << "2";
    QTest::newRow("trimmed around key and value")
        << le("[S]\r\n \t K \t = \t V x \t \r\n") << "S" << "K" << "V x";
    // Characters below the space are trimmed at both ends, but 7F lies above it and stays in the
    // value.
    QTest::newRow("control characters trimmed")
        << QByteArray("\x01[S]\x1F\nK=\x02V\x7F\x03") << "S" << "K" << "V\x7F";
    QTest::newRow("a=b=c") << le("[S]\r\na=b=c") << "S" << "a" << "b=c";
    QTest::newRow("empty section name") << le("[]\r\nK=E") << "" << "K" << "E";
    QTest::newRow("spaces inside header") << le("[  Misc \t]\r\nK=1") << "Misc" << "K" << "1";
    QTest::newRow("hash line is a key") << le("[S]\r\n#K=1") << "S" << "#K" << "1";
    QTest::newRow("semicolon comment") << le("[S]\r\n;K=1") << "S" << "K" << kDefault;
    QTest::newRow("indented comment") << le("[S]\r\n  ;K=1") << "S" << "K" << kDefault;
    QTest::newRow("semicolon inside value") << le("[S]\r\nK=a;b") << "S" << "K" << "a;b";
    // A header has to end with the closing bracket. With text behind it the line is split at '='
    // like any other and stays in section S.
    QTest::newRow("header with comment is a key line")
        << le("[S]\r\n[T] ;x=1") << "S" << "[T] ;x" << "1";
    QTest::newRow("header with comment opens no section")
        << le("[S]\r\n[T] ;x=1\r\nK=2") << "T" << "K" << kDefault;
    QTest::newRow("lines before first header dropped")
        << le("K=0\r\n[S]\r\nL=1") << "S" << "K" << kDefault;
    QTest::newRow("last of equal keys") << le("[S]\r\nK=1\r\nK=2") << "S" << "K" << "2";
    // Sections of one name are not merged: the last one hides the first, so A is 2 and B, in the
    // first alone, is not found.
    QTest::newRow("second of two sections")
        << le("[Misc]\r\nA=1\r\nB=1\r\n[Misc]\r\nA=2") << "Misc" << "A" << "2";
    QTest::newRow("first of two sections hidden")
        << le("[Misc]\r\nA=1\r\nB=1\r\n[Misc]\r\nA=2") << "Misc" << "B" << kDefault;
    QTest::newRow("section case") << le("[frmMain]\r\nCaption=x") << "FRMMAIN" << "caption" << "x";
    QTest::newRow("key case") << le("[S]\r\ncaption=x") << "S" << "CAPTION" << "x";
    QTest::newRow("non-ASCII case")
        << le(QString::fromUtf8("[Été]\r\nÄrger=1")) << QString::fromUtf8("éTÉ")
        << QString::fromUtf8("äRGER") << "1";
    // Case is compared character by character, so the single sharp s does not match the two
    // letters SS.
    QTest::newRow("sharp s is not SS")
        << le(QString::fromUtf8("[S]\r\nStraße=1")) << "S" << "STRASSE" << kDefault;
    QTest::newRow("empty value is not the default") << le("[S]\r\nK=") << "S" << "K" << "";
    QTest::newRow("missing key") << le("[S]\r\nK=1") << "S" << "L" << kDefault;
    QTest::newRow("missing section") << le("[S]\r\nK=1") << "T" << "K" << kDefault;
    // The line is split at its first '=', so no stored key contains one and a search for "a=b"
    // finds nothing.
    QTest::newRow("key with = never found") << le("[S]\r\na=b=c") << "S" << "a=b" << kDefault;
    QTest::newRow("UTF-16 NUL ends the text")
        << le(QString("[S]\r\nK=A") + QChar(0) + "B\r\nL=2") << "S" << "K" << "A";
    QTest::newRow("UTF-16 NUL hides the rest")
        << le(QString("[S]\r\nK=A") + QChar(0) + "B\r\nL=2") << "S" << "L" << kDefault;
    // The length is given because the literal contains a NUL, at which the text would otherwise be
    // cut before the store sees it.
    QTest::newRow("ANSI NUL hides the rest")
        << QByteArray("[S]\nK=A\0\nL=2", 12) << "S" << "L" << kDefault;
    QTest::newRow("CR line ends") << le("[S]\rA=1\rB=2") << "S" << "B" << "2";
    QTest::newRow("LF line ends") << le("[S]\nA=1\nB=2") << "S" << "B" << "2";
    QTest::newRow("CR LF line ends") << le("[S]\r\nA=1\r\nB=2") << "S" << "B" << "2";
    QTest::newRow("U+2028 line ends")
        << le(QString("[S]") + QChar(0x2028) + "A=1" + QChar(0x2028) + "B=2") << "S" << "B"
        << "2";
    // The leftover byte forms no full unit and is ignored, in either byte order.
    QTest::newRow("trailing odd byte LE") << (le("[S]\r\nK=V") + 'A') << "S" << "K" << "V";
    QTest::newRow("trailing odd byte BE") << (be("[S]\r\nK=V") + 'A') << "S" << "K" << "V";
    QTest::newRow("surrogate pair kept")
        << le(QString::fromUtf8("[S]\r\nK=a😀b")) << "S" << "K" << QString::fromUtf8("a😀b");
}
// clang-format on

void TestMemIniFile::readValue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TTntMemIniFile ini(writeFile(bytes));
    QCOMPARE(ini.GetString(section, key, kDefault), value);
}

// clang-format off
void TestMemIniFile::readSectionLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("lines");
    // Lines are kept in the form they are later saved in: spaces around key and value are gone,
    // and an empty key or an empty value is allowed.
    QTest::newRow("key lines without spaces")
        << le("[S]\r\n  K  =  V  \r\n = x\r\nL=\r\n") << "S" << QStringList{"K=V", "=x", "L="};
    QTest::newRow("plain lines kept trimmed")
        << le("[S]\r\n  #plain text \r\n[T] ; note\r\n") << "S"
        << QStringList{"#plain text", "[T] ; note"};
    QTest::newRow("blank lines and comments dropped")
        << le("[S]\r\n\r\n \t \r\n;c\r\nA=1\r\n") << "S" << QStringList{"A=1"};
    // A single bracket is not a header, as a header needs both an opening and a closing one.
    QTest::newRow("bracket alone is a plain line") << le("[S]\r\n[\r\n]") << "S"
                                                   << QStringList{"[", "]"};
    QTest::newRow("empty section") << le("[S]\r\n[T]\r\nA=1") << "S" << QStringList();
    QTest::newRow("missing section") << le("[S]\r\nA=1") << "X" << QStringList();
}
// clang-format on

void TestMemIniFile::readSectionLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QStringList, lines);
    TTntMemIniFile ini(writeFile(bytes));
    QCOMPARE(sectionLines(ini, section), lines);
}

// clang-format off
void TestMemIniFile::emptyStores_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty path") << "empty path";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("directory") << "directory";
    QTest::newRow("empty file") << "empty file";
    QTest::newRow("BOM only") << "bom";
    QTest::newRow("no header") << "no header";
    // Exactly 16 MiB is still accepted, while openFailures() refuses one byte more. The text ends
    // at the first NUL, so no section comes out of it.
    QTest::newRow("16 MiB of NUL bytes") << "limit";
}
// clang-format on

void TestMemIniFile::emptyStores()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == "missing") {
        path = m_dir.filePath("does-not-exist.lng");
    } else if (kind == "directory") {
        path = m_dir.filePath("adir");
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "empty file") {
        path = writeFile(QByteArray());
    } else if (kind == "bom") {
        path = writeFile(QByteArray("\xFF\xFE", 2));
    } else if (kind == "no header") {
        // Neither line opens a section: the key stands before any header, and the header is
        // commented out.
        path = writeFile(le("K=1\r\n;[S]\r\n"));
    } else if (kind == "limit") {
        path = writeFile(QByteArray());
        QFile file(path);
        // Growing a file this way fills it with zero bytes, without building 16 MiB in memory.
        QVERIFY(file.resize(16 * 1024 * 1024));
    }
    // None of these kinds may throw: a missing file or a directory gives an empty store, as an
    // empty path does.
    TTntMemIniFile ini(path);
    QCOMPARE(sectionNames(ini), QStringList());
    QCOMPARE(ini.FileName(), path);
}

// clang-format off
void TestMemIniFile::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unreadable") << "unreadable";
#ifdef Q_OS_WIN
    QTest::newRow("held by another handle") << "blocked";
#else
    QTest::newRow("named pipe") << "blocked";
#endif
    QTest::newRow("larger than 16 MiB") << "huge";
}
// clang-format on

void TestMemIniFile::openFailures()
{
    QFETCH(QString, kind);
    QString path;
    // Held outside the branches because the file has to stay blocked until openError() has run.
    std::unique_ptr<lumra::testing::BlockedFile> blocked;
    if (kind == "unreadable") {
        // Where permissions do not bind, the file would open and the row would fail without
        // telling anything about the store.
        if (!lumra::testing::permissionsBind())
            QSKIP("file modes do not stop root, nor anyone on Windows (see the held file)");
        path = writeFile(le("[S]\r\nK=1"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    } else if (kind == "blocked") {
        path = m_dir.filePath("pipe.lng");
        blocked = std::make_unique<lumra::testing::BlockedFile>(path);
        QVERIFY(blocked->made());
    } else if (kind == "huge") {
        path = writeFile(QByteArray());
        QFile file(path);
        QVERIFY(file.resize(16 * 1024 * 1024 + 1));
    }
    // The three kinds share one message, which names the path.
    QCOMPARE(openError(path), "Cannot open file " + path);
}

void TestMemIniFile::duplicateKeys()
{
    TTntMemIniFile ini(writeFile(le("[S]\r\nK=1\r\nK=2\r\n")));
    QCOMPARE(ini.GetString("S", "K", kDefault), QString("2"));
    // Writing changes the last of the equal keys, the one that reading returns, and leaves the
    // earlier line alone.
    ini.PutString("S", "K", "3");
    QCOMPARE(sectionLines(ini, "S"), (QStringList{"K=1", "K=3"}));
    // Removal also takes the last one, so the older "K=1" becomes visible again until it is
    // removed in turn.
    ini.RemoveKey("S", "k");
    QCOMPARE(sectionLines(ini, "S"), QStringList{"K=1"});
    QCOMPARE(ini.GetString("S", "K", kDefault), QString("1"));
    ini.RemoveKey("S", "K");
    QCOMPARE(ini.GetString("S", "K", kDefault), kDefault);
    ini.RemoveKey("S", "K"); // nothing left: no effect
    // Removing from an unknown section must not create it, as the names below confirm.
    ini.RemoveKey("X", "K");
    QCOMPARE(sectionNames(ini), QStringList{"S"});
}

void TestMemIniFile::duplicateSections()
{
    const QString path = writeFile(le("[Misc]\r\nA=1\r\n[Misc]\r\nA=2\r\n"));
    TTntMemIniFile ini(path);
    QCOMPARE(sectionNames(ini), (QStringList{"Misc", "Misc"}));
    QCOMPARE(ini.GetString("misc", "A", kDefault), QString("2"));
    ini.PutString("MISC", "B", "3");
    ini.SaveFile();
    // The two sections are written apart and in their old order, each followed by an empty line; B
    // went into the last one.
    QCOMPARE(readBytes(path), le("[Misc]\r\nA=1\r\n\r\n[Misc]\r\nA=2\r\nB=3\r\n\r\n"));

    // Removes just the last section of the name, after which the earlier one with A=1 answers
    // again.
    ini.RemoveSection("MISC");
    QCOMPARE(sectionNames(ini), QStringList{"Misc"});
    QCOMPARE(ini.GetString("Misc", "A", kDefault), QString("1"));
    QCOMPARE(ini.GetString("Misc", "B", kDefault), kDefault);
    ini.RemoveSection("Other");
    QCOMPARE(sectionNames(ini), QStringList{"Misc"});
}

void TestMemIniFile::changesRefreshLookups()
{
    TTntMemIniFile ini(QString{});
    ini.PutString("S", "A", "1");
    ini.PutString("S", "B", "2");
    ini.PutString("S", "C", "3");
    QCOMPARE(ini.GetString("S", "C", kDefault), QString("3"));
    ini.RemoveKey("S", "A"); // the later lines move up
    QCOMPARE(ini.GetString("S", "C", kDefault), QString("3"));
    QCOMPARE(ini.GetString("S", "B", kDefault), QString("2"));
    // The line keeps its place but takes the spelling of the new key. Spaces in the value stay,
    // unlike those read from a file.
    ini.PutString("s", "b", " spaced ");
    QCOMPARE(sectionLines(ini, "S"), (QStringList{"b= spaced ", "C=3"}));
    QCOMPARE(ini.GetString("S", "B", kDefault), QString(" spaced "));

    ini.PutString("T", "X", "x");
    QCOMPARE(ini.GetString("T", "X", kDefault), QString("x"));
    // Removing S moves T to the front, so lookups of sections have to be renewed just like those
    // of lines.
    ini.RemoveSection("S");
    QCOMPARE(ini.GetString("T", "X", kDefault), QString("x"));
    QCOMPARE(ini.GetString("S", "C", kDefault), kDefault);
    // A section written again after its removal is new and goes to the end, hence T before S.
    ini.PutString("S", "C", "new");
    QCOMPARE(sectionNames(ini), (QStringList{"T", "S"}));
    QCOMPARE(ini.GetString("S", "C", kDefault), QString("new"));
}

void TestMemIniFile::sectionKeysAndNames()
{
    TTntMemIniFile ini(writeFile(le("[A]\r\nK=1\r\nplain\r\nL=a=b\r\n[b]\r\n[]\r\nX=1\r\n")));
    QCOMPARE(sectionNames(ini), (QStringList{"A", "b", ""}));

    int changes = 0;
    TTntStringList keys;
    keys.Add("stale");
    keys.OnChange = [&changes] { ++changes; };
    ini.GetSectionKeys("a", keys);
    // A line without '=' yields an empty name instead of being left out, so positions match those
    // of the section's lines. The "stale" entry is gone.
    QCOMPARE(keys.Lines(), (QStringList{"K", "", "L"}));
    QCOMPARE(changes, 1); // one update bracket
    ini.GetSectionKeys("missing", keys);
    QCOMPARE(keys.Lines(), QStringList());
    ini.GetSectionKeys("", keys);
    QCOMPARE(keys.Lines(), QStringList{"X"});
}

// clang-format off
void TestMemIniFile::getInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Equals the fallback that getInteger() passes, so these rows say that the text is refused.
    const int def = 99;
    QTest::newRow("decimal") << "17" << 17;
    QTest::newRow("0x") << "0x1F" << 31;
    QTest::newRow("0X") << "0X1f" << 31;
    QTest::newRow("$") << "$1f" << 31;
    QTest::newRow("x") << "x1F" << 31;
    QTest::newRow("X") << "X1F" << 31;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading spaces") << "   42" << 42;
    QTest::newRow("leading spaces before 0x") << "  0x10" << 16;
    QTest::newRow("max") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("min") << "-2147483648" << std::numeric_limits<int>::min();
    // Up to eight hex digits are taken as a 32-bit pattern, so values from 80000000 on come out
    // negative. Decimal text has to lie within the range of int.
    QTest::newRow("FFFFFFFF") << "0xFFFFFFFF" << -1;
    QTest::newRow("80000000") << "$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("8 digits with zeros") << "$0000001F" << 31;
    // The number of digits counts, not the value: this would be 31 but has nine digits.
    QTest::newRow("9 hex digits") << "$00000001F" << def;
    QTest::newRow("max + 1") << "2147483648" << def;
    QTest::newRow("min - 1") << "-2147483649" << def;
    QTest::newRow("4294967296") << "4294967296" << def;
    QTest::newRow("empty") << "" << def;
    QTest::newRow("spaces only") << "   " << def;
    QTest::newRow("trailing junk") << "12a" << def;
    QTest::newRow("inner space") << "1 000" << def;
    // Spaces are skipped in front but not behind, and a tab is not skipped at all.
    QTest::newRow("trailing space") << "17 " << def;
    QTest::newRow("leading tab") << "\t17" << def;
    QTest::newRow("sign alone") << "-" << def;
    QTest::newRow("two signs") << "+-5" << def;
    QTest::newRow("signed hex") << "-$5" << def;
    QTest::newRow("prefix alone $") << "$" << def;
    QTest::newRow("prefix alone 0x") << "0x" << def;
    QTest::newRow("bad hex digit") << "0x1G" << def;
    // These count as digits in Unicode, but just the ASCII digits are accepted.
    QTest::newRow("fullwidth digits") << QString::fromUtf8("１７") << def;
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("٣") << def;
}
// clang-format on

void TestMemIniFile::getInteger()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    TTntMemIniFile ini(QString{});
    // Set directly and not through a file, whose reading would trim the spaces that several rows
    // depend on.
    ini.PutString("S", "K", text);
    QCOMPARE(ini.GetInteger("s", "k", 99), value);
    QCOMPARE(ini.GetInteger("S", "missing", -7), -7);
}

// clang-format off
void TestMemIniFile::putInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -5 << "-5";
    QTest::newRow("min") << std::numeric_limits<int>::min() << "-2147483648";
    QTest::newRow("max") << std::numeric_limits<int>::max() << "2147483647";
}
// clang-format on

void TestMemIniFile::putInteger()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    TTntMemIniFile ini(QString{});
    // The earlier 1 makes the second call replace a value; the single line checked below shows
    // that no second K was added.
    ini.PutInteger("S", "K", 1);
    ini.PutInteger("S", "K", value);
    QCOMPARE(sectionLines(ini, "S"), QStringList{"K=" + text});
    QCOMPARE(ini.GetInteger("S", "K", 99), value);
}

void TestMemIniFile::savedBytes()
{
    const QString path = m_dir.filePath("new.ini");
    TTntMemIniFile ini(path);
    ini.PutString("S", "K", "V");
    QVERIFY(!QFile::exists(path)); // nothing written before SaveFile
    ini.SaveFile();
    // 26 bytes: the mark takes 2, then the header line, the key line and the empty line that
    // closes the section take 10, 10 and 4. The length is given because of the NUL bytes in the
    // literal.
    QCOMPARE(readBytes(path), QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0V\0\r\0\n\0\r\0\n\0", 26));
}

void TestMemIniFile::roundTripDropsComments()
{
    const QString text =
        QString::fromUtf8("before=1\r\n; comment\r\n[ Misc ]\r\n  Key = Wert ü😀 \r\n"
                          "\r\n#plain\r\n;gone\r\n[Other]\r\nA = b = c\r\n");
    const QString path = writeFile(be(text));
    TTntMemIniFile ini(path);
    ini.SaveFile();
    // The line before the first header, the comments and the blank line are lost; the plain line
    // is kept. Spaces go around the first '=' but not around the second.
    const QString saved = QString::fromUtf8("[Misc]\r\nKey=Wert ü😀\r\n#plain\r\n\r\n"
                                            "[Other]\r\nA=b = c\r\n\r\n");
    // The input was big-endian; saving uses little-endian order whatever was read.
    QCOMPARE(readBytes(path), le(saved));

    TTntMemIniFile again(path);
    QCOMPARE(again.GetString("misc", "key", kDefault), QString::fromUtf8("Wert ü😀"));
    QCOMPARE(sectionLines(again, "Other"), QStringList{"A=b = c"});
}

// clang-format off
void TestMemIniFile::failedSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder missing") << "missing folder";
    QTest::newRow("path is a directory") << "directory";
    QTest::newRow("parent is a file") << "parent file";
    QTest::newRow("read-only folder") << "read-only";
#ifdef Q_OS_WIN
    QTest::newRow("file held by another handle") << "held";
#endif
}
// clang-format on

void TestMemIniFile::failedSave()
{
    QFETCH(QString, kind);
    const QByteArray oldBytes = le("[Old]\r\nA=1\r\n");
    // A folder of its own for each row, so that its entries can be counted at the end.
    const QString base = m_dir.filePath(QString("save%1").arg(++m_fileNo));
    QVERIFY(QDir().mkpath(base));
    QString target;
    QString witness; // a file that must come through unchanged
    if (kind == "missing folder") {
        target = base + "/no/such/folder/x.ini";
    } else if (kind == "directory") {
        target = base + "/dir";
        QVERIFY(QDir().mkpath(target));
        witness = target + "/inside.ini";
    } else if (kind == "parent file") {
        witness = base + "/file.ini";
        // Uses a file as if it were a folder, so nothing can be created below it.
        target = witness + "/x.ini";
    } else if (kind == "read-only") {
        if (!lumra::testing::permissionsBind())
            QSKIP("folder modes do not stop root, nor anyone on Windows (see the held file)");
        target = witness = base + "/x.ini";
    } else if (kind == "held") {
        target = witness = base + "/x.ini";
    }
    if (!witness.isEmpty()) {
        QFile file(witness);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(oldBytes), oldBytes.size());
    }
    if (kind == "read-only")
        QVERIFY(QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    // Opening succeeds in each kind. For "read-only" and "held" the store reads [Old] here, which
    // is why the block on the file is set up later.
    TTntMemIniFile ini(target);
    ini.PutString("New", "K", "V");
    // Another program takes hold of the file after the store has read it.
    std::unique_ptr<lumra::testing::BlockedFile> held;
    if (kind == "held") {
        held = std::make_unique<lumra::testing::BlockedFile>(witness, oldBytes);
        QVERIFY(held->made());
    }
    try {
        ini.SaveFile();
        // The hold is released and the folder made writable before QFAIL(), which returns from the
        // function; the temporary folder could not be cleaned up otherwise. The handler does the
        // same before its first check.
        held.reset();
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        QFAIL("no error");
    } catch (const lumra::Error& e) {
        held.reset();
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        QCOMPARE(e.message(), "Cannot create file " + target);
    }
    if (!witness.isEmpty())
        QCOMPARE(readBytes(witness), oldBytes);
    // Exactly one entry may be left, the witness or the folder that holds it; with the missing
    // folder nothing was ever put in the base.
    QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             kind == "missing folder" ? 0 : 1); // no temporary left behind
    // The store still holds its content after the failed save: [Old] where it was read from the
    // target, and [New] in each case.
    const QStringList names = target == witness ? QStringList{"Old", "New"} : QStringList{"New"};
    QCOMPARE(sectionNames(ini), names);
    QCOMPARE(sectionLines(ini, "New"), QStringList{"K=V"});
}

// Files nobody would write by hand. Each is read without a crash, the file is
// left as it was, and what can be read follows the store's rules.
// clang-format off
void TestMemIniFile::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("sections");

    const QString longName(64 * 1024, QChar(u'n'));
    // Half of a surrogate pair, which is no character by itself; the store has to carry such units
    // through as they are.
    const QChar lone(0xD800);
    const QChar trail(0xDC00);
    // Many records, but with enough text behind each to be a file of texts.
    const QString text(70, QChar(u't'));
    // Lines of about 75 characters, so the 50,000 records stay below the density at which
    // denseFilesRefused() expects a refusal.
    QString manyKeys = "[S]\n";
    for (int i = 0; i < 50000; ++i)
        manyKeys += QString::number(i, 36) + "=" + text + QString::number(i % 10) + "\n";
    // A section costs more than a line: it has a list of its own.
    const QString longText(200, QChar(u't'));
    QString manySections;
    for (int i = 0; i < 5000; ++i)
        manySections += "[m]\nK=" + longText + QString::number(i % 10) + "\n";

    // The first "[" opens no section, so "K=1" stands before any header and is dropped; S is the
    // one section found.
    QTest::newRow("bracket alone") << le("[\r\nK=1\r\n[S]\r\n[\r\n") << "[" << "K" << kDefault << 1;
    QTest::newRow("empty section name") << le("[]\r\n=v\r\n") << "" << "" << "v" << 1;
    QTest::newRow("reversed brackets") << le("[S]\r\n]x[=1\r\n") << "S" << "]x[" << "1" << 1;
    QTest::newRow("reversed brackets open nothing") << le("]x[\r\nK=1") << "]x[" << "K" << kDefault << 0;
    // Looked up in upper case, so the comparison without regard to case has to hold over all
    // 65,536 characters.
    QTest::newRow("64 KB section name")
        << le("[" + longName + "]\r\nK=1\r\n") << longName.toUpper() << "k" << "1" << 1;
    QTest::newRow("64 KB key") << le("[S]\r\n" + longName + "=1") << "S" << longName << "1" << 1;
    QTest::newRow("empty name") << le("[S]\r\n=v\r\n") << "S" << "" << "v" << 1;
    QTest::newRow("lines without =") << le("[S]\r\nno equals\r\nK\r\n") << "S" << "K" << kDefault << 1;
    QTest::newRow("NUL inside a line") << le(QString("[S]\r\nK=a") + QChar(0) + "=b") << "S" << "K" << "a" << 1;
    QTest::newRow("NUL at the start") << le(QString(QChar(0)) + "[S]\r\nK=1") << "S" << "K" << kDefault << 0;
    // The key is asked for with a small "k": folding the case must leave the lone surrogate behind
    // it alone.
    QTest::newRow("lone high surrogate")
        << le(QString("[S]\r\nK") + lone + "=v" + lone) << "S" << QString("k") + lone << QString("v") + lone << 1;
    QTest::newRow("lone low surrogate at the end")
        << le(QString("[S]\r\nK=") + trail) << "S" << "K" << QString(trail) << 1;
    QTest::newRow("odd length UTF-16") << (le("[S]\r\nK=V") + '\x01') << "S" << "K" << "V" << 1;
    // One byte after the mark makes no full unit, so the text is empty and there are no sections.
    QTest::newRow("odd length, a byte after the mark") << QByteArray("\xFF\xFE\x41", 3) << "S" << "K" << kDefault << 0;
    // The last key is 49999 in base 36, and its value ends in 49999 % 10 = 9.
    QTest::newRow("many keys") << le(manyKeys) << "S" << QString::number(49999, 36) << text + "9" << 1;
    // All 5,000 sections are listed although they share a name, and the lookup reaches the last
    // one, whose value ends in 4999 % 10 = 9.
    QTest::newRow("many equal sections") << le(manySections) << "M" << "K" << longText + "9" << 5000;
}
// clang-format on

void TestMemIniFile::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, sections);
    const QString path = writeFile(bytes);
    {
        // The store lives in a block of its own so that its destructor has run before the bytes
        // are compared.
        TTntMemIniFile ini(path);
        QCOMPARE(ini.GetString(section, key, kDefault), value);
        TTntStringList names;
        ini.GetSectionNames(names);
        // Counted before the value is changed, because PutString() adds the section in the rows
        // where it does not exist.
        QCOMPARE(names.Count(), sections);
        // Changes after such a load behave as after any other.
        ini.PutString(section, key, "changed");
        QCOMPARE(ini.GetString(section, key, kDefault), QString("changed"));
    }
    // The value was changed in memory without SaveFile(), so this also shows that destroying a
    // store does not write it.
    QCOMPARE(readBytes(path), bytes); // reading never touches the file
}

// Beyond the size cap a file is refused before it is read, whatever it holds:
// one line of 100 MB without a break is no language file.
void TestMemIniFile::hugeFilesRefused()
{
    // Starts as a valid section with a key, so the refusal comes from the size and not from the
    // content.
    const QString path = writeFile(le("[S]\r\nK=") + QByteArray(1024, 'v'));
    QFile file(path);
    QVERIFY(file.resize(100 * 1000 * 1000)); // sparse: costs no disk
    QCOMPARE(openError(path), "Cannot open file " + path);
    QCOMPARE(QFileInfo(path).size(), 100 * 1000 * 1000);
}

// Files of very short lines would cost many times their size in records;
// they are refused as they are read, in any encoding.
void TestMemIniFile::denseFilesRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QString keys = "[S]\n";
    QString sections;
    QString equalSections;
    QString plain = "[S]\n";
    // Each text stays below the 16 MiB cap, so the size check lets it through: "[Misc]" with its
    // line end is 14 bytes in UTF-16, which makes 14 MB for a million lines. What is refused is
    // the number of records for the size.
    for (int i = 0; i < 1000000; ++i) {
        keys += QString::number(i, 36) + "=\n";
        sections += "[" + QString::number(i, 36) + "]\n";
        equalSections += "[Misc]\n";
        plain += "x\n";
    }
    QTest::newRow("million keys") << le(keys);
    QTest::newRow("million keys, 8-bit") << keys.toLatin1();
    QTest::newRow("million sections") << le(sections);
    QTest::newRow("million equal sections") << le(equalSections);
    QTest::newRow("million plain lines, 8-bit") << plain.toLatin1();
}

void TestMemIniFile::denseFilesRefused()
{
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(bytes);
    QCOMPARE(openError(path), "Cannot open file " + path);
    // The refusal leaves the file on disk as it was.
    QCOMPARE(readBytes(path), bytes);
}

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestMemIniFile)
#include "tst_meminifileunicode.moc"
