#pragma once

// What the benchmark programs share: services that stay silent, and the
// switching between the languages of a program folder.

#include "app/Application.h"
#include "app/UfrmMain.h"
#include "platform/Environment.h"
#include "platform/Services.h"

#include <QRadioButton>
#include <QString>

#include <benchmark/benchmark.h>

namespace lumra::bench {

class QuietServices : public DesktopServices {
public:
    void showMessage(QWidget*, const QString&, const QString&) override {}
    void showError(QWidget*, const QString&) override {}
    void openLink(const QString&) override {}
    void requestQuit() override {}
};

// Creates the windows on the folder and switches between its first two
// languages, one switch per iteration.
inline void switchLanguages(benchmark::State& state, const QString& folder, int languageId)
{
    QuietServices services;
    Environment env;
    env.programFolder = folder;
    env.languageId = languageId;
    env.services = &services;
    CreateWindows(env);
    frmMain->show();
    int k = 0;
    for (auto _ : state) {
        frmMain->outRGLanguagesChange(frmMain->Languages.at(k).Button);
        k = 1 - k;
    }
    DestroyWindows();
}

} // namespace lumra::bench
