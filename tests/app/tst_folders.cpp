// The folders of an installed copy: language files gathered from the
// program's folder, the user's own folder and the system's folders, the
// translation template when the program's folder is read-only, and the
// program's icon on every window.

#include "tests/support/AppFixture.h"
#include "tests/support/TestFiles.h"

#include "app/Application.h"
#include "app/UfrmMain.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Environment.h"
#include "platform/Form.h"
#include "resources/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using lumra::testing::AppRun;

namespace {

// Writes the smallest language file these tests need: a section holding a display name and an ID.
// The QVERIFY below leaves only this helper when it fails, so the calling test carries on and
// fails later on the missing language.
void writeLanguageFile(const QString& folder, const QString& file, const QString& name, int id)
{
    // The folder has to exist before the file can be saved in it; mkpath also succeeds when it is
    // already there, as on the second file of a folder.
    QVERIFY(QDir().mkpath(folder));
    TTntMemIniFile ini(folder + QLatin1Char('/') + file);
    ini.PutString(QStringLiteral("Language"), QStringLiteral("Language"), name);
    ini.PutInteger(QStringLiteral("Language"), QStringLiteral("ID"), id);
    ini.SaveFile();
}

// Root is not stopped by folder permissions; while one lives, the program
// runs as the unprivileged user "nobody" instead. Windows' folder rights
// cannot be taken away in a test (see unwritableFolder).
class OrdinaryUser {
public:
#ifdef Q_OS_WIN
    OrdinaryUser() = default;
#else
    // Only the effective user changes, so the real user stays root and the destructor may switch
    // back. A run started by an ordinary user stops at the first test, leaves m_switched false and
    // relies on the folder permissions as they are.
    OrdinaryUser() : m_switched(geteuid() == 0 && seteuid(65534) == 0) {}
    ~OrdinaryUser()
    {
        // Carrying on as the wrong user would spoil every later test, so the whole run is aborted
        // here.
        if (m_switched && seteuid(0) != 0)
            qFatal("cannot return to root");
    }
#endif
    // A copy would switch back to root when it died, while the first object was still meant to
    // hold the lower rights.
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

#ifdef Q_OS_WIN
// A folder no file can be made in: on Windows a name already taken by a file,
// as folder rights cannot be taken away in a test.
QString unwritableFolder(const QString& path)
{
    // No folder can be made below a plain file, so every attempt to create something under the
    // returned path fails.
    return lumra::testing::writeFile(path, "a file, not a folder") ? path + "/folder" : QString();
}
#endif

// The execute bits stay set because a folder without them cannot be entered: files inside it could
// not even be looked up, let alone refused for writing.
const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// Write access goes to everybody, as the temporary folders belong to the user who started the
// tests and the switched user is neither owner nor group.
const QFile::Permissions writableByAll =
    readOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

} // namespace

// Qt Test runs the private slots one by one and pairs each with the slot of the same name plus
// "_data", running it once per row that slot adds.
class TestFolders : public QObject {
    Q_OBJECT
private slots:
    void languagesFromAllFolders();
    void desktopFolders_data();
    void desktopFolders();
    void templateFolder_data();
    void templateFolder();
    void everyWindowShowsTheProgramIcon();
    void iconHasThePixelsOfTheInstalledFiles_data();
    void iconHasThePixelsOfTheInstalledFiles();
    void namesBeyondAscii();
};

void TestFolders::languagesFromAllFolders()
{
    AppRun run(19);
    QTemporaryDir data;
    const QString user = data.filePath("home/lumra/languages");
    const QString local = data.filePath("local/lumra/languages");
    const QString system = data.filePath("usr/lumra/languages");
    writeLanguageFile(run.folder.path(), "Beta.lng", "Beta beside the program", 31);
    writeLanguageFile(run.folder.path(), "Delta.lng", "Delta beside the program", 33);
    writeLanguageFile(user, "Alpha.lng", "Alpha of the user", 30);
    writeLanguageFile(user, "Delta.lng", "Delta of the user", 34);
    writeLanguageFile(user, "Gamma.lng", "Gamma of the user", 32);
    writeLanguageFile(local, "Gamma.lng", "Gamma of the system", 35);
    writeLanguageFile(local, "Epsilon.lng", "Epsilon of the system", 36);
    writeLanguageFile(system, "Epsilon.lng", "Epsilon of the distribution", 37);
    writeLanguageFile(system, "Zeta.lng", "Zeta of the distribution", 38);
    // The order is the precedence: for a file name found twice, the earlier folder wins. Delta.lng
    // comes from the program's folder, Gamma.lng from the user's and Epsilon.lng from the local
    // one. The missing folder must simply add nothing.
    run.env.languageFolders = {run.folder.path(), user, data.filePath("missing/lumra/languages"),
                               local, system};
    run.create();

    // The list is ordered by language name, not by folder: "Alpha of the user" precedes "Beta
    // beside the program" although the program's folder is searched first.
    const QStringList expected{"Alpha of the user",        "Beta beside the program",
                               "Delta beside the program", "Epsilon of the system",
                               "Gamma of the user",        "Zeta of the distribution"};
    QStringList names, files;
    for (const TLanguageItem& item : frmMain->Languages) {
        names << item.LanguageName;
        files << item.FileName;
        QCOMPARE(item.Button->text(), item.LanguageName);
    }
    QCOMPARE(names, expected);
    // The paths prove which copy of each duplicate was taken.
    QCOMPARE(files,
             QStringList({user + "/Alpha.lng", run.path("Beta.lng"), run.path("Delta.lng"),
                          local + "/Epsilon.lng", user + "/Gamma.lng", system + "/Zeta.lng"}));
    // The buttons stand in that order, one row apart.
    for (int k = 1; k < frmMain->Languages.size(); ++k)
        QVERIFY(frmMain->Languages.at(k).Button->y() > frmMain->Languages.at(k - 1).Button->y());

    // A user's file that is no language still hides the installed one of that name.
    QFile::remove(user + "/Gamma.lng");
    QVERIFY(lumra::testing::writeFile(user + "/Gamma.lng", "not a language file"));
    run.stop();
    run.create();
    // Without this check an empty list would pass the loop below without testing anything.
    QVERIFY(!frmMain->Languages.isEmpty());
    for (const TLanguageItem& item : frmMain->Languages)
        QVERIFY(!item.FileName.endsWith("Gamma.lng"));
}

void TestFolders::desktopFolders_data()
{
    QTest::addColumn<bool>("set");
#ifdef Q_OS_WIN
    QTest::newRow("roaming application data") << true;
#else
    QTest::newRow("XDG variables set") << true;
    QTest::newRow("XDG variables unset") << false;
#endif
}

#ifdef Q_OS_WIN
// Beside the program, the user's roaming folder (the one %APPDATA% names),
// then the languages folder of the installed program.
void TestFolders::desktopFolders()
{
    // The variable holds backslashes, while the expected paths are built with forward slashes.
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appData.isEmpty());
    QCOMPARE(lumra::standardUserDataFolder(), appData + "/Lumra");
    QCOMPARE(lumra::standardLanguageFolders("C:/Program Files/Lumra"),
             QStringList({"C:/Program Files/Lumra", appData + "/Lumra/languages",
                          "C:/Program Files/Lumra/languages"}));
}
#else
void TestFolders::desktopFolders()
{
    QFETCH(bool, set);
    QTemporaryDir home;
    // A variable that was not set gives a null QByteArray, which differs from one set to an empty
    // value; the restoring lines below depend on that.
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME"),
                     oldDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("HOME", QFile::encodeName(home.path()));
    if (set) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(home.filePath("one") + ":" + home.filePath("two")));
    } else {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }
    // Both answers are fetched before the environment is put back, and compared only afterwards: a
    // failing QCOMPARE returns at once and would otherwise leave the changed variables to later
    // tests.
    const QStringList folders = lumra::standardLanguageFolders("/opt/lumra/bin");
    const QString userData = lumra::standardUserDataFolder();
    qputenv("HOME", oldHome);
    oldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldData);
    oldDirs.isNull() ? qunsetenv("XDG_DATA_DIRS") : qputenv("XDG_DATA_DIRS", oldDirs);

    // With the variables unset, the XDG defaults apply: .local/share below HOME for the user, then
    // /usr/local/share and /usr/share for the system.
    const QString own = set ? home.filePath("data") : home.filePath(".local/share");
    QCOMPARE(userData, own + "/lumra");
    const QStringList system = set ? QStringList{home.filePath("one"), home.filePath("two")}
                                   : QStringList{"/usr/local/share", "/usr/share"};
    QCOMPARE(folders,
             QStringList({"/opt/lumra/bin", own + "/lumra/languages",
                          system.at(0) + "/lumra/languages", system.at(1) + "/lumra/languages"}));
}
#endif

void TestFolders::templateFolder_data()
{
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<bool>("userFolderWritable");
    QTest::newRow("program folder writable") << true << true;
    QTest::newRow("program folder read-only") << false << true;
    QTest::newRow("no folder writable") << false << false;
}

void TestFolders::templateFolder()
{
    QFETCH(bool, programFolderWritable);
    QFETCH(bool, userFolderWritable);
    AppRun run(19, {"-FillCustomIni"});
    QTemporaryDir data;
    // The lumra folder below does not exist yet, so denying writes to its parent is enough to stop
    // it from being created.
    QVERIFY(QFile::setPermissions(data.path(), userFolderWritable ? writableByAll : readOnly));
    run.env.userDataFolder = data.filePath("share/lumra");
#ifdef Q_OS_WIN
    if (!userFolderWritable)
        run.env.userDataFolder = unwritableFolder(data.filePath("share"));
    if (!programFolderWritable)
        run.env.programFolder = unwritableFolder(run.path("Lumra"));
#endif
    run.create();
    // Rights are taken away only after create(), so the read-only folder is met by show(), which
    // writes the template.
    QVERIFY(
        QFile::setPermissions(run.folder.path(), programFolderWritable ? writableByAll : readOnly));
    {
        // The inner block ends this object's life before the permissions are restored; when root
        // started the run, the switched user does not own the folders and could not change them.
        OrdinaryUser user;
        frmMain->show();
    }
    // Restored before the first check, since a failing check returns from the test and the
    // temporary folders must still be removable.
    QFile::setPermissions(run.folder.path(), writableByAll);
    QFile::setPermissions(data.path(), writableByAll);

    const QString expected =
        programFolderWritable ? run.path("Custom.ini") : run.env.userDataFolder + "/Custom.ini";
    QCOMPARE(QFileInfo::exists(run.path("Custom.ini")), programFolderWritable);
    QCOMPARE(QDir(run.folder.path()).entryList(QDir::Files | QDir::Hidden).contains("Custom.ini"),
             programFolderWritable);
    if (!userFolderWritable) {
        // When both folders refuse, the single error names the file in the user's folder, the last
        // place tried, and the program neither reports a path nor asks to quit.
        QCOMPARE(run.services.errors, QStringList{"Cannot create file " + expected});
        QVERIFY(run.services.output.isEmpty());
        QCOMPARE(run.services.quitRequests, 0);
        return;
    }
    QVERIFY(run.services.errors.isEmpty());
    QCOMPARE(run.services.output, QStringList{QDir::toNativeSeparators(expected)});
    QVERIFY(QFileInfo(expected).size() > 1000);
    TTntMemIniFile written(expected);
    // The fallback "?" comes back if the key is missing, so the comparison also fails for a
    // template without the caption.
    QCOMPARE(written.GetString("frmMain", "frmMain.btnStart.Caption", "?"),
             frmMain->btnStart->text());
    QCOMPARE(run.services.messages.size(), 1);
    QCOMPARE(run.services.messages.first().text,
             QStringLiteral("-FillCustomIni is ready, program will be halted."));
    QCOMPARE(run.services.quitRequests, 1);
}

void TestFolders::everyWindowShowsTheProgramIcon()
{
    AppRun run;
    run.create();
    const QList<lumra::Form*> windows = lumra::ApplicationWindows();
    // The count keeps the loop from passing on an empty or shortened list; it has to change when a
    // window is added or removed.
    QCOMPARE(windows.size(), 6);
    for (lumra::Form* window : windows) {
        const QIcon icon = window->windowIcon();
        QVERIFY2(!icon.isNull(), qPrintable(window->objectName()));
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(48).toImage().size(), QSize(48, 48));
    }
}

void TestFolders::iconHasThePixelsOfTheInstalledFiles_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

// The windows carry the icon's pixels without its PNG files: the desktop,
// which shows the installed files, must show the same picture.
void TestFolders::iconHasThePixelsOfTheInstalledFiles()
{
    QFETCH(int, size);
    const QImage installed =
        QImage(QStringLiteral(LUMRA_SOURCE_DIR "/resources/icons/lumra-%1.png").arg(size));
    // A file that is missing or unreadable gives a null image of size 0 x 0, which fails here
    // rather than in the pixel comparison.
    QCOMPARE(installed.size(), QSize(size, size));
    const QImage shown = lumra::programIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(shown.size(), QSize(size, size));
    // Images of different formats do not compare equal, so both are converted to one.
    // Premultiplying also drops the colour hidden in fully transparent pixels: 0x00FF0000 and
    // 0x00000000 both become 0.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A user folder such as C:\Users\José and a file such as Français.lng.
void TestFolders::namesBeyondAscii()
{
    // The number matches the ID of the language file written below, whose button is expected to be
    // checked once the window is shown.
    AppRun run(12, {"-FillCustomIni"});
    QTemporaryDir data;
    const QString home = data.filePath(QString::fromUtf8("José"));
    // The letter Ĳ (U+0132) lies outside Latin-1, unlike é and ç, so a path squeezed through
    // Latin-1 on its way would be caught here.
    const QString program = home + QString::fromUtf8("/Programs/Lumra Ĳssel");
    QVERIFY(QDir().mkpath(program));
    writeLanguageFile(home + "/Lumra/languages", QString::fromUtf8("Français.lng"),
                      QString::fromUtf8("Français"), 12);
    // The environment is filled in before create(), which gathers the languages from it.
    run.env.programFolder = program;
    run.env.languageFolders = {program, home + "/Lumra/languages"};
    run.env.userDataFolder = home + "/Lumra";
    run.create();
    QCOMPARE(frmMain->Languages.size(), 1);
    QCOMPARE(frmMain->Languages.first().FileName,
             home + QString::fromUtf8("/Lumra/languages/Français.lng"));
    frmMain->show();
    QVERIFY(run.services.errors.isEmpty());
    QVERIFY(frmMain->Languages.first().Button->isChecked());
    QCOMPARE(LangIni()->FileName(), frmMain->Languages.first().FileName);
    // The program's folder is writable here, so the template belongs there and not in the user's
    // data folder.
    const QString written = program + "/Custom.ini";
    QCOMPARE(run.services.output, QStringList{QDir::toNativeSeparators(written)});
    QVERIFY(QFileInfo(written).size() > 1000);
}

// The class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
