#include "fileerrorbox.h"

#include "platform/errors.h"

#include <QMessageBox>

namespace ui {

bool reportingFileErrors(QWidget* owner, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const platform::Error& error) {
        QMessageBox::critical(owner, QStringLiteral("Fehler"), QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace ui
