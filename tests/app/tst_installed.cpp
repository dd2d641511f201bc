// The program as a user starts it from a terminal or a menu: --help and
// --version, Qt's own options, and a copy installed into a staging folder
// (DESTDIR) that finds its language files through XDG_DATA_DIRS.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "localisation/MemIniFileUnicode.h"
#include "tests/support/ProgramRun.h"

using lumra::testing::errorOutputUntil;
using lumra::testing::Finished;
using lumra::testing::runProgram;

namespace {

// Starts the program as a child process and compares its exit code, output and log with fixed
// expectations, and checks the file tree of a staged installation. The option tests run the binary
// named by LUMRA_PROGRAM, while the other tests look below the usr folder of LUMRA_STAGE, so that
// tree has to be filled before they run. Settings reach the child through its arguments and
// environment. The tests share these constants and keep no state between them.
const QString program = QStringLiteral(LUMRA_PROGRAM);
const QString stage = QStringLiteral(LUMRA_STAGE) + QLatin1String("/usr");
const QString appId = QStringLiteral(LUMRA_APP_ID);

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// contains() in the caller.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestInstalled : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void unknownPlatformEndsWithAMessage();
    void installedFiles();
    void oneApplicationIdEverywhere();
    void installedProgramFindsItsLanguages();
};

void TestInstalled::helpAndVersion_data()
{
    lumra::testing::addHelpAndVersionRows();
}

void TestInstalled::helpAndVersion()
{
    QFETCH(QString, argument);
    QFETCH(bool, help);
    // The test creates none of the folders below this one, so the help has to list search folders
    // that need not exist.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No window may open: with this platform one could not.
    env.insert("QT_QPA_PLATFORM", "nosuch");
    env.insert("XDG_DATA_HOME", home.filePath("mine"));
    env.insert("XDG_DATA_DIRS", home.filePath("one") + ":" + home.filePath("two"));
    const Finished run = runProgram(program, {argument}, env);

    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 0);
    // Even a single warning on the error output fails the test.
    QCOMPARE(run.err, QString());
    if (!help) {
        QCOMPARE(run.out, QStringLiteral("Lumra " LUMRA_VERSION "\n"));
        return;
    }
    QVERIFY2(run.out.startsWith("Usage: lumra"), qPrintable(run.out));
    QVERIFY(run.out.contains("-FillCustomIni"));
    QVERIFY(run.out.contains("--version"));
    // The folders in the order they are searched, the program's own first.
    const QStringList folders{
        QFileInfo(program).absolutePath(), home.filePath("mine/lumra/languages"),
        home.filePath("one/lumra/languages"), home.filePath("two/lumra/languages")};
    // indexOf() gives -1 for a folder that is not listed, and -1 > -1 is false, so this start
    // value makes a missing first folder fail too.
    qsizetype previous = -1;
    for (const QString& folder : folders) {
        // The two leading spaces and the line end tie the match to the end of a line, so a longer
        // path that merely begins with this folder does not count.
        const qsizetype at = run.out.indexOf("  " + folder + "\n");
        QVERIFY2(at > previous, qPrintable(folder));
        previous = at;
    }
    // The full stop tells this folder from the longer mine/lumra/languages listed above.
    QVERIFY(run.out.contains(home.filePath("mine/lumra") + "."));
}

void TestInstalled::unknownPlatformEndsWithAMessage()
{
    const Finished run = runProgram(program, {"-platform", "nosuch"});
    // Qt itself aborts when it finds no platform plugin; a normal exit with code 1 shows that the
    // program ended in an orderly way instead.
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("nosuch"), qPrintable(run.err));
    QVERIFY2(run.err.contains("lumra: cannot start"), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

void TestInstalled::installedFiles()
{
    // The list is compared as a whole, so a file installed in addition fails the test just as a
    // missing one does.
    QStringList expected{"bin/lumra",
                         "share/applications/" + appId + ".desktop",
                         "share/metainfo/" + appId + ".metainfo.xml",
                         "share/icons/hicolor/scalable/apps/" + appId + ".svg",
                         "share/man/man1/lumra.1.gz",
                         "share/doc/lumra/copyright",
                         "share/doc/lumra/changelog.gz"};
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId);
    // Every language file of the source tree, however many there are.
    const QStringList languages =
        QDir(QStringLiteral(LUMRA_SOURCE_DIR "/languages")).entryList({"*.lng"}, QDir::Files);
    // A wrong source folder would give an empty list, and the loop below would then expect no
    // language files at all.
    QVERIFY(languages.size() >= 2);
    for (const QString& language : languages)
        expected << "share/lumra/languages/" + language;

    QStringList installed;
    QDirIterator it(stage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        installed << QDir(stage).relativeFilePath(it.next());
    // QDirIterator promises no order, so both lists are sorted before they are compared.
    installed.sort();
    expected.sort();
    QCOMPARE(installed, expected);

    QVERIFY(QFileInfo(stage + "/bin/lumra").isExecutable());
    // Each picture is as large as the folder it stands in says.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                              .arg(stage)
                              .arg(size)
                              .arg(appId));
        // A picture that cannot be loaded has size 0 x 0 and fails here as well.
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }
    QVERIFY(readText(stage + "/share/icons/hicolor/scalable/apps/" + appId + ".svg")
                .contains("viewBox=\"0 0 128 128\""));
    QVERIFY(
        readText(stage + "/share/doc/lumra/copyright").contains("Permission is hereby granted"));
}

void TestInstalled::oneApplicationIdEverywhere()
{
    const QString desktop = readText(stage + "/share/applications/" + appId + ".desktop");
    // The line ends on both sides make the whole line match, not just a part of a longer value.
    QVERIFY(desktop.contains("\nIcon=" + appId + "\n"));
    QVERIFY(desktop.contains("\nExec=lumra\n"));
    const QString metainfo = readText(stage + "/share/metainfo/" + appId + ".metainfo.xml");
    QVERIFY(metainfo.contains("<id>" + appId + "</id>"));
    QVERIFY(
        metainfo.contains("<launchable type=\"desktop-id\">" + appId + ".desktop</launchable>"));
    QVERIFY(metainfo.contains("<binary>lumra</binary>"));
    // The version has to be that of this build; of the date only the form counts, four, two and
    // two digits.
    const QRegularExpression release("<release version=\"" LUMRA_VERSION
                                     "\" date=\"\\d{4}-\\d\\d-\\d\\d\"");
    QVERIFY(metainfo.contains(release));
}

void TestInstalled::installedProgramFindsItsLanguages()
{
    QTemporaryDir home;
    const QString own = home.filePath("data/lumra/languages");
    QVERIFY(QDir().mkpath(own));
    {
        // The file has to be saved before the program starts and reads the folder.
        TTntMemIniFile ini(own + "/Mine.lng");
        ini.PutString("Language", "Language", "Mine");
        ini.PutInteger("Language", "ID", 1045);
        ini.SaveFile();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    // This replaces the system's own list, so a copy installed elsewhere on the machine cannot add
    // its files through it.
    env.insert("XDG_DATA_DIRS", stage + "/share");
    // All three variables are set so that the language of the machine does not decide which file
    // is applied; the last check expects English.
    env.insert("LC_ALL", "en_US.UTF-8");
    env.insert("LANG", "en_US.UTF-8");
    env.insert("LANGUAGE", "en");
    // Without this rule the debug lines that the checks below search for would not be written.
    env.insert("QT_LOGGING_RULES", "lumra.languages.debug=true");

    // The language is applied once the splash window has closed by itself.
    bool stillRunning = false;
    const QString log =
        errorOutputUntil(stage + "/bin/lumra", env, "language applied", &stillRunning);
    QVERIFY2(stillRunning, qPrintable(log));
    const QString shipped = stage + "/share/lumra/languages/";
    QVERIFY2(log.contains("language file \"" + shipped + "English.lng\""), qPrintable(log));
    QVERIFY2(log.contains("language file \"" + shipped + "Nederlands.lng\""), qPrintable(log));
    QVERIFY2(log.contains("language file \"" + own + "/Mine.lng\""), qPrintable(log));
    QVERIFY2(log.contains("language applied \"" + shipped + "English.lng\""), qPrintable(log));
}

QTEST_MAIN(TestInstalled)
#include "tst_installed.moc"
