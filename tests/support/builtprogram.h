// Starts a program of this build the way CTest starts the tests: through the emulator of a cross
// build (qemu for the i386 build on a kernel that runs no 32-bit programs), else directly.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline void startBuiltProgram(QProcess& process, const QString& program,
                              const QStringList& arguments = {}) {
    const QString emulator = QStringLiteral(BRENNWERK_TEST_EMULATOR);
    if (emulator.isEmpty())
        process.start(program, arguments);
    else
        process.start(emulator, QStringList{program} + arguments);
}
