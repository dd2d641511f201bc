// Reading a language file, looking texts up, switching the language of all
// windows, and building a test run.

#include "bench/BenchSupport.h"

#include "app/Application.h"
#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Environment.h"
#include "platform/Services.h"
#include "questionnaire/UfrmTest.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using lumra::bench::QuietServices;

// A complete language file: every Misc text plus a few window keys.
QString writeLanguage(const QTemporaryDir& dir, const QString& name, int id)
{
    const QString path = dir.filePath(name + QStringLiteral(".lng"));
    // The entries are gathered in this object and reach the disk with SaveFile below, which must
    // run before the path is handed to a reader.
    TTntMemIniFile ini(path);
    ini.PutString(QStringLiteral("Language"), QStringLiteral("Language"), name);
    ini.PutInteger(QStringLiteral("Language"), QStringLiteral("ID"), id);
    ini.PutString(QStringLiteral("Font"), QStringLiteral("FormsFontName"), QStringLiteral("Arial"));
    ini.PutString(QStringLiteral("frmMain"), QStringLiteral("frmMain.btnStart.Caption"), name);
    // The name in front makes the same key read differently in each file, so "Alpha" and "Beta"
    // share no Misc text; left(200) caps what follows the name and the space.
    for (const auto& [key, text] : lumra::MiscDefaults())
        ini.PutString(QStringLiteral("Misc"), key, name + QLatin1Char(' ') + text.left(200));
    ini.SaveFile();
    return path;
}

// The object is constructed anew in each iteration, so the time covers opening the file as well as
// one lookup.
void BM_LoadLanguageFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeLanguage(dir, QStringLiteral("Bench"), 9);
    for (auto _ : state) {
        TTntMemIniFile ini(path);
        benchmark::DoNotOptimize(ini.GetString(QStringLiteral("Misc"), QStringLiteral("SQ5_20"), QString()));
    }
}
BENCHMARK(BM_LoadLanguageFile)->Unit(benchmark::kMillisecond);

void BM_LangTextAllKeys(benchmark::State& state)
{
    QTemporaryDir dir;
    SetLangIni(LoadLanguageFile(writeLanguage(dir, QStringLiteral("Bench"), 9)));
    const auto& keys = lumra::MiscDefaults();
    for (auto _ : state) {
        for (const auto& [key, text] : keys)
            benchmark::DoNotOptimize(LangText(text, key));
    }
    // Counts single lookups, not passes: 1000 iterations over 50 keys would report 50000 items.
    state.SetItemsProcessed(state.iterations() * keys.size());
    // The language set above outlives this function, so it is taken back before another benchmark
    // runs.
    SetLangIni(nullptr);
}
BENCHMARK(BM_LangTextAllKeys)->Unit(benchmark::kMicrosecond);

void BM_LanguageSwitch(benchmark::State& state)
{
    QTemporaryDir dir;
    // switchLanguages alternates between entries 0 and 1 of the language list, so the folder must
    // hold at least two files.
    writeLanguage(dir, QStringLiteral("Alpha"), 77);
    writeLanguage(dir, QStringLiteral("Beta"), 78);
    lumra::bench::switchLanguages(state, dir.path(), 19);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

void BM_StartFullTest(benchmark::State& state)
{
    // The folder stays empty, so no language file lies beside the program here.
    QTemporaryDir dir;
    QuietServices services;
    lumra::Environment env;
    env.programFolder = dir.path();
    env.languageId = 19;
    env.services = &services;
    lumra::CreateWindows(env);
    for (auto _ : state)
        frmTest->StartTest(5);
    // Must come before services goes out of scope, since env holds a pointer to it.
    lumra::DestroyWindows();
}
BENCHMARK(BM_StartFullTest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt takes its own options out of argv first, and Initialize then reads what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
