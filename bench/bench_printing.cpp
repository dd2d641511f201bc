// Printing: the results page and a description, from the confirmed print
// dialog to the PDF file written, with the file's size; and the wrapping of
// long bodies, also ones without a single space.

#include "description/PrintLayout.h"
#include "description/Printing.h"
#include "platform/Memory.h"
#include "questionnaire/UQuestions.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Address = QStringLiteral("https://www.vindreth.nl");

// A4 portrait at 600 dpi with 10 mm margins, printing into a PDF file.
void setUpPdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QList<QPair<QString, QString>> resultRows()
{
    QList<QPair<QString, QString>> rows;
    for (int g = 0; g < GiftCount; ++g)
        rows.append({GiftNames[g], QString::number(15 - g % 16)});
    return rows;
}

QString giftBody(int g)
{
    return GiftDescriptions[g] + QStringLiteral("\r\n\r\n") + GiftFieldDescriptions[g];
}

// Text without spaces: CJK ideographs, as a Chinese or Japanese description is written.
QString unbrokenText(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QChar(0x4E00 + (i * 37) % 0x5000);
    return text;
}

template <typename Compose> void printToPdf(benchmark::State& state, Compose compose)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, file);
    for (auto _ : state) {
        const lumra::PrintSetup setup = lumra::CurrentPrintSetup(printer);
        const QImage page = compose(setup);
        lumra::PrintBitmap(page, lumra::poPrintToFit, printer, setup.screenDpi);
    }
    state.counters["pdf_bytes"] = double(QFileInfo(file).size());
}

void BM_PrintResultsPage(benchmark::State& state)
{
    const auto rows = resultRows();
    printToPdf(state, [&](const lumra::PrintSetup& setup) {
        return lumra::ComposeResultsPage(setup, QStringLiteral("Test Resultaat"), rows, Address);
    });
}
BENCHMARK(BM_PrintResultsPage)->Unit(benchmark::kMillisecond);

void BM_PrintDescriptionPage(benchmark::State& state)
{
    const QString body = giftBody(0);
    printToPdf(state, [&](const lumra::PrintSetup& setup) {
        return lumra::ComposeDescriptionPage(setup, GiftNames[0], body, Address);
    });
}
BENCHMARK(BM_PrintDescriptionPage)->Unit(benchmark::kMillisecond);

template <typename Compose> void composeOnly(benchmark::State& state, Compose compose)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, QString());
    const lumra::PrintSetup setup = lumra::CurrentPrintSetup(printer);
    for (auto _ : state)
        benchmark::DoNotOptimize(compose(setup));
}

void BM_ComposeResultsPage(benchmark::State& state)
{
    const auto rows = resultRows();
    composeOnly(state, [&](const lumra::PrintSetup& setup) {
        return lumra::ComposeResultsPage(setup, QStringLiteral("Test Resultaat"), rows, Address);
    });
}
BENCHMARK(BM_ComposeResultsPage)->Unit(benchmark::kMillisecond);

void BM_ComposeDescriptionPage(benchmark::State& state)
{
    const QString body = giftBody(0);
    composeOnly(state, [&](const lumra::PrintSetup& setup) {
        return lumra::ComposeDescriptionPage(setup, GiftNames[0], body, Address);
    });
}
BENCHMARK(BM_ComposeDescriptionPage)->Unit(benchmark::kMillisecond);

// A description page whose body has no spaces: every line is a cut word.
void BM_ComposeUnbrokenDescription(benchmark::State& state)
{
    const QString body = unbrokenText(int(state.range(0)));
    composeOnly(state, [&](const lumra::PrintSetup& setup) {
        return lumra::ComposeDescriptionPage(setup, QStringLiteral("Title"), body, Address);
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComposeUnbrokenDescription)
    ->Arg(1 << 12)
    ->Arg(1 << 14)
    ->Arg(1 << 15)
    ->Arg(1 << 16)
    ->Unit(benchmark::kMillisecond);

// Wrapping alone, in a column the width of a description page, on a canvas
// that holds every line: long ordinary text, and text without spaces.
void wrapInColumn(benchmark::State& state, const QString& text)
{
    lumra::PageCanvas canvas(700, 40);
    canvas.SetFontResolution(96);
    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(15);
    for (auto _ : state)
        benchmark::DoNotOptimize(lumra::DrawWrappedText(canvas, 24, 0, text, 636));
    state.SetItemsProcessed(state.iterations() * text.size());
}

void BM_WrapDescriptions(benchmark::State& state)
{
    QString text;
    for (int g = 0; g < GiftCount; ++g)
        text += giftBody(g) + QStringLiteral("\r\n");
    wrapInColumn(state, text);
}
BENCHMARK(BM_WrapDescriptions)->Unit(benchmark::kMillisecond);

void BM_WrapUnbroken(benchmark::State& state)
{
    wrapInColumn(state, unbrokenText(int(state.range(0))));
}
BENCHMARK(BM_WrapUnbroken)->Arg(1 << 12)->Arg(1 << 14)->Arg(1 << 16)->Unit(benchmark::kMillisecond);

void BM_WrapUnbrokenLatin(benchmark::State& state)
{
    wrapInColumn(state, QString(int(state.range(0)), QLatin1Char('m')));
}
BENCHMARK(BM_WrapUnbrokenLatin)->Arg(1 << 12)->Arg(1 << 16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    lumra::keepLargeBlocksInHeap(); // as the program does at start
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
