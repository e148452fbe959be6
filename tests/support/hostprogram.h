// Runs a reader program of the machine the tests run on (unrtf, pdftotext, …) and returns what it
// writes. The Windows test programs run under Wine on Linux: there the reader is the Linux
// program, started through Wine. File names handed to it must be the Linux names (hostPath).
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <QTemporaryDir>

#include <windows.h>

#include <string>
#endif

#ifdef _WIN32
namespace hostprogram {

// Wine's own export turns a Windows file name into the Linux one.
inline QString unixName(const QString& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) {
        ADD_FAILURE() << "the readers are Linux programs: these tests run under Wine";
        return path;
    }
    char* name = toUnix(reinterpret_cast<LPCWSTR>(path.utf16()));
    if (name == nullptr) {
        ADD_FAILURE() << "no Linux name for " << path.toStdString();
        return path;
    }
    const QString result = QString::fromUtf8(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Quotes one argument: Wine splits the command line into the Linux program's arguments by the
// Windows rules.
inline QString quoted(const QString& argument) {
    QString escaped = argument;
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wine starts a Linux program detached, without its standard handles and without a process
// handle: a shell writes the program's output, errors and, last, its exit status into files.
inline QString run(const QString& program, const QStringList& arguments) {
    const QTemporaryDir folder;
    const QString results = folder.filePath(QStringLiteral("result"));
    static const QString script = QStringLiteral("r=$1; shift; \"$@\" >\"$r.out\" 2>\"$r.err\"; "
                                                 "echo $? >\"$r.st\"; mv \"$r.st\" \"$r.status\"");
    const QString shell = QStringLiteral("Z:\\usr\\bin\\sh");
    QStringList parts{shell,  QStringLiteral("-c"), script, QStringLiteral("sh"), unixName(results),
                      program};
    parts += arguments;
    QString commandLine;
    for (const QString& part : parts)
        commandLine += quoted(part) + QLatin1Char(' ');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring command = commandLine.toStdWString();
    const bool ok = CreateProcessW(shell.toStdWString().c_str(), command.data(), nullptr, nullptr,
                                   FALSE, 0, nullptr, nullptr, &startup, &started);
    EXPECT_TRUE(ok) << program.toStdString() << " does not start: error " << GetLastError();
    if (started.hProcess != nullptr) {
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
    const QString status = results + QStringLiteral(".status");
    for (int waited = 0; ok && !QFile::exists(status) && waited < 60000; waited += 10)
        Sleep(10);
    EXPECT_EQ(fileBytes(status).trimmed(), QByteArray("0"))
        << program.toStdString() << ": "
        << fileBytes(results + QStringLiteral(".err")).toStdString();
    return QString::fromUtf8(fileBytes(results + QStringLiteral(".out")));
}

} // namespace hostprogram
#endif

// The name under which the host's programs see a file of this test program.
inline QString hostPath(const QString& path) {
#ifdef _WIN32
    return hostprogram::unixName(path);
#else
    return path;
#endif
}

// Runs the host's program (found on the PATH of Wine's shell too) and returns its standard
// output; a failure to start or an exit status other than 0 fails the test.
inline QString runHostProgram(const QString& program, const QStringList& arguments) {
#ifdef _WIN32
    return hostprogram::run(program, arguments);
#else
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished()) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
#endif
}
