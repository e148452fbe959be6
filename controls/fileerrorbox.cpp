#include "fileerrorbox.h"

#include "ownercentring.h"

#include "platform/errors.h"

#include <QMessageBox>

namespace ui {

bool reportingFileErrors(QWidget* owner, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const platform::Error& error) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                        QString::fromUtf8(error.what()), QMessageBox::Ok, owner);
        keepCentredOnOwner(box);
        box.exec();
    }
    return false;
}

} // namespace ui
