// A modal window that a widget test did not expect fails that test after a moment, with the
// window's title and text, and closes, instead of leaving the test waiting until ctest's
// time-out; a window that a watch waits for is left to the watch.
#include "nextmodal.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<QDialog> labelledDialog() {
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QStringLiteral("Bestätigen"));
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("Alles löschen?"), dialog.get()));
    return dialog;
}

struct UnexpectedWindow {
    const char* what;
    std::function<void()> open;
    const char* failure;
};

const UnexpectedWindow unexpectedWindows[] = {
    {"a message box",
     [] {
         QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                         QStringLiteral("Die Datei fehlt."), QMessageBox::Ok);
         box.setInformativeText(QStringLiteral("Bitte erneut versuchen."));
         box.exec();
     },
     "\"Fehler\": Die Datei fehlt. Bitte erneut versuchen."},
    {"a dialog", [] { labelledDialog()->exec(); }, "\"Bestätigen\": Alles löschen?"},
};

void expectFailureAfterAMoment(const UnexpectedWindow& window) {
    QElapsedTimer open;
    open.start();
    EXPECT_NONFATAL_FAILURE(window.open(), window.failure);
    EXPECT_GE(open.elapsed(), UnexpectedModalFailure::momentMs);
    EXPECT_LT(open.elapsed(), 5 * UnexpectedModalFailure::momentMs) << "the window stayed open";
}

TEST(UnexpectedModalTest, AWindowNoTestExpectedFailsWithItsTitleAndText) {
    for (const UnexpectedWindow& window : unexpectedWindows) {
        SCOPED_TRACE(window.what);
        expectFailureAfterAMoment(window);
    }
}

// A watch that waits for a file dialog does not take a message box.
TEST(UnexpectedModalTest, AWindowThatTheWaitingWatchDoesNotTakeFailsToo) {
    const NextModalOf<QFileDialog> fileDialog([](QFileDialog* dialog) { dialog->reject(); });
    expectFailureAfterAMoment(unexpectedWindows[0]);
    EXPECT_FALSE(fileDialog.acted());
}

TEST(UnexpectedModalTest, AWindowThatAWatchTakesIsLeftToIt) {
    const NextModal answer([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
    EXPECT_EQ(labelledDialog()->exec(), QDialog::Accepted);
    EXPECT_TRUE(answer.acted());
}

} // namespace
