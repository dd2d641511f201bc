// Time from exec to the first window mapped on an X server: Lumra with the
// shipped languages beside it, Lumra with none, and a bare Qt Widgets program
// showing one label. The starts take turns in random order on one Xvfb of
// their own, so the ratios compare starts under the same load. cpu_ms is the
// processor time the program used until then (user and system), which a busy
// machine disturbs less than the wall clock, and server_ms the X server's
// processor time over the same span.
//
// With --wine=FOLDER the same three starts are of the Windows build in FOLDER
// (build-windows), each under Wine with Windows' own platform; WINEPREFIX and
// WINEPATH as scripts/windows-env.sh sets them (scripts/bench.sh --wine).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kStarts = 31;
constexpr double kTimeout = 20.0;

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their chatter (Qt's warnings, Xvfb's notes) would bury the table.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// An X server of our own, watched for the windows mapped on its root.
class XServer {
public:
    ~XServer()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        m_pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen",
                       "0", "1280x1024x24"},
                      env);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        m_connection = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_request_check(m_connection, xcb_change_window_attributes_checked(
                                            m_connection, screen->root, XCB_CW_EVENT_MASK, &mask));
        return true;
    }

    const std::string& display() const { return m_display; }

    // The server's processor time so far, in seconds.
    double cpuSeconds() const
    {
        std::FILE* f = std::fopen(("/proc/" + std::to_string(m_pid) + "/schedstat").c_str(), "r");
        unsigned long long ns = 0;
        if (f) {
            if (std::fscanf(f, "%llu", &ns) != 1)
                ns = 0;
            std::fclose(f);
        }
        return double(ns) / 1e9;
    }

    // The window of the next event of the kind (any window when 0), or 0
    // when none came in time or the program ended first.
    xcb_window_t waitFor(uint8_t kind, xcb_window_t window, pid_t program)
    {
        const double deadline = now() + kTimeout;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const uint8_t type = event->response_type & 0x7f;
                xcb_window_t seen = 0;
                if (type == XCB_MAP_NOTIFY)
                    seen = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                else if (type == XCB_DESTROY_NOTIFY)
                    seen = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
                std::free(event);
                if (type == kind && (!window || seen == window))
                    return seen;
            }
            if (xcb_connection_has_error(m_connection) || now() > deadline)
                return 0;
            if (program > 0 && waitpid(program, nullptr, WNOHANG) == program)
                return 0;
            pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&p, 1, 50);
        }
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
    xcb_connection_t* m_connection = nullptr;
};

XServer* g_server = nullptr;
QTemporaryDir* g_folders = nullptr;
QString g_wine; // the Windows build's folder, empty for the Linux programs

struct Start {
    double seconds = -1;
    double cpuSeconds = 0;
    double serverSeconds = 0;
};

// How a program is started: itself, or under Wine.
std::vector<std::string> command(const std::string& program)
{
    if (g_wine.isEmpty())
        return {program};
    return {"wine", program};
}

Start startOnce(const std::string& program)
{
    std::vector<std::string> env;
    const std::string empty = g_folders->filePath(QStringLiteral("empty")).toStdString();
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            name != "XDG_DATA_HOME" && name != "XDG_DATA_DIRS")
            env.push_back(entry);
    }
    // Only the languages in the program's folder count, not installed ones.
    env.push_back("DISPLAY=" + g_server->display());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_DATA_HOME=" + empty);
    env.push_back("XDG_DATA_DIRS=" + empty);

    Start start;
    const double serverBefore = g_server->cpuSeconds();
    const double begin = now();
    const pid_t pid = spawn(command(program), env);
    if (pid <= 0)
        return start;
    const xcb_window_t window = g_server->waitFor(XCB_MAP_NOTIFY, 0, pid);
    const double mapped = now();
    const double serverAfter = g_server->cpuSeconds();
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    if (!window)
        return start;
    // The next start begins once the server has let go of this one's windows.
    g_server->waitFor(XCB_DESTROY_NOTIFY, window, -1);
    start.seconds = mapped - begin;
    start.serverSeconds = serverAfter - serverBefore;
    start.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return start;
}

void BM_Startup(benchmark::State& state, const std::string& program)
{
    for (auto _ : state) {
        const Start start = startOnce(program);
        if (start.seconds < 0) {
            state.SkipWithError("no window mapped; run the program by hand under Xvfb to see why");
            break;
        }
        state.SetIterationTime(start.seconds);
        state.counters["cpu_ms"] = start.cpuSeconds * 1e3;
        state.counters["server_ms"] = start.serverSeconds * 1e3;
    }
}

// Copies the program into a folder of its own, with the given language files.
std::string programFolder(const QString& name, const QStringList& languages)
{
    const QString folder = g_folders->filePath(name);
    QDir().mkpath(folder);
    const QString original =
        g_wine.isEmpty() ? QStringLiteral(LUMRA_PROGRAM) : g_wine + QStringLiteral("/bin/Lumra.exe");
    const QString program = folder + QLatin1Char('/') + QFileInfo(original).fileName();
    QFile::copy(original, program);
    for (const QString& file : languages)
        QFile::copy(file, folder + QLatin1Char('/') + QFileInfo(file).fileName());
    return program.toStdString();
}

// Prints the median of each start next to the bare label's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
                run.aggregate_name != "median")
                continue;
            const std::string& name = run.run_name.function_name;
            m_times[name] = run.GetAdjustedRealTime();
            if (run.counters.count("cpu_ms"))
                m_cpu[name] = run.counters.at("cpu_ms");
        }
    }

    void printRatios() const
    {
        std::printf("\nFirst window, median over the bare label window's [target]\n");
        for (const char* name : {"Startup/Lumra/ShippedLanguages", "Startup/Lumra/NoLanguages"}) {
            ratio(m_times, name, "time", "[<= 1.5]");
            ratio(m_cpu, name, "cpu", "");
        }
    }

private:
    static void ratio(const std::map<std::string, double>& values, const std::string& name,
                      const char* what, const char* target)
    {
        const auto a = values.find(name);
        const auto b = values.find("Startup/BareLabel");
        if (a == values.end() || b == values.end() || b->second <= 0)
            return;
        std::printf("  %-40s %-5s %6.2f  %s\n", name.c_str(), what, a->second / b->second, target);
    }

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpu;
};

} // namespace

int main(int argc, char** argv)
{
    // One start of each in turn, never a run of the same program.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    for (int i = 1; i < count; ++i) {
        const QString arg = QString::fromLocal8Bit(args[i]);
        if (arg.startsWith(QStringLiteral("--wine=")))
            g_wine = QFileInfo(arg.mid(7)).absoluteFilePath();
    }

    QTemporaryDir folders;
    XServer server;
    if (!folders.isValid() || !server.start()) {
        std::fprintf(stderr, "bench_startup: cannot start Xvfb (package xvfb)\n");
        return 1;
    }
    g_folders = &folders;
    g_server = &server;
    QDir().mkpath(folders.filePath(QStringLiteral("empty")));
    QStringList languages;
    const QDir shipped(QStringLiteral(LUMRA_LANGUAGE_DIR));
    for (const QString& file : shipped.entryList({QStringLiteral("*.lng")}, QDir::Files))
        languages << shipped.filePath(file);

    const std::vector<std::pair<std::string, std::string>> programs = {
        {"Startup/Lumra/ShippedLanguages", programFolder(QStringLiteral("shipped"), languages)},
        {"Startup/Lumra/NoLanguages", programFolder(QStringLiteral("none"), {})},
        {"Startup/BareLabel",
         g_wine.isEmpty() ? std::string(LUMRA_BARE_LABEL)
                          : (g_wine + QStringLiteral("/bin/startup_bare_label.exe")).toStdString()},
    };
    for (const auto& [name, program] : programs) {
        startOnce(program); // the files in the page cache, as at any later start
        benchmark::RegisterBenchmark(name.c_str(), BM_Startup, program)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kStarts)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    std::printf("%lld language files beside Lumra in ShippedLanguages\n",
                static_cast<long long>(languages.size()));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
