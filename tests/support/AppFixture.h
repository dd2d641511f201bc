#pragma once

// Runs the real windows in a temporary program folder with services that
// record every message, opened link and quit request, and answer the print
// dialog as the test says.

#include "app/Application.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Environment.h"
#include "platform/Services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <tuple>

namespace lumra::testing {

class FakeServices : public Services {
public:
    struct Message {
        QString title;
        QString text;
    };
    QList<Message> messages;
    QStringList errors;
    QStringList openedLinks;
    int quitRequests = 0;
    int printDialogs = 0;
    QStringList output; // lines written to standard output
    // What the print dialog does: confirm with the printer as it is set up
    // by printerSetup (for example a PDF file), or cancel.
    bool confirmPrint = false;
    std::function<void(QPrinter&)> printerSetup;
    // Shows the system's real print dialog instead, for tests of the dialog itself.
    bool realPrintDialog = false;
    // Families that count as installed besides the real ones; unknownFonts never are.
    QStringList unknownFonts;

    void showMessage(QWidget*, const QString& title, const QString& text) override
    {
        messages.append({title, text});
    }
    // Called as each error is reported, to look at the program at that moment.
    std::function<void(const QString&)> onError;

    void showError(QWidget*, const QString& text) override
    {
        errors.append(text);
        if (onError)
            onError(text);
    }
    void openLink(const QString& link) override { openedLinks.append(link); }
    bool isFontInstalled(const QString& family) override
    {
        if (unknownFonts.contains(family, Qt::CaseInsensitive))
            return false;
        return DesktopServices().isFontInstalled(family);
    }
    bool runPrintDialog(QPrinter& printer, QWidget* parent) override
    {
        ++printDialogs;
        if (realPrintDialog)
            return DesktopServices().runPrintDialog(printer, parent);
        if (confirmPrint && printerSetup)
            printerSetup(printer);
        return confirmPrint;
    }
    void requestQuit() override { ++quitRequests; }
    void writeOutput(const QString& line) override { output.append(line); }
};

// The windows of one program run, in their own temporary program folder.
class AppRun {
public:
    explicit AppRun(int languageId = 19, QStringList arguments = {})
    {
        env.programFolder = folder.path();
        env.languageId = languageId;
        env.arguments = std::move(arguments);
        env.services = &services;
    }
    ~AppRun() { stop(); }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    QString path(const QString& name) const { return folder.filePath(name); }

    // Creates the six windows (files for the folder must be in place first).
    void create()
    {
        CreateWindows(env);
        created = true;
    }
    void stop()
    {
        if (created)
            DestroyWindows();
        created = false;
    }

    QTemporaryDir folder;
    FakeServices services;
    Environment env;
    bool created = false;
};

// Calls action with the next modal window once it is open, from inside its
// own event loop; the action must close it (directly or by clicks).
inline void whenModal(std::function<void(QWidget*)> action, QWidget* notThis = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, action, notThis, started] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != notThis && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (started->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            qWarning("whenModal: no modal window opened");
        }
    });
    timer->start();
}

// Writes a small language file (UTF-16) into the program folder.
inline void writeLanguage(const AppRun& run, const QString& file, int id,
                          const QList<std::tuple<QString, QString, QString>>& keys)
{
    TTntMemIniFile ini(run.path(file));
    ini.PutString(QStringLiteral("Language"), QStringLiteral("Language"),
                  file.section(QLatin1Char('.'), 0, 0));
    ini.PutInteger(QStringLiteral("Language"), QStringLiteral("ID"), id);
    for (const auto& [section, key, value] : keys)
        ini.PutString(section, key, value);
    ini.SaveFile();
}

// What the description window shows for a body with CR, LF or CR LF line breaks.
inline QString asShownInDescription(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace lumra::testing
