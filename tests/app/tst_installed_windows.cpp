// The Windows program as a user starts it from a console or the Start menu:
// --help and --version, Qt's own options, the program's icon and version
// information, and a copy installed into a staging folder that finds its
// language files beside itself and in the user's roaming folder.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "localisation/MemIniFileUnicode.h"
#include "tests/support/ProgramRun.h"

#include <windows.h>

using lumra::testing::errorOutputUntil;
using lumra::testing::Finished;

namespace {

// Built on another system, the folder has no drive letter yet.
const QString stage = QFileInfo(QStringLiteral(LUMRA_STAGE)).absoluteFilePath();
const QString program = stage + QLatin1String("/Lumra.exe");

Finished runProgram(const QStringList& arguments,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    // Standard output in text mode ends lines with CR LF on Windows.
    Finished run = lumra::testing::runProgram(program, arguments, env);
    run.out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    run.err.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return run;
}

QString appData()
{
    return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
}

// A string of the version information's English block.
QString versionString(const QByteArray& info, const wchar_t* name)
{
    void* value = nullptr;
    UINT size = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(info.constData(), path.c_str(), &value, &size) || size == 0)
        return QString();
    return QString::fromWCharArray(static_cast<const wchar_t*>(value));
}

} // namespace

class TestInstalledWindows : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void unknownPlatformEndsWithAMessage();
    void installedFiles();
    void iconVersionAndNoConsole();
    void installedProgramFindsItsLanguages();
};

void TestInstalledWindows::helpAndVersion_data()
{
    lumra::testing::addHelpAndVersionRows();
}

void TestInstalledWindows::helpAndVersion()
{
    QFETCH(QString, argument);
    QFETCH(bool, help);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No window may open: with this platform one could not.
    env.insert("QT_QPA_PLATFORM", "nosuch");
    const Finished run = runProgram({argument}, env);

    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QString());
    if (!help) {
        QCOMPARE(run.out, QStringLiteral("Lumra " LUMRA_VERSION "\n"));
        return;
    }
    QVERIFY2(run.out.startsWith("Usage: lumra"), qPrintable(run.out));
    QVERIFY(run.out.contains("-FillCustomIni"));
    // The folders in the order they are searched, the program's own first.
    const QStringList folders{stage, appData() + "/Lumra/languages", stage + "/languages"};
    qsizetype previous = -1;
    for (const QString& folder : folders) {
        const qsizetype at = run.out.indexOf("  " + QDir::toNativeSeparators(folder) + "\n");
        QVERIFY2(at > previous, qPrintable(folder + "\n" + run.out));
        previous = at;
    }
    QVERIFY(run.out.contains(QDir::toNativeSeparators(appData() + "/Lumra") + "."));
}

void TestInstalledWindows::unknownPlatformEndsWithAMessage()
{
    const Finished run = runProgram({"-platform", "nosuch"});
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("nosuch"), qPrintable(run.err));
    QVERIFY2(run.err.contains("lumra: cannot start"), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

void TestInstalledWindows::installedFiles()
{
    QStringList expected{"Lumra.exe"};
    // Every language file of the source tree, however many there are.
    const QStringList languages =
        QDir(QStringLiteral(LUMRA_SOURCE_DIR "/languages")).entryList({"*.lng"}, QDir::Files);
    QVERIFY(languages.size() >= 2);
    expected << languages;

    QStringList installed;
    QDirIterator it(stage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        installed << QDir(stage).relativeFilePath(it.next());
    installed.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(installed, expected);
}

// What Explorer shows of the file, and a program that opens no console window.
void TestInstalledWindows::iconVersionAndNoConsole()
{
    const std::wstring path = QDir::toNativeSeparators(program).toStdWString();
    DWORD ignored = 0;
    QByteArray info(int(GetFileVersionInfoSizeW(path.c_str(), &ignored)), '\0');
    QVERIFY(!info.isEmpty());
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, DWORD(info.size()), info.data()));
    QCOMPARE(versionString(info, L"ProductName"), QStringLiteral("Lumra"));
    QCOMPARE(versionString(info, L"ProductVersion"), QStringLiteral(LUMRA_VERSION));
    QCOMPARE(versionString(info, L"OriginalFilename"), QStringLiteral("Lumra.exe"));

    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    QVERIFY(module);
    HRSRC group = FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const bool hasIcon = group != nullptr && SizeofResource(module, group) >= 6 + 14;
    // Each size of the icon, from 16 to 256 pixels.
    const int sizes =
        hasIcon ? *reinterpret_cast<const WORD*>(
                      static_cast<const char*>(LockResource(LoadResource(module, group))) + 4)
                : 0;
    FreeLibrary(module);
    QVERIFY(hasIcon);
    QCOMPARE(sizes, 7);

    QFile exe(program);
    QVERIFY(exe.open(QIODevice::ReadOnly));
    const QByteArray head = exe.read(4096);
    const quint32 pe = *reinterpret_cast<const quint32*>(head.constData() + 0x3c);
    QVERIFY(head.mid(pe, 4) == QByteArray("PE\0\0", 4));
    // The optional header follows the 4-byte mark and the 20-byte file header.
    const quint16 subsystem = *reinterpret_cast<const quint16*>(head.constData() + pe + 24 + 68);
    QCOMPARE(subsystem, quint16(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

void TestInstalledWindows::installedProgramFindsItsLanguages()
{
    const QString own = appData() + "/Lumra/languages";
    QVERIFY(QDir().mkpath(own));
    const QString mine =
        own + "/Mine-" + QString::number(QCoreApplication::applicationPid()) + ".lng";
    {
        TTntMemIniFile ini(mine);
        ini.PutString("Language", "Language", "Mine");
        ini.PutInteger("Language", "ID", 1045);
        ini.SaveFile();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "lumra.languages.debug=true");

    // The language is applied once the splash window has closed by itself.
    bool stillRunning = false;
    const QString log = errorOutputUntil(program, env, "language applied", &stillRunning);
    QFile::remove(mine);

    QVERIFY2(stillRunning, qPrintable(log));
    QVERIFY2(log.contains("language file \"" + stage + "/English.lng\""), qPrintable(log));
    QVERIFY2(log.contains("language file \"" + stage + "/Nederlands.lng\""), qPrintable(log));
    QVERIFY2(log.contains("language file \"" + mine + "\""), qPrintable(log));
    QVERIFY2(log.contains("language applied \"" + stage + "/"), qPrintable(log));
}

QTEST_MAIN(TestInstalledWindows)
#include "tst_installed_windows.moc"
