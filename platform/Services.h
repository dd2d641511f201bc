#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace lumra {

// Everything the windows ask of the world outside the program. The desktop
// implementation talks to the real desktop; tests put in their own to see
// every message and every opened link without a display server.
class Services {
public:
    virtual ~Services() = default;

    // The program's own messages: title "Lumra", a single OK button.
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;
    // The standard error report for errors of the framework and of file access.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Hands a link to the desktop's default handler; failures are not reported.
    virtual void openLink(const QString& link) = 0;
    // True when a font family of that name (any letter case) can be rendered.
    virtual bool isFontInstalled(const QString& family) = 0;
    // The system's print dialog; true when the user confirmed.
    virtual bool runPrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // Asks the event loop to end at its next turn.
    virtual void requestQuit() = 0;
    // Writes one line to standard output, for whoever started the program.
    virtual void writeOutput(const QString& line);
};

class DesktopServices : public Services {
public:
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    void openLink(const QString& link) override;
    bool isFontInstalled(const QString& family) override;
    bool runPrintDialog(QPrinter& printer, QWidget* parent) override;
    void requestQuit() override;
};

} // namespace lumra
