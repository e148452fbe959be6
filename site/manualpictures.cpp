// The manual's pictures of the program's own windows, drawn by the program as it runs (offscreen):
// the main window with the example day, the result window with its report and pictures, the
// day file save dialog and the about dialog.
//   brennwerk_manualpictures DAY_FILE PICTURE_FOLDER
#include "app/startup.h"
#include "mainwindow/mainform.h"
#include "resultwindow/ergebnisform.h"

#include "about/infodialog.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QString pictureFolder;
bool allSaved = true;

void savePicture(QWidget& window, const char* name) {
    const QString file = pictureFolder + QLatin1Char('/') + QLatin1String(name);
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        allSaved = false;
    }
}

// The dialog that the click opens runs its own loop: it is drawn from inside it and closed.
void savePictureOfDialogOpenedBy(QPushButton& button, const char* name) {
    QTimer::singleShot(0, [name] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            savePicture(*dialog, name);
            if (auto* shown = qobject_cast<QDialog*>(dialog))
                shown->reject();
        } else {
            allSaved = false;
        }
    });
    button.click();
}

void takePictures(TBrennwerkmainform& form, const QString& dayFile) {
    form.openDayFile(dayFile);
    savePicture(form, "hauptfenster.png");

    form.berechnen->click();
    auto* result = form.findChild<TErgebnisform*>();
    result->resize(result->width(), result->width() * 3 / 2);
    QApplication::processEvents();
    savePicture(*result, "ergebnis.png");
    result->hide();

    savePictureOfDialogOpenedBy(*form.tagspeichern, "tag-speichern.png");

    form.Button2->click();
    auto* about = form.findChild<Tinfodialog*>();
    QApplication::processEvents();
    savePicture(*about, "info.png");
    about->close();

    form.close();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: brennwerk_manualpictures DAY_FILE PICTURE_FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    const QString dayFile = QString::fromLocal8Bit(argv[1]);
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    int programArgc = 1;
    const int status = startup::runProgram(programArgc, argv, [&dayFile](TBrennwerkmainform& form) {
        QTimer::singleShot(0, &form, [&form, &dayFile] { takePictures(form, dayFile); });
    });
    return status == 0 && allSaved ? EXIT_SUCCESS : EXIT_FAILURE;
}
