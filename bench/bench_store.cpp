// Language files: loading next to SimpleIni and inih and the bare copy and
// decoding of the same bytes, looking up every Misc text next to a QHash,
// a language switch with the shipped files, files of hostile shapes, and
// the peak memory of a load. Loads "in a fresh process" run in a child that
// does nothing before the one load it times.
//
// Run through scripts/bench.sh, which prints the ratios at the end.

#include "bench/BenchSupport.h"

#include "app/Application.h"
#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Errors.h"
#include "platform/Environment.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <INIReader.h>
// The UTF-8 store (CSimpleIniA) needs none of SimpleIni's wide-character converters.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <ini.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

const QString kMisc = QStringLiteral("Misc");

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray utf16le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

QString decodeUtf16(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

// The files every benchmark reads: the shipped ones, a 10 MB file of the same
// shape (the English sections over and over, each copy with its own section
// names), UTF-8 copies for the other parsers, and files of hostile shapes at
// the size cap.
class Files {
public:
    static Files& get()
    {
        static Files files;
        return files;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString shipped(const QString& name) const
    {
        return QStringLiteral(LUMRA_SOURCE_DIR "/languages/") + name;
    }

private:
    Files()
    {
        const QString english = decodeUtf16(readBytes(shipped(QStringLiteral("English.lng"))));
        const QString dutch = decodeUtf16(readBytes(shipped(QStringLiteral("Nederlands.lng"))));
        writeBytes(path(QStringLiteral("English.utf8.ini")), english.toUtf8());
        writeBytes(path(QStringLiteral("Nederlands.utf8.ini")), dutch.toUtf8());

        QString big;
        big.reserve(10'500'000 / 2);
        for (int copy = 0; big.size() * 2 < 10'000'000; ++copy) {
            QString part = english;
            part.replace(QStringLiteral("]\r\n"), QStringLiteral("_%1]\r\n").arg(copy));
            big += part;
        }
        writeBytes(path(QStringLiteral("Big.lng")), utf16le(big));
        writeBytes(path(QStringLiteral("Big.utf8.ini")), big.toUtf8());
    }

    QTemporaryDir m_dir;
};

// --- Loading -------------------------------------------------------------

// Each loader gets the path as Lumra takes it and as the C and C++ libraries
// take it; turning one into the other is the caller's business for them.
using Loader = void (*)(const QString& path, const std::string& localPath);

void loadLumra(const QString& path, const std::string&)
{
    TTntMemIniFile ini(path);
    benchmark::DoNotOptimize(&ini);
}

void loadSimpleIni(const QString&, const std::string& localPath)
{
    CSimpleIniA ini(/*a_bIsUtf8=*/true);
    ini.LoadFile(localPath.c_str());
    benchmark::DoNotOptimize(&ini);
}

void loadInih(const QString&, const std::string& localPath)
{
    INIReader ini(localPath);
    benchmark::DoNotOptimize(&ini);
}

// The bytes of the file last asked for, read once: the floor is the work on
// bytes already in memory.
const QByteArray& cachedBytes(const QString& path)
{
    static QByteArray bytes;
    static QString last;
    if (last != path) {
        bytes = readBytes(path);
        last = path;
    }
    return bytes;
}

void copyBytes(const QString& path, const std::string&)
{
    const QByteArray& bytes = cachedBytes(path);
    std::unique_ptr<char[]> copy(new char[size_t(bytes.size())]);
    std::memcpy(copy.get(), bytes.constData(), size_t(bytes.size()));
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
}

void decodeBytes(const QString& path, const std::string&)
{
    const QByteArray& bytes = cachedBytes(path);
    QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    benchmark::DoNotOptimize(text);
}

// The floor of any loader: the file's bytes read into fresh memory, nothing more.
void readOnly(const QString&, const std::string& localPath)
{
    std::FILE* file = std::fopen(localPath.c_str(), "rb");
    if (!file)
        return;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::unique_ptr<char[]> bytes(new char[size_t(size)]);
    benchmark::DoNotOptimize(std::fread(bytes.get(), 1, size_t(size), file));
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.get());
}

struct Contender {
    const char* name;
    Loader load;
    bool utf8; // reads the UTF-8 copy of the content
};

const Contender kContenders[] = {
    {"Lumra", loadLumra, false},     {"SimpleIni", loadSimpleIni, true},
    {"inih", loadInih, true},        {"memcpy", copyBytes, false},
    {"QStringDecoder", decodeBytes, false}, {"read", readOnly, false},
};

QString contentPath(const QString& content, bool utf8)
{
    if (content == QLatin1String("English"))
        return utf8 ? Files::get().path(QStringLiteral("English.utf8.ini"))
                    : Files::get().shipped(QStringLiteral("English.lng"));
    if (content == QLatin1String("Nederlands"))
        return utf8 ? Files::get().path(QStringLiteral("Nederlands.utf8.ini"))
                    : Files::get().shipped(QStringLiteral("Nederlands.lng"));
    return Files::get().path(utf8 ? QStringLiteral("Big.utf8.ini") : QStringLiteral("Big.lng"));
}

void BM_Load(benchmark::State& state, const Contender& who, const QString& content)
{
    const QString path = contentPath(content, who.utf8);
    const std::string localPath = QFile::encodeName(path).toStdString();
    for (auto _ : state)
        who.load(path, localPath);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// One load in a child process that has done nothing else; the child times
// only the load and reports nanoseconds of its processor time.
void BM_LoadFresh(benchmark::State& state, const Contender& who, const QString& content)
{
    const QString path = contentPath(content, who.utf8);
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--fresh-load"), QString::fromLatin1(who.name), path});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("child failed");
            return;
        }
        const double ns = child.readAllStandardOutput().trimmed().toDouble();
        state.SetIterationTime(ns / 1e9);
    }
}

// --- Lookup --------------------------------------------------------------

void BM_LookupMisc(benchmark::State& state)
{
    TTntMemIniFile ini(Files::get().shipped(QStringLiteral("English.lng")));
    const auto& keys = lumra::MiscDefaults();
    for (auto _ : state) {
        for (const auto& entry : keys)
            benchmark::DoNotOptimize(ini.GetString(kMisc, entry.first, QString()));
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void BM_LookupMiscQHash(benchmark::State& state)
{
    TTntMemIniFile ini(Files::get().shipped(QStringLiteral("English.lng")));
    TTntStringList lines;
    ini.GetSectionLines(kMisc, lines);
    QHash<QString, QString> hash;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString line = lines.Strings(i);
        const qsizetype eq = line.indexOf(u'=');
        hash.insert(line.left(eq).toUpper(), line.mid(eq + 1));
    }
    const auto& keys = lumra::MiscDefaults();
    for (auto _ : state) {
        for (const auto& entry : keys)
            benchmark::DoNotOptimize(hash.value(entry.first.toUpper()));
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void BM_LangTextMisc(benchmark::State& state)
{
    SetLangIni(LoadLanguageFile(Files::get().shipped(QStringLiteral("English.lng"))));
    const auto& keys = lumra::MiscDefaults();
    for (auto _ : state) {
        for (const auto& entry : keys)
            benchmark::DoNotOptimize(LangText(entry.second, entry.first));
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
    SetLangIni(nullptr);
}

// --- A language switch -----------------------------------------------------

void BM_LanguageSwitchShipped(benchmark::State& state)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("English.lng"), QStringLiteral("Nederlands.lng")})
        QFile::copy(Files::get().shipped(name), dir.filePath(name));
    lumra::bench::switchLanguages(state, dir.path(), 9);
}

// --- Hostile shapes and peak memory -----------------------------------------

// A file of the given shape at the size cap: the pattern again and again,
// after a header that makes it a language. pad characters lengthen each
// line of the pattern, so that a shape can be made just dense enough for
// the store to take it.
QString writeShape(const QString& shape, bool unicode, int pad = 0)
{
    const QString name = shape + QStringLiteral(".%1").arg(pad)
        + (unicode ? QStringLiteral(".u16.lng") : QStringLiteral(".ansi.lng"));
    const QString path = Files::get().path(name);
    if (QFile::exists(path))
        return path;
    const qint64 cap = kMaxIniFileSize;
    const int unit = unicode ? 2 : 1;
    const QString padding(pad, QLatin1Char('p'));
    QString text = QStringLiteral("[Language]\r\nLanguage=X\r\nID=9\r\n[Misc]\r\n");
    const qint64 room = (cap - (unicode ? 2 : 0)) / unit;
    const auto fill = [&](const QString& pattern) {
        text.reserve(room);
        while (text.size() + pattern.size() <= room)
            text += pattern;
    };
    if (shape == QLatin1String("empty-sections")) {
        fill(QLatin1Char('[') + padding + QStringLiteral("]\n"));
    } else if (shape == QLatin1String("plain-lines")) {
        fill(QLatin1Char('x') + padding + QLatin1Char('\n'));
    } else if (shape == QLatin1String("line-breaks")) {
        fill(QStringLiteral("\n"));
    } else if (shape == QLatin1String("one-value")) {
        text += QStringLiteral("SHelp=");
        text += QString(room - text.size(), QLatin1Char('v'));
    } else if (shape == QLatin1String("million-sections")) {
        for (int i = 0; i < 1'000'000 && text.size() < room; ++i)
            text += QLatin1Char('[') + QString::number(i, 36) + padding + QStringLiteral("]\n");
    } else if (shape == QLatin1String("million-keys")) {
        for (int i = 0; i < 1'000'000 && text.size() < room; ++i)
            text += QString::number(i, 36) + QLatin1Char('=') + padding + QLatin1Char('\n');
    } else if (shape == QLatin1String("million-duplicate-sections")) {
        for (int i = 0; i < 1'000'000 && text.size() < room; ++i)
            text += QStringLiteral("[Misc") + padding + QStringLiteral("]\n");
    }
    text.truncate(room);
    writeBytes(path, unicode ? utf16le(text) : text.toLatin1());
    return path;
}

const char* const kShapes[] = {"empty-sections", "plain-lines", "line-breaks", "one-value",
                               "million-sections", "million-keys", "million-duplicate-sections"};

// A load as the program does it at a switch, with the lookups that follow.
// False when the store refuses the file.
bool loadAndLookUp(const QString& path)
{
    std::unique_ptr<TTntMemIniFile> ini;
    try {
        ini = LoadLanguageFile(path);
    } catch (const lumra::Error&) {
        return false;
    }
    benchmark::DoNotOptimize(ini->GetString(QStringLiteral("Language"), QStringLiteral("Language"), QString()));
    for (const auto& entry : lumra::MiscDefaults())
        benchmark::DoNotOptimize(ini->GetString(kMisc, entry.first, QString()));
    return true;
}

// The shape with the shortest padding that the store still takes: the
// densest file of that shape that costs memory and time.
QString densestAccepted(const QString& shape, bool unicode)
{
    for (const int pad : {0, 8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512}) {
        const QString path = writeShape(shape, unicode, pad);
        if (loadAndLookUp(path))
            return path;
    }
    return QString();
}

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, n, field) == 0)
            return std::stol(line.substr(n + 1));
    }
    return -1;
}

// Runs in the child: resets the peak, loads, reports the peak above the
// resident size before the load, in bytes.
qint64 peakOfLoad(const QString& path)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKiB("VmRSS:");
    loadAndLookUp(path);
    return qint64(statusKiB("VmHWM:") - before) * 1024;
}

QByteArray runChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return QByteArray();
    return child.readAllStandardOutput().trimmed();
}

void BM_PeakMemory(benchmark::State& state, const QString& shape, bool unicode)
{
    const QString path = shape.isEmpty() ? Files::get().path(QStringLiteral("Big.lng"))
                                         : densestAccepted(shape, unicode);
    if (path.isEmpty()) {
        state.SkipWithError("no density accepted");
        return;
    }
    qint64 peak = 0;
    for (auto _ : state) {
        const QByteArray out = runChild({QStringLiteral("--peak"), path});
        if (out.isEmpty()) {
            state.SkipWithError("child failed");
            return;
        }
        peak = out.toLongLong();
        state.SetIterationTime(1e-9);
    }
    const double size = double(QFileInfo(path).size());
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_per_size"] = double(peak) / size;
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}

// At the size cap: a refusal must be quick too.
void BM_HostileLoad(benchmark::State& state, const QString& shape, bool unicode)
{
    const QString path = writeShape(shape, unicode);
    bool accepted = false;
    for (auto _ : state)
        accepted = loadAndLookUp(path);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetLabel(accepted ? "accepted" : "refused");
}

// The densest file of the shape that is taken, loaded and looked up.
void BM_DenseLoad(benchmark::State& state, const QString& shape, bool unicode)
{
    const QString path = densestAccepted(shape, unicode);
    if (path.isEmpty()) {
        state.SkipWithError("no density accepted");
        return;
    }
    for (auto _ : state)
        loadAndLookUp(path);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}

void registerAll()
{
    for (const QString& content :
         {QStringLiteral("English"), QStringLiteral("Nederlands"), QStringLiteral("Big10MB")}) {
        for (const Contender& who : kContenders) {
            const std::string name = "Load/" + content.toStdString() + "/" + who.name;
            auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Load, who, content);
            b->Unit(benchmark::kMicrosecond);
            if (content == QLatin1String("Big10MB"))
                b->MinTime(1.0);
        }
        for (const Contender& who : kContenders) {
            if (who.load == copyBytes || who.load == decodeBytes)
                continue;
            const std::string name = "LoadFresh/" + content.toStdString() + "/" + who.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_LoadFresh, who, content)
                ->UseManualTime()
                ->Iterations(content == QLatin1String("Big10MB") ? 5 : 30)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("Lookup/Misc167/Lumra", BM_LookupMisc)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Lookup/Misc167/QHash", BM_LookupMiscQHash)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Lookup/Misc167/LangText", BM_LangTextMisc)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LanguageSwitch/Shipped", BM_LanguageSwitchShipped)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PeakMemory/Big10MB", BM_PeakMemory, QString(), true)
        ->UseManualTime()
        ->Iterations(1);
    for (const char* shape : kShapes) {
        for (const bool unicode : {true, false}) {
            const std::string enc = unicode ? "utf16" : "ansi";
            const std::string name = std::string("Hostile/") + shape + "/" + enc;
            benchmark::RegisterBenchmark(name.c_str(), BM_HostileLoad, QString::fromLatin1(shape), unicode)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("Dense/" + std::string(shape) + "/" + enc).c_str(),
                                         BM_DenseLoad, QString::fromLatin1(shape), unicode)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("PeakMemory/" + std::string(shape) + "/" + enc).c_str(),
                                         BM_PeakMemory, QString::fromLatin1(shape), unicode)
                ->UseManualTime()
                ->Iterations(1);
        }
    }
}

// Collects the median (or only) time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions only the median counts; without, the one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration)
                continue;
            const std::string& name = run.run_name.function_name;
            if (!median && m_times.count(name))
                continue;
            m_times[name] = run.GetAdjustedRealTime();
            if (run.counters.count("peak_per_size"))
                m_peaks[name] = run.counters.at("peak_per_size");
            if ((name.rfind("Hostile/", 0) == 0 || name.rfind("Dense/", 0) == 0) && run.iterations > 0)
                m_seconds[name] = {run.real_accumulated_time / double(run.iterations), run.report_label};
        }
    }

    void printRatios() const
    {
        std::printf("\nRatios (higher is better for \"faster\"; targets in brackets)\n");
        for (const char* content : {"English", "Nederlands", "Big10MB"}) {
            for (const char* kind : {"Load", "LoadFresh"}) {
                const std::string base = std::string(kind) + "/" + content + "/";
                ratio(base + "SimpleIni", base + "Lumra",
                      std::string(kind) + " " + content + ": Lumra faster than SimpleIni (UTF-8)", "[>= 3]");
                ratio(base + "inih", base + "Lumra",
                      std::string(kind) + " " + content + ": Lumra faster than inih (UTF-8)", "");
            }
            const std::string base = std::string("Load/") + content + "/";
            ratio(base + "Lumra", base + "memcpy",
                  std::string("Load ") + content + ": Lumra time over memcpy", "");
            ratio(base + "Lumra", base + "QStringDecoder",
                  std::string("Load ") + content + ": Lumra time over QStringDecoder", "");
            const std::string fresh = std::string("LoadFresh/") + content + "/";
            ratio(fresh + "SimpleIni", fresh + "read",
                  std::string("LoadFresh ") + content + ": reading the bytes alone faster than SimpleIni", "");
        }
        ratio("Lookup/Misc167/Lumra", "Lookup/Misc167/QHash",
              "Lookup of 167 Misc keys: Lumra time over QHash", "[<= 1.5]");
        for (const auto& [name, seconds] : m_seconds)
            std::printf("  %-60s %8.3f s  [< 0.5]  %s\n", name.c_str(), seconds.first, seconds.second.c_str());
        for (const auto& [name, perSize] : m_peaks)
            std::printf("  %-60s %8.2f x file size%s\n", name.c_str(), perSize,
                        name == "PeakMemory/Big10MB" ? "  [<= 2]" : "  [< 4]");
    }

private:
    void ratio(const std::string& num, const std::string& den, const std::string& label,
               const char* target) const
    {
        const auto a = m_times.find(num);
        const auto b = m_times.find(den);
        if (a == m_times.end() || b == m_times.end() || b->second <= 0)
            return;
        std::printf("  %-60s %8.2f  %s\n", label.c_str(), a->second / b->second, target);
    }

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_peaks;
    std::map<std::string, std::pair<double, std::string>> m_seconds;
};

double threadNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The child's side of a fresh-process load: nothing but the one load, timed.
int freshLoad(const char* who, const char* path)
{
    ini_use_stack = false;
    ini_allow_realloc = true;
    ini_max_line = 1 << 24;
    const QString file = QString::fromLocal8Bit(path);
    // What any Qt program has done long before it reads a file: the first
    // conversion of a file name sets up the local encoding.
    benchmark::DoNotOptimize(QFile::encodeName(QStringLiteral("warm-up")));
    for (const Contender& c : kContenders) {
        if (std::strcmp(c.name, who) != 0)
            continue;
        // The thread's processor time (its system calls and page faults
        // included): on a busy machine the wall clock mostly counts waiting.
        const double start = threadNanoseconds();
        c.load(file, path);
        std::printf("%.0f\n", threadNanoseconds() - start);
        return 0;
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--fresh-load") == 0)
        return freshLoad(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        std::printf("%lld\n", static_cast<long long>(peakOfLoad(QString::fromLocal8Bit(argv[2]))));
        return 0;
    }

    // Long lines are whole values here: inih must not cut them.
    ini_use_stack = false;
    ini_allow_realloc = true;
    ini_max_line = 1 << 24;

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
