#include "sessionend.h"

#include "errorreporter.h"

#include "controls/errorhandling.h"
#include "mainwindow/mainform.h"
#include "platform/endsignals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <functional>
#include <utility>

#ifdef _WIN32
#include "platform/windowsapi.h"
#endif

namespace {

#ifdef _WIN32

// WM_ENDSESSION with wParam TRUE: the session ends, and the system may end the process as soon
// as the message is answered, so the values are saved before the answer. The message comes once
// for each of the program's top-level windows; Qt's own handling (about-to-quit, quit) follows.
// WM_QUERYENDSESSION (where Qt asks for the data to be committed) is too early: another program
// may still refuse the end, and the user then works on.
class EndSessionFilter : public QAbstractNativeEventFilter {
public:
    explicit EndSessionFilter(std::function<void()> save) : save_(std::move(save)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* windowsMessage = static_cast<const MSG*>(message);
        if (eventType == "windows_generic_MSG" && windowsMessage->message == WM_ENDSESSION &&
            windowsMessage->wParam != FALSE)
            save_();
        return false;
    }

private:
    std::function<void()> save_;
};

#endif

// What the user does to change a value.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

SessionEnd::SessionEnd(const ErrorReporter& reporter) : reporter_(reporter) {
#ifdef _WIN32
    endSessionFilter_ = std::make_unique<EndSessionFilter>([this] { saveValues(); });
    QCoreApplication::instance()->installNativeEventFilter(endSessionFilter_.get());
#else
    // The session manager asks at the session's end (and the program may be ended right after).
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this] { saveForSessionManager(); });
#endif
    watchEndSignals();
}

SessionEnd::~SessionEnd() {
    if (endSessionFilter_)
        QCoreApplication::instance()->removeNativeEventFilter(endSessionFilter_.get());
}

void SessionEnd::watch(TBrennwerkmainform& form) {
    form_ = &form;
    if (endAsked_)
        saveValues();
}

void SessionEnd::saveValues() {
    if (!form_)
        return;
    ui::ErrorHandler boxHandler = ui::setErrorHandler(
        [this](const std::string& utf8Message) { reporter_.record(utf8Message); });
    // The rows first: they are what no restore could give back.
    ui::guarded([this] { form_->keepRecoveryCopy(); });
    ui::guarded([this] { form_->saveValuesOnce(); });
    ui::setErrorHandler(std::move(boxHandler));
}

void SessionEnd::saveForSessionManager() {
    saveValues();
    QCoreApplication::instance()->installEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (isUserInput(event->type())) {
        QCoreApplication::instance()->removeEventFilter(this);
        if (form_)
            form_->valuesMayChangeAgain();
    }
    return false;
}

// exit() rather than closing the main window: a modal box open now could refuse to close and
// keep the program running.
void SessionEnd::endProgram() {
    endAsked_ = true;
    saveValues();
    QCoreApplication::exit(0);
}

void SessionEnd::watchEndSignals() {
    const int descriptor = platform::watchEndSignals();
    if (descriptor < 0)
        return;
    endSignals_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(endSignals_.get(), &QSocketNotifier::activated, this, [this, descriptor] {
        if (platform::takeEndSignal(descriptor) != 0)
            endProgram();
    });
}
