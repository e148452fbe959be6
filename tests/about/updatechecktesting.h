// What the update-check tests share: the update files on the scripted server, the texts the
// check shows, and acting on the dialog while its transfer runs.
#pragma once

#include "localserver.h"
#include "updatefiles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QRegularExpression>
#include <QStatusBar>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline const QString progressPattern =
    QStringLiteral("^Heruntergeladen (\\d+) von (-?\\d+) Bytes$");

inline const QString sameVersionMessage =
    QStringLiteral("Derzeit befindet sich keine aktuellere Version auf dem Server");
inline const QString connectionMessage = QStringLiteral("Problem beim Verbinden mit dem Server");
inline const QString noUnzipperMessage =
    QStringLiteral("ZIP Entpacker kann nicht geöffnet werden !");

// The texts with two version numbers, with the line break as the message box shows it ("\n") or
// as the check hands it over ("\r").
inline QString question(const char* installed, const char* server,
                        const QString& lineBreak = QStringLiteral("\n")) {
    return QStringLiteral("Version %1, auf dem Server ist %2.%3Aktualisieren?")
        .arg(QString::fromLatin1(installed), QString::fromLatin1(server), lineBreak);
}

inline QString instructions(const char* installed, const char* server,
                            const QString& lineBreak = QStringLiteral("\n")) {
    return QStringLiteral("Installierte Version %1%3Version auf dem Server %2%3Bitte beenden Sie "
                          "nun zuerst dieses Programm.%3Danach entpacken Sie nun die Dateien im "
                          "Zip Archiv in ihr Programmverzeichnis")
        .arg(QString::fromLatin1(installed), QString::fromLatin1(server), lineBreak);
}

inline QString progress(qint64 received, qint64 announced) {
    return QStringLiteral("Heruntergeladen %1 von %2 Bytes").arg(received).arg(announced);
}

inline QString nativePath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

inline std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// One case's update files in their own folder of the server ("/<site>/download/..."); the web
// server of the check is then the server's address followed by "/<site>".
struct UpdateSite {
    QString site;
    Route version;
    Route archive;
};

inline std::vector<Route> routesOf(const std::vector<UpdateSite>& sites) {
    std::vector<Route> routes;
    for (const UpdateSite& s : sites) {
        for (Route route : {s.version, s.archive}) {
            route.path = "/" + s.site + route.path;
            routes.push_back(route);
        }
    }
    return routes;
}

// Whether a progress text is for part of the file: some bytes, not all. Its byte count, or 0.
inline qint64 partialProgress(const QString& text) {
    static const QRegularExpression pattern(progressPattern);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    const qint64 received = match.captured(1).toLongLong();
    return received < match.captured(2).toLongLong() ? received : 0;
}

// Acts once, when the status bar is painted with a progress text for part of the file: the
// window paints during the transfer, and the action comes while the client is busy receiving.
class OnPartialProgressPainted : public QObject {
public:
    OnPartialProgressPainted(QStatusBar* statusBar, std::function<void()> action)
        : statusBar_(statusBar), action_(std::move(action)) {
        statusBar_->installEventFilter(this);
    }

    bool acted() const { return acted_; }
    qint64 partialCount() const { return partialCount_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (acted_ || watched != statusBar_ || event->type() != QEvent::Paint)
            return false;
        const qint64 received = partialProgress(statusBar_->currentMessage());
        if (received <= 0)
            return false;
        acted_ = true;
        partialCount_ = received;
        // From the event loop, not from inside the paint event.
        QMetaObject::invokeMethod(this, action_, Qt::QueuedConnection);
        return false;
    }

private:
    QStatusBar* statusBar_;
    std::function<void()> action_;
    bool acted_ = false;
    qint64 partialCount_ = 0;
};
