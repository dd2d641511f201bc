#include "app/Application.h"
#include "platform/Environment.h"
#include "platform/Locale.h"
#include "platform/Memory.h"
#include "platform/Services.h"
#include "platform/System.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void print(const QString& text)
{
    std::fputs(qPrintable(text), stdout);
}

QString helpText(const QString& programFolder)
{
    QString folders;
    for (const QString& folder : lumra::standardLanguageFolders(programFolder))
        folders += QLatin1String("  ") + QDir::toNativeSeparators(folder) + QLatin1Char('\n');
    return QStringLiteral(
               "Usage: lumra [-FillCustomIni] [Qt options]\n"
               "\n"
               "Lumra helps you find out which of twenty spiritual gifts suit you best.\n"
               "\n"
               "Options:\n"
               "  -h, --help        Show this help and end.\n"
               "  -v, --version     Show the version and end.\n"
               "  -FillCustomIni    Write the translation template Custom.ini, print where it\n"
               "                    was written, and end (also /FillCustomIni, in any letter\n"
               "                    case). It goes beside the program when that folder is\n"
               "                    writable, else into %1.\n"
               "\n"
               "Language files (*.lng) are searched in these folders, in this order; a file\n"
               "in an earlier folder hides a file of the same name in a later one:\n"
               "%2"
               "\n"
               "Qt's own options, such as -platform, -style and -reverse, work as well.\n"
               "Report problems at %3/issues\n")
        .arg(QDir::toNativeSeparators(lumra::standardUserDataFolder()), folders,
             QStringLiteral(LUMRA_HOMEPAGE));
}

QtMessageHandler qtMessages = nullptr;

// Qt ends the program with abort() when it cannot start, for example without a
// display or with -platform naming a platform it does not have. Its own message
// says why; the program then ends as any program that cannot start.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qtMessages)
        qtMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtFatalMsg) {
        std::fputs("lumra: cannot start, see above; lumra --help lists the options.\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    lumra::keepLargeBlocksInHeap();
    // What a command line asks for (help, version, the template's path) is
    // answered in the console it was typed into.
    if (argc > 1)
        lumra::sys::useParentConsole();
    // Help and version need no display, so they are answered before any window can be.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            QCoreApplication core(argc, argv);
            print(helpText(QCoreApplication::applicationDirPath()));
            return 0;
        }
        if (!std::strcmp(arg, "--version") || !std::strcmp(arg, "-v")) {
            print(QStringLiteral("Lumra " LUMRA_VERSION "\n"));
            return 0;
        }
    }

    qtMessages = qInstallMessageHandler(startupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);

    // Until a language names it, the title is the executable's name: "lumra" gives "Lumra".
    QString title = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(QLatin1Char('.'), 0, 0);
    if (!title.isEmpty())
        title = title.left(1).toUpper() + title.mid(1).toLower();
    QCoreApplication::setApplicationName(title);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMRA_VERSION));
    // Ties the windows to the desktop entry, its icon and its name in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMRA_APP_ID));

    lumra::DesktopServices services;
    lumra::Environment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    env.languageFolders = lumra::standardLanguageFolders(env.programFolder);
    env.userDataFolder = lumra::standardUserDataFolder();
    env.languageId = lumra::userPrimaryLanguageId();
    env.arguments = QCoreApplication::arguments().mid(1);
    env.services = &services;
    return lumra::RunProgram(env);
}
