// The update check: the server's version file, the question, the download of the archive, saving
// and opening it. The check decides what happens; the window it runs for shows it, through
// UpdateCheckView.
#pragma once

#include "httptransfer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// What the update check asks of the window it runs for.
class UpdateCheckView {
public:
    virtual ~UpdateCheckView() = default;

    // A question with Yes and No; true only for Yes.
    virtual bool confirm(const QString& text) = 0;
    virtual void inform(const QString& text) = 0;
    // Where the archive goes, starting at the proposed file; empty when the user cancels. The
    // filter is "description|patterns".
    virtual QString askFileName(const QString& filter, const QString& proposedFile) = 0;
    virtual void showProgress(const QString& text) = 0;
    // Hands a saved file to the desktop's program for it; false when there is none.
    virtual bool openFile(const QString& file) = 0;
};

class UpdateCheck {
public:
    explicit UpdateCheck(UpdateCheckView& window);
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // One check against the update files in the folder "/download/" of the web server, for the
    // archive zipName and its version file. One at a time: a call while a check runs starts
    // nothing.
    void run(const QString& webServer, const QString& zipName);

    bool isRunning() const { return running_; }

    // The window is to close while the check runs: the transfer ends at once, the check ends
    // without a word, and closeRequested() tells the window to close once run() has returned.
    void requestClose();
    bool closeRequested() const { return closeWanted_; }

    // HEAD for the announced length, then GET; the progress shows while the body comes.
    QByteArray fetch(const QString& address);

private:
    void check(const QString& folder, const QString& zipName);
    bool protectedStep(const std::function<void()>& step);
    double serverVersion(const QString& address);
    void updateTo(const QString& archiveAddress, double installed, double server);
    QString saveArchive(const QString& archiveAddress);
    void httpWork(qint64 AWorkCount);
    // The HTTP client, opened with the first transfer.
    HttpTransfer& http();

    UpdateCheckView& view_;
    std::unique_ptr<HttpTransfer> http_;
    // The length announced for the file being fetched (low 32 bits; -1 when none).
    qint32 Filelen = 0;
    bool running_ = false;
    bool closeWanted_ = false;
    bool showingProgress_ = false;
};
