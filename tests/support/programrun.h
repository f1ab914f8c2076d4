// Running a built program to its end as a shell would, and what it left behind.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct ProgramRun
{
    int exitCode = -1; // -1 when the program did not start, crashed or ran for a minute
    QByteArray out;
    QByteArray err;
};

// Runs program with input on its standard input, in the given environment or the test's own.
inline ProgramRun
runProgram(const QString &program, const QStringList &args, const QByteArray &input = {},
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
