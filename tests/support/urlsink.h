// Catches what the program hands to the desktop (web browser, mail program, ZIP program) through
// Qt's URL handlers. A test that includes this header includes "moc_urlsink.cpp" at its end.
#pragma once

#include <QDesktopServices>
#include <QDir>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#ifdef _WIN32
#include "shellrecording.h"
#endif

class UrlSink : public QObject {
    Q_OBJECT
public:
    explicit UrlSink(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlSink() override {
        for (const QString& scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    UrlSink(const UrlSink&) = delete;
    UrlSink& operator=(const UrlSink&) = delete;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    QStringList schemes_;
};

// The user's files the desktop was asked to open: on Linux through Qt's URL handler for files,
// on Windows through the shell's program for the file's type.
class OpenedFiles {
public:
    explicit OpenedFiles([[maybe_unused]] const QString& fileType)
#ifdef _WIN32
        : shell_({fileType})
#else
        : sink_({QStringLiteral("file")})
#endif
    {
    }

    // The files opened so far, once there are as many as expected (the shell's program runs on
    // its own).
    QStringList paths([[maybe_unused]] qsizetype expected) const {
        QStringList files;
#ifdef _WIN32
        for (const QString& line : shell_.recorded(expected))
            files << QDir::fromNativeSeparators(line);
#else
        for (const QUrl& url : sink_.opened)
            files << url.toLocalFile();
#endif
        return files;
    }

private:
#ifdef _WIN32
    ShellRecording shell_;
#else
    UrlSink sink_;
#endif
};
