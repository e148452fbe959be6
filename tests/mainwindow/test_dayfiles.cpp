// Day files through the real main window: a day saved with "Speichern…" and opened with
// "Öffnen…" (the file dialogs answered as the user answers them), in both modes and across
// regional settings; the question before unsaved rows are replaced; every bad file with its
// message and the window unchanged; the keys, the drop, and the folder kept in the settings file.
#include "filedialogs.h"
#include "mainformsettings.h"
#include "mainwindowfixture.h"
#include "nextmodal.h"

#include "platform/atomicfile.h"
#include "settings/settingsfile.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the window shows of a day: the person's fields, the mode and the table.
struct Shown {
    QStringList fields;
    int geschlecht;
    bool usepal;
    QStringList rows;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << shown.fields.join('|').toStdString() << " g" << shown.geschlecht << " p"
                   << shown.usepal << " [" << shown.rows.join(" / ").toStdString() << "]";
    }
};

class DayFileTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); // the tests answer Qt's dialog
#ifndef _WIN32
        // A home of the test's own, with a documents folder, beside its configuration.
        const fs::path home = platform::SettingsFolder().parent_path().parent_path() / "home";
        fs::create_directories(home / "Documents");
        qputenv("HOME", QByteArray::fromStdString(home.string()));
#endif
        openWindow();
    }
    void TearDown() override {
        answering.clear();
        MainWindowTest::TearDown();
    }

    void openWindow() {
        createWindows();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <class Dialog> void whenOpen(std::function<void(Dialog*)> answer) {
        answering.push_back(
            std::make_shared<NextModalOf<Dialog>>(std::move(answer), nullptr, ModalReady::Shown));
    }
    // The next message box: what it showed, answered with the button of that caption.
    void answerMessage(const QString& button, ShownMessage* shown = nullptr) {
        whenOpen<QMessageBox>([button, shown](QMessageBox* box) {
            if (shown)
                *shown = shownMessage(*box);
            for (QAbstractButton* candidate : box->buttons())
                if (candidate->text() == button)
                    return candidate->click();
            ADD_FAILURE() << "no button " << button.toStdString();
            box->reject();
        });
    }
    // The user picks `file` in the dialog that `button` opens (and answers the dialog's own
    // question about replacing a file with `replace`).
    void chooseIn(QPushButton* button, const QString& file, const char* dialogName,
                  QMessageBox::StandardButton replace = QMessageBox::Yes) {
        whenOpen<QFileDialog>([file, dialogName, replace](QFileDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(dialogName));
            chooseFile(dialog, file, replace);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void saveDay(const QString& file, QMessageBox::StandardButton replace = QMessageBox::Yes) {
        chooseIn(form->tagspeichern, file, "TagSpeichernDialog", replace);
    }
    void openDay(const QString& file) {
        chooseIn(form->tagoeffnen, file, "TagOeffnenDialog");
    }

    void type(TEnhancedEdit* field, const char* text) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
    }
    void addActivity(const char* name, const char* minutes) {
        form->taetigkeit->setCurrentIndex(form->taetigkeit->findText(QString::fromUtf8(name)));
        ASSERT_GE(form->taetigkeit->currentIndex(), 0) << name;
        type(form->dauer, minutes);
        QTest::mouseClick(form->anfuegen, Qt::LeftButton);
    }
    void switchMode(bool pal) {
        QTest::mouseClick(form->usepal, Qt::LeftButton, {}, QPoint(4, form->usepal->height() / 2));
        ASSERT_EQ(form->usepal->isChecked(), pal);
    }
    // Another person than the days', so that an open shows its own.
    void enterOtherPerson() {
        type(form->gewicht, "50");
        type(form->groesse, "160");
        type(form->alter, "30");
        QTest::mouseClick(form->geschlecht->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
    }
    // A man of 80 kg, 182 cm and 41 years with three activities and the rest of the day asleep.
    void enterActivityDay() {
        type(form->gewicht, "80");
        type(form->groesse, "182");
        type(form->alter, "41,5");
        QTest::mouseClick(form->geschlecht->findChildren<QRadioButton*>().at(0), Qt::LeftButton);
        addActivity("Gehen 4 km/h", "60");
        addActivity("Fahrradfahren 15 km/h", "45");
        addActivity("Bügeln", "30");
        QTest::mouseClick(form->vervollstaendigen, Qt::LeftButton);
    }
    void enterPalDay() {
        type(form->gewicht, "64");
        switchMode(true);
        form->palstufe->setCurrentIndex(3);
        QTest::mouseClick(form->anfuegen, Qt::LeftButton);
    }

    Shown shown() const {
        Shown day{{form->gewicht->text(), form->groesse->text(), form->alter->text()},
                  form->geschlecht->ItemIndex(),
                  form->usepal->isChecked(),
                  {}};
        for (int r = 1; r < form->werte->RowCount(); ++r)
            day.rows << row(r).join(QLatin1Char('|'));
        return day;
    }
    QStringList report() {
        QTest::mouseClick(form->berechnen, Qt::LeftButton);
        return reportLines();
    }
    // A new run of the program: the window made again (after the old one saved its values).
    void restart() {
        form.reset();
        ergebnis.reset();
        openWindow();
    }
    QString path(const char* name) const {
        return folder.filePath(QString::fromUtf8(name));
    }

    QTemporaryDir folder;
    std::vector<std::shared_ptr<void>> answering;
};

QString pointed(QString text) {
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QStringList pointed(QStringList lines) {
    for (QString& line : lines)
        line = pointed(line);
    return lines;
}

// The first test of the program: nothing has set the folder of day files in this run yet.
TEST_F(DayFileTest, TheFirstDialogProposesTagInTheDocumentsThenTheFolderLastUsed) {
    QString proposed;
    QString directory;
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        directory = dialog->directory().absolutePath();
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QTest::mouseClick(form->tagspeichern, Qt::LeftButton);
    EXPECT_EQ(
        directory,
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
    EXPECT_TRUE(proposed.endsWith("/Tag.brennwerk")) << proposed.toStdString();

    // A name typed without extension gets ".brennwerk"; the next dialogs start in its folder.
    enterActivityDay();
    saveDay(path("Montag"));
    ASSERT_TRUE(fs::exists(platform::pathFromUtf8(path("Montag.brennwerk").toStdString())));
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(form->tagoeffnen, Qt::LeftButton);
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());

    // The folder is kept in a section of its own after the window's, at the end of the run.
    const std::string windowValues = mainFormSettings({.gewicht = "80",
                                                       .groesse = "182",
                                                       .alter = "41,5",
                                                       .dauer = "30",
                                                       .geschlecht = "0",
                                                       .taetigkeit = "B\xFCgeln",
                                                       .taetigkeitI = "26"});
    form.reset();
    EXPECT_EQ(readBytes(SettingsFile()),
              windowValues +
                  iniText({"[Tagesdateien]",
                           "Ordner=" + QDir::toNativeSeparators(folder.path()).toStdString(), ""}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DayFileTest, ADayInActivityModeComesBackWithItsReport) {
    enterActivityDay();
    const Shown entered = shown();
    const QStringList enteredReport = report();
    saveDay(path("Montag.brennwerk"));

    restart();
    enterOtherPerson();
    openDay(path("Montag.brennwerk"));
    EXPECT_EQ(shown(), entered);
    EXPECT_EQ(report(), enteredReport);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DayFileTest, ADayInPalModeComesBackInPalMode) {
    enterPalDay();
    const Shown entered = shown();
    const QStringList enteredReport = report();
    saveDay(path("Sonntag.brennwerk"));

    restart();
    enterOtherPerson();
    switchMode(false);
    openDay(path("Sonntag.brennwerk"));
    EXPECT_EQ(shown(), entered);
    // As if the user had ticked the box: the PAL controls on, the activity controls off.
    EXPECT_TRUE(form->palstufe->isEnabled());
    EXPECT_FALSE(form->taetigkeit->isEnabled());
    EXPECT_EQ(report(), enteredReport);
}

// Saved under German settings, opened under English ones and saved there, opened in German again.
TEST_F(DayFileTest, ADayReadsTheSameUnderOtherRegionalSettings) {
    enterActivityDay();
    const Shown german = shown();
    const QStringList germanReport = report();
    saveDay(path("Montag.brennwerk"));

    platform::setRegionalSettings(platform::englishSettings);
    restart();
    openDay(path("Montag.brennwerk"));
    const Shown english = shown();
    EXPECT_EQ(english.rows, pointed(german.rows));
    EXPECT_EQ(english.fields, pointed(german.fields));
    EXPECT_EQ(report(), pointed(germanReport));
    saveDay(path("Montag-en.brennwerk"));

    platform::setRegionalSettings(platform::germanSettings);
    restart();
    openDay(path("Montag-en.brennwerk"));
    EXPECT_EQ(shown(), german);
    EXPECT_EQ(readBytes(platform::pathFromUtf8(path("Montag-en.brennwerk").toStdString())),
              readBytes(platform::pathFromUtf8(path("Montag.brennwerk").toStdString())));
}

// The ANSI code page, which the settings file and the activity list follow, does not touch a day
// file: saved under 1252, a day with an umlaut in a name opens the same under 1251 (Windows knows
// every code page; on Linux the program knows 1252 and UTF-8, so UTF-8 stands in for 1251).
TEST_F(DayFileTest, ADayReadsTheSameUnderAnotherAnsiCodePage) {
#ifdef _WIN32
    constexpr int otherCodePage = 1251;
#else
    constexpr int otherCodePage = platform::codePageUtf8;
#endif
    enterActivityDay();
    const Shown western = shown();
    const QStringList westernReport = report();
    ASSERT_TRUE(western.rows.join(' ').contains("Bügeln"));
    saveDay(path("Montag.brennwerk"));

    platform::setAnsiCodePage(otherCodePage);
    restart();
    enterOtherPerson();
    openDay(path("Montag.brennwerk"));
    EXPECT_EQ(shown(), western);
    EXPECT_EQ(report(), westernReport);
    saveDay(path("Montag-1251.brennwerk"));
    EXPECT_EQ(readBytes(platform::pathFromUtf8(path("Montag-1251.brennwerk").toStdString())),
              readBytes(platform::pathFromUtf8(path("Montag.brennwerk").toStdString())));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DayFileTest, RowsNotSavedAreAskedAboutBeforeAnOpenReplacesThem) {
    enterPalDay();
    saveDay(path("Sonntag.brennwerk"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    enterActivityDay();
    const Shown unsaved = shown();

    // Nein: no dialog, nothing changes.
    ShownMessage question;
    answerMessage(QStringLiteral("&Nein"), &question);
    bool dialogShown = false;
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        dialogShown = true;
        dialog->reject();
    });
    QTest::mouseClick(form->tagoeffnen, Qt::LeftButton);
    EXPECT_EQ(question.title, "Bestätigen");
    EXPECT_EQ(question.text,
              "Die Tabelle enthält Einträge, die nicht gespeichert sind. Trotzdem öffnen?");
    EXPECT_EQ(question.buttons, QStringList({"&Ja", "&Nein"}));
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(shown(), unsaved);
    answering.clear();

    // Ja: the day opens.
    answerMessage(QStringLiteral("&Ja"));
    openDay(path("Sonntag.brennwerk"));
    EXPECT_TRUE(form->usepal->isChecked());
    EXPECT_EQ(form->werte->RowCount(), 3);

    // Rows just opened or saved need no question.
    ShownMessage none;
    answerMessage(QStringLiteral("&Ja"), &none);
    openDay(path("Sonntag.brennwerk"));
    QTest::mouseClick(form->anfuegen, Qt::LeftButton);
    saveDay(path("Sonntag2.brennwerk"));
    openDay(path("Sonntag.brennwerk"));
    EXPECT_TRUE(none.title.isEmpty()) << none.text.toStdString();
}

TEST_F(DayFileTest, ReplacingAFileIsAskedAboutByTheDialog) {
    enterPalDay();
    const fs::path file = platform::pathFromUtf8(path("Sonntag.brennwerk").toStdString());
    writeBytes(file, "alt");
    saveDay(path("Sonntag.brennwerk"), QMessageBox::No);
    EXPECT_EQ(readBytes(file), "alt");
    saveDay(path("Sonntag.brennwerk"), QMessageBox::Yes);
    EXPECT_TRUE(readBytes(file).starts_with("\xEF\xBB\xBF[Brennwerk-Tag]\r\n"));
}

TEST_F(DayFileTest, CtrlOAndCtrlSOpenTheirDialogsFromAnyControl) {
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_O, "TagOeffnenDialog"},
                                                    {Qt::Key_S, "TagSpeichernDialog"}};
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const auto& [key, dialogName] : keys) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QString opened;
        whenOpen<QFileDialog>([&opened](QFileDialog* dialog) {
            opened = dialog->objectName();
            dialog->reject();
        });
        form->groesse->setFocus();
        QTest::keyClick(form->groesse, key, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000)) << dialogName;
        EXPECT_EQ(opened, QString::fromLatin1(dialogName));
    }
}

// The bytes of a good file, changed by a case.
std::string goodDay() {
    return "\xEF\xBB\xBF" + iniText({"[Brennwerk-Tag]",
                                     "Version=1",
                                     "",
                                     "[Person]",
                                     "gewicht=72.5",
                                     "groesse=175",
                                     "alter=25",
                                     "geschlecht=1",
                                     "usepal=0",
                                     "",
                                     "[Tabelle]",
                                     "Zeilen=2",
                                     "Taetigkeit1=Gehen 4 km/h",
                                     "Leistung1=14.6",
                                     "Dauer1=60",
                                     "Energie1=1051.2",
                                     "Taetigkeit2=Schlafen",
                                     "Leistung2=0.0",
                                     "Dauer2=1380",
                                     "Energie2=0.0",
                                     ""});
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_F(DayFileTest, EveryBadFileIsRefusedWithItsMessageAndTheWindowStaysAsItWas) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> make; // makes the file in the folder given
        std::string message;                           // "%1" stands for the file's path
    };
    const auto withBytes = [](std::string bytes) {
        return [bytes](const fs::path& at) {
            writeBytes(at / "tag.brennwerk", bytes);
            return at / "tag.brennwerk";
        };
    };
    const std::string good = goodDay();
    std::unique_ptr<QProcess> holder; // another program that holds a file meanwhile
    const std::string damaged = "Die Datei \"%1\" ist beschädigt oder unvollständig: ";
    const std::string invalid = "Die Datei \"%1\" enthält in Zeile ";
    const Case cases[] = {
        {"a text file", withBytes("Einkaufsliste\r\nBrot\r\n"),
         "Die Datei \"%1\" ist kein Tag von Brennwerk."},
        {"a picture", withBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"),
         "Die Datei \"%1\" ist kein Tag von Brennwerk."},
        {"an empty file", withBytes(""), "Die Datei \"%1\" ist kein Tag von Brennwerk."},
        {"cut off inside a line", withBytes(good.substr(0, good.find("1051") + 2)),
         damaged + "Sie endet mitten in einer Zeile."},
        {"cut off between the rows", withBytes(good.substr(0, good.find("Taetigkeit2"))),
         damaged + "Der Eintrag \"Taetigkeit2\" im Abschnitt [Tabelle] fehlt."},
        {"without the person", withBytes(replaced(good, "[Person]", "[Leute]")),
         damaged + "Der Eintrag \"gewicht\" im Abschnitt [Person] fehlt."},
        {"damaged characters",
         withBytes(replaced(good, "Schlafen",
                            "Schl\xE4"
                            "fen")),
         "Die Datei \"%1\" ist beschädigt: Sie enthält Zeichen, die kein UTF-8 sind."},
        {"a newer version", withBytes(replaced(good, "Version=1", "Version=2")),
         "Die Datei \"%1\" stammt von einer neueren Version von Brennwerk (Dateiversion 2) und "
         "kann nicht geöffnet werden."},
        {"version 0", withBytes(replaced(good, "Version=1", "Version=0")),
         invalid + "2 einen ungültigen Wert: Version=0"},
        {"a weight that is no number", withBytes(replaced(good, "gewicht=72.5", "gewicht=abc")),
         invalid + "5 einen ungültigen Wert: gewicht=abc"},
        {"a weight with a decimal comma", withBytes(replaced(good, "72.5", "72,5")),
         invalid + "5 einen ungültigen Wert: gewicht=72,5"},
        {"a height beyond every real number", withBytes(replaced(good, "175", "1e999")),
         invalid + "6 einen ungültigen Wert: groesse=1e999"},
        {"an age that is not a number", withBytes(replaced(good, "alter=25", "alter=nan")),
         invalid + "7 einen ungültigen Wert: alter=nan"},
        {"a sex the choice lacks", withBytes(replaced(good, "geschlecht=1", "geschlecht=2")),
         invalid + "8 einen ungültigen Wert: geschlecht=2"},
        {"an infinite energy", withBytes(replaced(good, "Energie1=1051.2", "Energie1=inf")),
         invalid + "16 einen ungültigen Wert: Energie1=inf"},
        {"minutes with decimals", withBytes(replaced(good, "Dauer2=1380", "Dauer2=13.5")),
         invalid + "19 einen ungültigen Wert: Dauer2=13.5"},
        {"minutes beyond 64 bits",
         withBytes(replaced(good, "Dauer1=60", "Dauer1=99999999999999999999")),
         invalid + "15 einen ungültigen Wert: Dauer1=99999999999999999999"},
        {"a rate that is no number", withBytes(replaced(good, "Leistung2=0.0", "Leistung2=")),
         invalid + "18 einen ungültigen Wert: Leistung2="},
        // Rows beyond a day file's bounds: the duration field's 32 bits, numbers past 10^15.
        {"the largest energy", withBytes(replaced(good, "Energie1=1051.2", "Energie1=1e308")),
         invalid + "16 einen ungültigen Wert: Energie1=1e308"},
        {"a negative energy past the bound",
         withBytes(replaced(good, "Energie1=1051.2", "Energie1=-1000000000000000.1")),
         invalid + "16 einen ungültigen Wert: Energie1=-1000000000000000.1"},
        {"a rate past the bound", withBytes(replaced(good, "Leistung2=0.0", "Leistung2=2e15")),
         invalid + "18 einen ungültigen Wert: Leistung2=2e15"},
        {"the largest 64-bit minutes",
         withBytes(replaced(good, "Dauer1=60", "Dauer1=9223372036854775807")),
         invalid + "15 einen ungültigen Wert: Dauer1=9223372036854775807"},
        {"minutes one past the duration field",
         withBytes(replaced(good, "Dauer1=60", "Dauer1=2147483648")),
         invalid + "15 einen ungültigen Wert: Dauer1=2147483648"},
        {"negative minutes one past the duration field",
         withBytes(replaced(good, "Dauer2=1380", "Dauer2=-2147483649")),
         invalid + "19 einen ungültigen Wert: Dauer2=-2147483649"},
        {"a name with a control character",
         withBytes(replaced(good, "Taetigkeit2=Schlafen",
                            "Taetigkeit2=Schla\x01"
                            "fen")),
         invalid + "17 einen ungültigen Wert: Taetigkeit2=Schla\x01"
                   "fen"},
        {"a negative number of rows", withBytes(replaced(good, "Zeilen=2", "Zeilen=-1")),
         invalid + "12 einen ungültigen Wert: Zeilen=-1"},
        {"too many rows", withBytes(replaced(good, "Zeilen=2", "Zeilen=10001")),
         "Die Datei \"%1\" enthält 10001 Tabellenzeilen; Brennwerk öffnet Tage mit höchstens "
         "10000 Zeilen."},
        {"a file of more than 4 MB", withBytes(good + std::string(4 * 1024 * 1024, ';')),
         "Die Datei \"%1\" ist größer als 4 MB und damit kein Tag von Brennwerk."},
        {"a folder",
         [](const fs::path& at) {
             fs::create_directory(at / "tage.brennwerk");
             return at / "tage.brennwerk";
         },
         "\"%1\" ist ein Ordner oder ein Gerät und kein Tag von Brennwerk."},
        {"a file that is not there", [](const fs::path& at) { return at / "fehlt.brennwerk"; },
         "Die Datei \"%1\" kann nicht gelesen werden: "},
        {"a file that is not there in a folder that is",
         [](const fs::path& at) { return at / "fehlt.brennwerk"; },
         "Die Datei \"%1\" kann nicht gelesen werden: Die Datei wurde nicht gefunden"},
        {"a file in a folder that is not there",
         [](const fs::path& at) { return at / "fehlt" / "tag.brennwerk"; },
         "Die Datei \"%1\" kann nicht gelesen werden: Das System kann den angegebenen Pfad nicht "
         "finden"},
#ifdef _WIN32
        {"a file another program holds",
         [&holder, good](const fs::path& at) {
             writeBytes(at / "tag.brennwerk", good);
             holder = std::make_unique<QProcess>();
             holder->start(QStringLiteral(BRENNWERK_BINARY_DIR "/tests/windows/fileholder.exe"),
                           {QString::fromStdString(platform::pathToUtf8(at / "tag.brennwerk")),
                            QStringLiteral("-"), QStringLiteral("5000")});
             EXPECT_TRUE(holder->waitForReadyRead(30000)) << "the holder holds nothing";
             return at / "tag.brennwerk";
         },
         "Die Datei \"%1\" kann nicht gelesen werden: Sie wird von einem anderen Programm "
         "verwendet."},
#else
        {"a device", [](const fs::path&) { return fs::path("/dev/zero"); },
         "\"%1\" ist ein Ordner oder ein Gerät und kein Tag von Brennwerk."},
#endif
    };
    enterActivityDay();
    saveDay(path("Montag.brennwerk"));
    const Shown before = shown();
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        QTemporaryDir caseFolder;
        const fs::path file = bad.make(platform::pathFromUtf8(caseFolder.path().toStdString()));
        ShownMessage message;
        answerMessage(QStringLiteral("OK"), &message);
        form->openDayFile(QString::fromStdString(platform::pathToUtf8(file)));
        const QString expected =
            QString::fromStdString(bad.message)
                .replace(QStringLiteral("%1"), QString::fromStdString(platform::shownPath(file)));
        EXPECT_EQ(message.title, "Fehler");
        EXPECT_TRUE(message.text.startsWith(expected)) << message.text.toStdString();
        EXPECT_EQ(shown(), before);
        answering.clear();
        if (holder) {
            holder->kill();
            holder->waitForFinished();
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// What a user can type into the person's fields opens as it is; "Berechnen" says what is wrong.
TEST_F(DayFileTest, PersonValuesAUserCanTypeAreOpened) {
    const fs::path file = platform::pathFromUtf8(path("Null.brennwerk").toStdString());
    writeBytes(file,
               replaced(replaced(goodDay(), "gewicht=72.5", "gewicht=0"), "alter=25", "alter=-3"));
    form->openDayFile(QString::fromStdString(platform::pathToUtf8(file)));
    EXPECT_EQ(form->gewicht->text(), "0");
    EXPECT_EQ(form->alter->text(), "-3");
    EXPECT_EQ(form->werte->Cells(3, 1), "1051,2");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

QMimeData* filesDragged(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

bool dragAccepted(QWidget* window, QMimeData* data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    return enter.isAccepted();
}

TEST_F(DayFileTest, ADayFileDroppedOnTheWindowOpensAndOtherFilesAreRefused) {
    enterPalDay();
    saveDay(path("Sonntag.brennwerk"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    switchMode(false);
    type(form->gewicht, "90");
    const Shown saved = shown();

    const std::unique_ptr<QMimeData> other(filesDragged({QUrl::fromLocalFile(path("tag.txt"))}));
    const std::unique_ptr<QMimeData> two(
        filesDragged({QUrl::fromLocalFile(path("Sonntag.brennwerk")),
                      QUrl::fromLocalFile(path("Sonntag.brennwerk"))}));
    const std::unique_ptr<QMimeData> day(
        filesDragged({QUrl::fromLocalFile(path("Sonntag.BRENNWERK"))}));
    EXPECT_FALSE(dragAccepted(form.get(), other.get()));
    EXPECT_FALSE(dragAccepted(form.get(), two.get()));
    EXPECT_TRUE(dragAccepted(form.get(), day.get()));
    EXPECT_EQ(shown(), saved);

    const std::unique_ptr<QMimeData> sunday(
        filesDragged({QUrl::fromLocalFile(path("Sonntag.brennwerk"))}));
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, sunday.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->werte->RowCount() == 3; }, 5000));
    EXPECT_EQ(form->gewicht->text(), "64");
    EXPECT_TRUE(form->usepal->isChecked());
}

} // namespace
