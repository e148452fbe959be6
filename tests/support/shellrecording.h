// Windows: while it lives, the shell's "open" of web and mail addresses and of the given file
// types runs shellrecorder.exe (built beside the program), which writes down what it got: what
// arrives is what the desktop's browser, mail program or ZIP program would get. For the tests'
// own Wine prefix only.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/windowsapi.h"

#include <string>

class ShellRecording {
public:
    explicit ShellRecording(const QStringList& fileTypes) : fileTypes_(fileTypes) {
        EXPECT_TRUE(folder_.isValid());
        qputenv("BRENNWERK_SHELL_RECORD", QDir::toNativeSeparators(recordFile()).toLocal8Bit());
        const QString recorder = QDir::toNativeSeparators(
            QFileInfo(QStringLiteral(BRENNWERK_BINARY_DIR "/shellrecorder.exe"))
                .absoluteFilePath());
        const QString command = QLatin1Char('"') + recorder + QStringLiteral("\" %1");
        for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("mailto")}) {
            setClassesValue(scheme, QStringLiteral("URL:") + scheme);
            setClassesValue(scheme + QStringLiteral("\\shell\\open\\command"), command);
        }
        for (const QString& type : fileTypes_) {
            setClassesValue(type, className(type));
            setClassesValue(className(type) + QStringLiteral("\\shell\\open\\command"), command);
        }
    }
    ~ShellRecording() {
        for (const QString& type : fileTypes_) {
            RegDeleteTreeW(HKEY_CLASSES_ROOT, type.toStdWString().c_str());
            RegDeleteTreeW(HKEY_CLASSES_ROOT, className(type).toStdWString().c_str());
        }
    }
    ShellRecording(const ShellRecording&) = delete;
    ShellRecording& operator=(const ShellRecording&) = delete;

    // The lines the recorder wrote, once there are as many as expected (it runs on its own; the
    // count tells a timeout).
    QStringList recorded(qsizetype expected) const {
        QStringList lines;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                QFile file(recordFile());
                if (file.open(QIODevice::ReadOnly))
                    lines = QString::fromUtf8(file.readAll())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return lines.size() >= expected;
            },
            30000));
        return lines;
    }

private:
    QString recordFile() const { return folder_.filePath(QStringLiteral("shell.txt")); }

    static QString className(const QString& type) {
        return QStringLiteral("Brennwerk.Test") + type;
    }

    static void setClassesValue(const QString& key, const QString& value) {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.toStdWString().c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        const std::wstring data = value.toStdWString();
        RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }

    QStringList fileTypes_;
    QTemporaryDir folder_;
};
