/*
 * Builds the six windows, runs the splash and the event loop, and tears everything down again.
 * RunProgram drives the other steps; the windows live in global pointers that CreateWindows fills,
 * ApplicationWindows collects and DestroyWindows clears. The environment must be set before the
 * first window, because the main window's constructor already searches its folders for language
 * files.
 */
#include "app/Application.h"

#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "app/UfrmSplash.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "platform/Environment.h"
#include "platform/FontAliases.h"
#include "platform/LabelDirection.h"
#include "platform/JpegImage.h"
#include "platform/QtTranslations.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"
#include "resources/Pictures.h"

#include <QApplication>

namespace lumra {

void CreateWindows(const Environment& env)
{
    setEnvironment(env);
    MakeLabelsFollowLayoutDirection();
    InstallFontAliases();
    // Every window and the task bar show the program's own icon.
    QApplication::setWindowIcon(programIcon());
    // Qt's own dialogs speak the built-in language, Dutch, until a language file is applied.
    UseQtTranslations(0x13);
    frmMain = new TfrmMain;
    Form::setMainForm(frmMain);
    frmSplash = new TfrmSplash;
    frmTest = new TfrmTest;
    frmTestResults = new TfrmTestResults;
    frmGiftDescription = new TfrmGiftDescription;
    frmAbout = new TfrmAbout;
}

void DestroyWindows()
{
    // Each pointer is cleared straight after its delete, so ApplicationWindows skips the windows
    // already gone while the rest are destroyed.
    delete frmAbout;
    frmAbout = nullptr;
    delete frmGiftDescription;
    frmGiftDescription = nullptr;
    delete frmTestResults;
    frmTestResults = nullptr;
    delete frmTest;
    frmTest = nullptr;
    delete frmSplash;
    frmSplash = nullptr;
    Form::setMainForm(nullptr);
    delete frmMain;
    frmMain = nullptr;
    SetLangIni(nullptr);
}

QImage LogoPicture()
{
    // Copies of a QImage share their pixels, so returning it by value costs no second decode.
    static const QImage logo = loadJpeg(logoPicturePath());
    return logo;
}

QList<Form*> ApplicationWindows()
{
    QList<Form*> windows;
    for (Form* w : std::initializer_list<Form*>{frmMain, frmSplash, frmTest, frmTestResults,
                                                frmGiftDescription, frmAbout}) {
        // While CreateWindows is still constructing the main window, no pointer is set and the
        // list is empty.
        if (w)
            windows << w;
    }
    return windows;
}

int RunProgram(const Environment& env)
{
    CreateWindows(env);
    frmSplash->showModal();
    frmMain->show();
    const int code = QApplication::exec();
    DestroyWindows();
    return code;
}

} // namespace lumra
