// The translation template: the command-line switch, the keys taken from
// windows, the Misc texts collected from "*.pas" sources and the file written.

#include "localisation/MemIniFileUnicode.h"
#include "localisation/TemplateWriter.h"
#include "platform/Errors.h"
#include "platform/Form.h"
#include "platform/Widgets.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

using lumra::testing::readAll;
using lumra::testing::utf16le;
using lumra::testing::writeFile;

namespace {

// A window whose components cover every rule of the template writer.
class ProbeForm : public lumra::Form {
public:
    // The object name becomes both the section name and the prefix of each key, so frmProbe with
    // the title Proef gives [frmProbe] and frmProbe.Caption=Proef.
    ProbeForm(const QString& name, const QString& title)
    {
        setObjectName(name);
        setWindowTitle(title);
    }
    // The form is the Qt parent and so deletes the widget. Add widgets before finish(); one
    // created later has to be passed to addComponent, as windowKeysAndCompletedMisc does.
    template <class W> W* add(const QString& name)
    {
        auto* w = new W(this);
        w->setObjectName(name);
        return w;
    }
    QLabel* label(const QString& name, const QString& text)
    {
        auto* l = add<QLabel>(name);
        l->setText(text);
        return l;
    }
    void finish() { finishSetup(); }
};

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data partner runs once for each row
// that partner adds. The QFETCH names and types must match the columns declared there.
class TestTemplateWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillCustomIniSwitch_data();
    void fillCustomIniSwitch();
    void collectSourceTexts_data();
    void collectSourceTexts();
#ifdef Q_OS_WIN
    void heldSourceIsReported();
#else
    void pipeNamedLikeASourceIsSkipped();
#endif
    void windowKeysAndCompletedMisc();
    void descriptionRunningOnKeepsItsBreak();
    void templateThatCannotBeSaved_data();
    void templateThatCannotBeSaved();
};

// The rows fix the rule: exactly one leading - or /, then the whole word in any letter case, at
// any position in the list.
void TestTemplateWriter::fillCustomIniSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("present");

    QTest::newRow("-FillCustomIni") << QStringList{"-FillCustomIni"} << true;
    QTest::newRow("/fillcustomini") << QStringList{"/fillcustomini"} << true;
    QTest::newRow("-FILLCUSTOMINI") << QStringList{"-FILLCUSTOMINI"} << true;
    QTest::newRow("among other arguments") << QStringList{"x", "/FillCustomIni", "y"} << true;
    QTest::newRow("no leading sign") << QStringList{"FillCustomIni"} << false;
    QTest::newRow("further characters") << QStringList{"-FillCustomIniX"} << false;
    QTest::newRow("two dashes") << QStringList{"--FillCustomIni"} << false;
    QTest::newRow("backslash") << QStringList{"\\FillCustomIni"} << false;
    QTest::newRow("sign alone") << QStringList{"-"} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestTemplateWriter::fillCustomIniSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, present);
    QCOMPARE(HasFillCustomIniSwitch(arguments), present);
}

void TestTemplateWriter::collectSourceTexts_data()
{
    // Files as name, content pairs; the Misc lines expected in the template.
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<QStringList>("misc");

    QTest::newRow("simple constant")
        << QByteArrayList{"a.pas", "const\r\n  SHello='Hallo wereld';\r\n"}
        << QStringList{"SHello=Hallo wereld"};
    // Doubled apostrophes collapse until one is left, so the four in SFour also end as a single
    // one.
    QTest::newRow("two apostrophes give one")
        << QByteArrayList{"a.pas", "SIt='Jan''s boek';\nSFour='a''''b';\n"}
        << QStringList{"SIt=Jan's boek", "SFour=a'b"};
    // The mark *|* stands where two quoted pieces are joined.
    QTest::newRow("three-line constant")
        << QByteArrayList{"a.pas", "  SThree='A'+#13+\n    'B'+\n    'C';\n"}
        << QStringList{"SThree=A*|*B*|*C"};
    // Five source lines give only two marks: lines holding just + and #13 or #10 add none of their
    // own. Nor is #13 required, as the later row joining 'x'+ to 'y' shows.
    QTest::newRow("continuation lines starting with + and #")
        << QByteArrayList{"a.pas", "SPlus='A'\n+#13#10+\n'B'+\n#13+\n'C';\n"}
        << QStringList{"SPlus=A*|*B*|*C"};
    // Two rows, as the two spellings are one file where names ignore letter case.
    QTest::newRow("IniLangUnicode.pas is ignored")
        << QByteArrayList{"IniLangUnicode.pas", "SIgnored='x';\n", "a.pas", "SA='a';\n"}
        << QStringList{"SA=a"};
    QTest::newRow("another spelling of IniLangUnicode.pas is read")
        << QByteArrayList{"iniLangUnicode.pas", "SOther='z';\n"} << QStringList{"SOther=z"};
    // The files are written as b, a but read as a, b, so the value from a.pas is the first and
    // stays.
    QTest::newRow("repeated name keeps the first file's value")
        << QByteArrayList{"b.pas", "SName='tweede';\n", "a.pas", "SName='eerste';\n"}
        << QStringList{"SName=eerste"};
    // Names match without regard to letter case. The value comes from the first occurrence and the
    // spelling from the last, hence SNAME with eerste.
    QTest::newRow("repeated name in another letter case")
        << QByteArrayList{"a.pas", "SName='eerste';\n", "b.pas", "SNAME='tweede';\n"}
        << QStringList{"SNAME=eerste"};
    // Only an equals sign directly followed by an apostrophe marks a constant; a space on the far
    // side of the sign, as in SSpace2, does not help.
    QTest::newRow("space before the apostrophe is not collected")
        << QByteArrayList{"a.pas", "SSpace = 'x';\nSSpace2= 'y';\n"} << QStringList{};
    // There is no earlier constant for 'los' to join, so it vanishes without disturbing the line
    // after it.
    QTest::newRow("leading continuation line is dropped")
        << QByteArrayList{"a.pas", "'los';\nSNa='na';\n"} << QStringList{"SNa=na"};
    QTest::newRow("'+ without an apostrophe after it")
        << QByteArrayList{"a.pas", "SOpen='A'+#13;\n"} << QStringList{"SOpen=A"};
    // Collection goes by text pattern, not by Pascal grammar. The doubled apostrophe shrinks to
    // one, the opening one is taken off, and the last two characters, normally the closing
    // apostrophe and semicolon, are cut: " then" becomes " th".
    QTest::newRow("code comparing with the empty text")
        << QByteArrayList{"a.pas", "  if s='' then\n"} << QStringList{"if s=' th"};
    QTest::newRow("files in name order, lines in file order")
        << QByteArrayList{"b.pas", "SB='b';\nSC='c';\n", "a.pas", "SA='a';\n"}
        << QStringList{"SA=a", "SB=b", "SC=c"};
    // The CR itself disappears and both constants stay on one line, so the second ends up inside
    // the value of the first.
    QTest::newRow("lone CR does not end a line")
        << QByteArrayList{"a.pas", "SCr='x';\rSCr2='y';\n"} << QStringList{"SCr=x';SCr2='y"};
    QTest::newRow("trimmed of spaces and control characters")
        << QByteArrayList{"a.pas", "  \t SInd='x';  \t\r\n"} << QStringList{"SInd=x"};
    // Each \x escape is followed by a character that is not a hex digit, since C++ would otherwise
    // read that character as part of the escape.
    QTest::newRow("Windows-1252 sources")
        << QByteArrayList{"a.pas", "SEuro='\x80 caf\xe9 \x93q\x94';\n"}
        << QStringList{QStringLiteral("SEuro=\u20AC caf\u00E9 \u201Cq\u201D")};
    QTest::newRow("only *.pas files")
        << QByteArrayList{"a.txt", "SNo='x';\n", "B.PAS", "SYes='y';\n"} << QStringList{"SYes=y"};
    QTest::newRow("no sources") << QByteArrayList{} << QStringList{};
    // The collapse covers the whole line, name included: c''''d becomes c'd.
    QTest::newRow("doubled apostrophes in the name")
        << QByteArrayList{"a.pas", "a''b='x';\nc''''d='y''z';\n"}
        << QStringList{"a'b=x", "c'd=y'z"};
    // A pending continuation survives the end of a file, so the order in which files are read
    // affects values as well as the order of keys.
    QTest::newRow("continuation at the start of the next file")
        << QByteArrayList{"a.pas", "SA='x'+\n", "b.pas", "'y';\nSB='b';\n"}
        << QStringList{"SA=x*|*y", "SB=b"};
    // 3002 quoted pieces give 3001 marks; the joining has to cope with a chain of this length.
    QTest::newRow("a long chain of continuation lines")
        << QByteArrayList{"a.pas", "SLong='0'+\n" + QByteArray("'1'+\n").repeated(3000) + "'2';\n"}
        << QStringList{"SLong=0" + QString("*|*1").repeated(3000) + "*|*2"};
    // The letters bis are swallowed by the join, leaving schop, and the final cut of two
    // characters applies only to the end of the joined line.
    QTest::newRow("a line that begins with bis joins the one before")
        << QByteArrayList{"a.pas", "SA='a';\nbisschop='x';\n"} << QStringList{"SA=a';schop='x"};
    QTest::newRow("a constant cut after its opening apostrophe")
        << QByteArrayList{"a.pas", "SCut='\nSNext='n';\n"} << QStringList{"SNext=n"};
    // The length 21 is given explicitly because a plain C string would stop at the NUL; the
    // expected text has 8 characters for the same reason.
    QTest::newRow("NUL characters and no line end")
        << QByteArrayList{"a.pas", QByteArray("SNul='a\0b';\nSEnd='e';", 21)}
        << QStringList{QString::fromUtf16(u"SNul=a\0b", 8), "SEnd=e"};
}

void TestTemplateWriter::collectSourceTexts()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QStringList, misc);

    QTemporaryDir dir;
    // Names and contents alternate, so the index moves by two; the i + 1 bound keeps the content
    // lookup inside the list.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        QVERIFY(writeFile(dir.filePath(QString::fromLatin1(files.at(i))), files.at(i + 1)));
    TTntMemIniFile store(QString{});
    CollectSourceTexts(store, dir.path());

    TTntStringList lines;
    store.GetSectionLines(QStringLiteral("Misc"), lines);
    // The lists are compared in order, so this also checks the sequence of files and lines.
    QCOMPARE(lines.Lines(), misc);
    TTntStringList sections;
    store.GetSectionNames(sections);
    // Without any collected text not even an empty Misc section may appear, and no other section
    // may appear in any row.
    QCOMPARE(sections.Count(), misc.isEmpty() ? 0 : 1);
}

#ifdef Q_OS_WIN
// Windows keeps pipes out of folders; a source another program holds cannot
// be read and is reported, without waiting.
void TestTemplateWriter::heldSourceIsReported()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.pas"), "SA='a';\n"));
    const lumra::testing::BlockedFile held(dir.filePath("b.pas"), "SB='b';\n");
    QVERIFY(held.made());
    TTntMemIniFile store(QString{});
    // One unreadable source fails the whole call, even though a.pas beside it can be read.
    QVERIFY_THROWS_EXCEPTION(lumra::Error, CollectSourceTexts(store, dir.path()));
}
#else
void TestTemplateWriter::pipeNamedLikeASourceIsSkipped()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.pas"), "SA='a';\n"));
    const lumra::testing::BlockedFile pipe(dir.filePath("b.pas"));
    QVERIFY(pipe.made());
    TTntMemIniFile store(QString{});
    CollectSourceTexts(store, dir.path()); // would wait for a writer if it opened the pipe
    // The default "-" differs from the expected value, so a missing key cannot pass for a
    // collected one.
    QCOMPARE(store.GetString("Misc", "SA", "-"), QStringLiteral("a"));
}
#endif

void TestTemplateWriter::windowKeysAndCompletedMisc()
{
    QTemporaryDir dir;
    // The old section is absent from the expected bytes below: the template replaces the earlier
    // file and merges nothing from it.
    QVERIFY(writeFile(dir.filePath("Custom.ini"), utf16le({"[Old]", "K=V", ""})));
    QVERIFY(writeFile(dir.filePath("UTexts.pas"), "SHello='Hallo';\n"));

    ProbeForm probe(QStringLiteral("frmProbe"), QStringLiteral("Proef"));
    probe.label("Label1", "Label1"); // caption equal to its name
    // A caption of "-" or an empty one yields no key, like a caption equal to the component's
    // name.
    probe.label("Label2", "-");
    probe.label("Label3", "");
    probe.label("Label4", "Vier");
    // Only the lower-case prefix out excludes a component. OutLabel and OUTINFO differ in letter
    // case and are written.
    probe.label("outLabel", "overgeslagen");
    probe.label("OutLabel", "wel");
    probe.label("OUTINFO", "ook");
    auto* ok = probe.add<QPushButton>("btnOK");
    ok->setText("OK");
    ok->setToolTip("Bevestigen");
    probe.add<lumra::PlainButton>("btn1")->setCaption("&1");
    auto* group = probe.add<lumra::RadioGroup>("rgChoice");
    group->setTitle("Keuze");
    // The empty item still gets its key, Items[1]=, so the numbering matches the positions in the
    // group.
    group->setItems({"a", "", "c"});
    probe.add<lumra::PictureBox>("Image1")->setToolTip("Logo");
    probe.finish();
    // Without a name the title is left out but the items are written, with nothing between the two
    // dots: frmProbe..Items[0]=p. The unnamed label below gives no key at all.
    auto* unnamedGroup = new lumra::RadioGroup(&probe);
    unnamedGroup->setTitle("niet");
    unnamedGroup->setItems({"p"});
    probe.addComponent(unnamedGroup);
    auto* unnamedLabel = new QLabel("zonder naam", &probe);
    probe.addComponent(unnamedLabel);

    // A window titled with its own name whose components give nothing: no section.
    ProbeForm same(QStringLiteral("frmSame"), QStringLiteral("frmSame"));
    same.label("Label1", "Label1");
    same.finish();
    // A window titled with its own name, with one text.
    ProbeForm third(QStringLiteral("frmThird"), QStringLiteral("frmThird"));
    third.add<QPushButton>("btnClose")->setText("Sluiten");
    third.finish();

    // Defaults only fill gaps: SHello keeps Hallo from UTexts.pas. CRLF counts as one break and a
    // lone CR or LF as one each, so SA gets one mark and SB two. The empty SC is still written.
    const QList<QPair<QString, QString>> defaults = {
        {"SHello", "niet gebruikt"}, {"SA", "een\r\ntwee"}, {"SB", "x\ry\nz"}, {"SC", ""}};
    // The null entry checks that a missing window is passed over and the ones after it are still
    // written.
    WriteCustomIni(dir.path(), {&probe, nullptr, &same, &third}, defaults);

    const QByteArray expected = utf16le({
        "[frmProbe]",
        "frmProbe.Caption=Proef",
        "frmProbe.Label4.Caption=Vier",
        "frmProbe.OutLabel.Caption=wel",
        "frmProbe.OUTINFO.Caption=ook",
        "frmProbe.btnOK.Caption=OK",
        "frmProbe.btnOK.Hint=Bevestigen",
        "frmProbe.btn1.Caption=&1",
        "frmProbe.rgChoice.Caption=Keuze",
        "frmProbe.rgChoice.Items[0]=a",
        "frmProbe.rgChoice.Items[1]=",
        "frmProbe.rgChoice.Items[2]=c",
        "frmProbe.Image1.Hint=Logo",
        "frmProbe..Items[0]=p",
        "",
        "[frmThird]",
        "frmThird.btnClose.Caption=Sluiten",
        "",
        "[Misc]",
        "SHello=Hallo",
        "SA=een*|*twee",
        "SB=x*|*y*|*z",
        "SC=",
        "",
    });
    QCOMPARE(readAll(dir.filePath("Custom.ini")), expected);
}

void TestTemplateWriter::descriptionRunningOnKeepsItsBreak()
{
    // A file trims its values: a trailing space would be lost, and the two
    // parts of a description would run into each other.
    QTemporaryDir dir;
    WriteCustomIni(dir.path(), {},
                   {{"SOn", "eerste deel. "}, {"SBreak", "regel\r\n \t"}, {"SInner", "a  b"}});
    TTntMemIniFile written(dir.filePath("Custom.ini"));
    // The one trailing space is replaced by two marks, which survive trimming when the file is
    // read back.
    QCOMPARE(written.GetString("Misc", "SOn", "-"), QStringLiteral("eerste deel.*|**|*"));
    // Blanks after the final break are dropped and the break becomes a single mark; the text
    // already ends in a break, so no second one is added.
    QCOMPARE(written.GetString("Misc", "SBreak", "-"), QStringLiteral("regel*|*"));
    QCOMPARE(written.GetString("Misc", "SInner", "-"), QStringLiteral("a  b"));
}

void TestTemplateWriter::templateThatCannotBeSaved_data()
{
    QTest::addColumn<QString>("kind");
#ifdef Q_OS_WIN
    QTest::newRow("Custom.ini held by another handle") << "held";
#else
    QTest::newRow("disk full") << "disk full";
#endif
    QTest::newRow("source larger than any program source") << "huge source";
    QTest::newRow("program folder missing") << "missing folder";
    QTest::newRow("program folder is a file") << "folder is a file";
    QTest::newRow("Custom.ini is a folder") << "Custom.ini is a folder";
}

void TestTemplateWriter::templateThatCannotBeSaved()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString folder = dir.path();
    const QByteArray earlier = utf16le({"[Old]", "K=V", ""});
    QVERIFY(writeFile(dir.filePath("Custom.ini"), earlier));
    // This is the message for failures at the target itself; the branches below change it where
    // the path or the failing step differs.
    QString expected = "Cannot create file " + folder + "/Custom.ini";
    std::unique_ptr<lumra::testing::BlockedFile> held;
    if (kind == "held") {
        held = std::make_unique<lumra::testing::BlockedFile>(dir.filePath("Custom.ini"), earlier);
        QVERIFY(held->made());
    }
    if (kind == "huge source") {
        QFile huge(dir.filePath("Huge.pas"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over the limit is enough to have the source refused. The error names the source
        // and not Custom.ini.
        QVERIFY(huge.resize(SourceTextCollector::MaxSourceSize + 1)); // sparse
        expected = "Cannot open file " + huge.fileName();
    } else if (kind == "missing folder") {
        folder = dir.filePath("gone");
        expected = "Cannot create file " + folder + "/Custom.ini";
    } else if (kind == "folder is a file") {
        // The earlier Custom.ini doubles as the folder, so the target path runs through a regular
        // file and cannot be created.
        folder = dir.filePath("Custom.ini");
        expected = "Cannot create file " + folder + "/Custom.ini";
    } else if (kind == "Custom.ini is a folder") {
        QVERIFY(QFile::remove(dir.filePath("Custom.ini")));
        // The inner folder keeps Custom.ini from being empty, and its survival is checked at the
        // end.
        QVERIFY(QDir(dir.path()).mkpath("Custom.ini/kept"));
    }
    // Enough text that the new file is far larger than the space left.
    const QList<QPair<QString, QString>> texts = {{"SLong", QString(64 * 1024, u'x')}};

#ifndef Q_OS_WIN
    struct rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*savedHandler)(int) = SIG_DFL;
    if (kind == "disk full") {
        // A write past this size fails as on a full disk; the signal the
        // kernel sends with it would otherwise end the test.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered, so the saved value can be put back without special
        // rights. The text alone takes 128 KiB in UTF-16 against these 4096 bytes.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
#endif
    QString error;
    // Catching the error here lets the cleanup below run first. If nothing is thrown, error stays
    // empty and the comparison with expected fails.
    try {
        WriteCustomIni(folder, {}, texts);
    } catch (const lumra::Error& e) {
        error = e.message();
    }
#ifndef Q_OS_WIN
    if (kind == "disk full") {
        // The limit holds for the whole process, so it is restored before the result checks, where
        // a failing QCOMPARE would leave the function.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, savedHandler);
    }
#endif
    // The handle has to be released before Custom.ini is read back; in rows without one this does
    // nothing.
    held.reset();
    QCOMPARE(error, expected);
    if (kind == "Custom.ini is a folder")
        QVERIFY(QFileInfo::exists(dir.filePath("Custom.ini/kept")));
    else
        QCOMPARE(readAll(dir.filePath("Custom.ini")), earlier);
    // Nothing half-written is left behind.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("Huge.pas");
    QCOMPARE(left, kind == "Custom.ini is a folder" ? QStringList{} : QStringList{"Custom.ini"});
}

// The windows need a QApplication, which this macro creates when Qt Widgets is in use. The moc
// include follows because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTemplateWriter)
#include "tst_templatewriter.moc"
