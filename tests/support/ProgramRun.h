#pragma once

// The program as a user starts it: a separate process, its exit and output.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace lumra::testing {

struct Finished {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program to its end; a run that does not end within a minute is
// killed and reported as a crash.
inline Finished
runProgram(const QString& path, const QStringList& arguments,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(path, arguments);
    Finished result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus();
    result.code = process.exitCode();
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The rows of the help and version options.
inline void addHelpAndVersionRows()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("help");
    QTest::newRow("--help") << "--help" << true;
    QTest::newRow("-h") << "-h" << true;
    QTest::newRow("--version") << "--version" << false;
    QTest::newRow("-v") << "-v" << false;
}

// Starts the program and gathers its standard error until marker shows up
// (or a minute has passed), then ends it. stillRunning tells whether it ran
// until then.
inline QString errorOutputUntil(const QString& path, const QProcessEnvironment& env,
                                const QString& marker, bool* stillRunning)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(path);
    *stillRunning = false;
    if (!program.waitForStarted())
        return QString();
    QString log;
    QElapsedTimer waited;
    waited.start();
    while (!log.contains(marker) && program.state() == QProcess::Running &&
           waited.elapsed() < 60000) {
        program.waitForReadyRead(200);
        log += QString::fromLocal8Bit(program.readAllStandardError());
    }
    *stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    return log + QString::fromLocal8Bit(program.readAllStandardError());
}

} // namespace lumra::testing
