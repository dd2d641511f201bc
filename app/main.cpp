#include "app/Application.h"
#include "platform/Environment.h"
#include "platform/Locale.h"
#include "platform/Memory.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    lumra::keepLargeBlocksInHeap();
    QApplication app(argc, argv);
    // Until a language names it, the title is the executable's name: "lumra" gives "Lumra".
    QString title = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(QLatin1Char('.'), 0, 0);
    if (!title.isEmpty())
        title = title.left(1).toUpper() + title.mid(1).toLower();
    QCoreApplication::setApplicationName(title);

    lumra::DesktopServices services;
    lumra::Environment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    env.languageId = lumra::userPrimaryLanguageId();
    env.arguments = QCoreApplication::arguments().mid(1);
    env.services = &services;
    return lumra::RunProgram(env);
}
