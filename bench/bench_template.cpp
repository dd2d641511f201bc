// -FillCustomIni on large sources: the translation template written from one
// "*.pas" file of many constants, of one long chain of continuation lines, and
// of one text full of apostrophes. The cost must grow linearly with the source.

#include "app/BuiltinTexts.h"
#include "localisation/TemplateWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void writeSource(const QTemporaryDir& dir, const QByteArray& text)
{
    QFile file(dir.filePath(QStringLiteral("Texts.pas")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
}

void runTemplate(benchmark::State& state, const QByteArray& source)
{
    QTemporaryDir dir;
    writeSource(dir, source);
    for (auto _ : state)
        WriteCustomIni(dir.path(), {}, lumra::MiscDefaults());
    state.SetBytesProcessed(int64_t(state.iterations()) * source.size());
}

// One constant per line, each a new name, some with doubled apostrophes.
void BM_FillCustomIni_Constants(benchmark::State& state)
{
    QByteArray source("unit Texts;\r\n\r\ninterface\r\n\r\nconst\r\n");
    for (int64_t i = 0; i < state.range(0); ++i)
        source += "  SText" + QByteArray::number(i) + "='Tekst nummer " + QByteArray::number(i) +
                  " met ''aanhalingstekens'' en wat meer woorden erachter';\r\n";
    runTemplate(state, source);
}
BENCHMARK(BM_FillCustomIni_Constants)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same names over and over, in changing letter case.
void BM_FillCustomIni_RepeatedNames(benchmark::State& state)
{
    QByteArray source;
    for (int64_t i = 0; i < state.range(0); ++i)
        source += (i % 2 ? "  SNAME" : "  sname") + QByteArray::number(i % 100) + "='waarde';\r\n";
    runTemplate(state, source);
}
BENCHMARK(BM_FillCustomIni_RepeatedNames)->Arg(20000)->Unit(benchmark::kMillisecond);

// One long text, then its name again and again.
void BM_FillCustomIni_LongTextRepeated(benchmark::State& state)
{
    QByteArray source = "  SLong='" + QByteArray(1024 * 1024, 'x') + "'+#13+'y';\r\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        source += "  SLong='z';\r\n";
    runTemplate(state, source);
}
BENCHMARK(BM_FillCustomIni_LongTextRepeated)->Arg(20000)->Unit(benchmark::kMillisecond);

// One constant continued over many lines, each a line-break piece.
void BM_FillCustomIni_Continuations(benchmark::State& state)
{
    QByteArray source("  SLong='begin'+#13+\r\n");
    for (int64_t i = 0; i < state.range(0); ++i)
        source += "    'regel " + QByteArray::number(i) + "'+#13#10+\r\n";
    source += "    'eind';\r\n";
    runTemplate(state, source);
}
BENCHMARK(BM_FillCustomIni_Continuations)->Arg(40000)->Unit(benchmark::kMillisecond);

// One text made of doubled apostrophes.
void BM_FillCustomIni_Apostrophes(benchmark::State& state)
{
    const QByteArray source = "  SQuotes='" + QByteArray(state.range(0), '\'') + "';\r\n";
    runTemplate(state, source);
}
BENCHMARK(BM_FillCustomIni_Apostrophes)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
