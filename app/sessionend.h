// The end of the session while the program runs. The main window's values are saved as at the
// program's end before the system ends the process: on Windows when the session ends
// (WM_ENDSESSION; the process may be killed as soon as the message has been answered), elsewhere
// when the session manager asks the program to save its data. On SIGTERM, SIGHUP and SIGINT the
// values are saved and the program ends as at a normal end. Windows and boxes that are open do
// not stop either, and an error then goes into the bug report only: no one would answer a box.
// The ends are watched from before the main window exists: its creation may open a box (a settings
// file that cannot be read), and an end then ends the start-up, without saving what the window
// could not restore.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class ErrorReporter;
class QEvent;
class QAbstractNativeEventFilter;
class QSocketNotifier;
class TBrennwerkmainform;

class SessionEnd : public QObject {
public:
    explicit SessionEnd(const ErrorReporter& reporter);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // From the main window's creation on, an end saves its values; an end that came during the
    // creation saves them now.
    void watch(TBrennwerkmainform& form);
    // Whether an end came: after one during the start-up the program does not run its event loop.
    bool endAsked() const { return endAsked_; }

    // Saves the values as the main window's end does (once per run; the window's own end then
    // saves nothing).
    void saveValues();
    // The session manager's request to save: it comes also when the session is only being
    // saved, or before an end that is then cancelled. The values are saved; if the user works on
    // afterwards, the program's end saves again.
    void saveForSessionManager();
    // Saves the values, then ends the event loop and every box's loop in it: the program goes on
    // to its normal end.
    void endProgram();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchEndSignals();

    QPointer<TBrennwerkmainform> form_;
    const ErrorReporter& reporter_;
    std::unique_ptr<QSocketNotifier> endSignals_;
    std::unique_ptr<QAbstractNativeEventFilter> endSessionFilter_;
    bool endAsked_ = false;
};
