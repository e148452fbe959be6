// The main window as the user first sees it: controls, layout, start-up, resize, help, report.
#include "mainwindowfixture.h"
#include "urlsink.h"

#include "about/infodialog.h"
#include "controls/balloonhint.h"
#include "controls/designunits.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

namespace {

struct ControlSpec {
    const char* name;
    int left, top, width, height;
    const char* caption; // text, title or nullptr
};

const ControlSpec controlTable[] = {
    {"Label1", 16, 25, 50, 16, "Gewicht:"},
    {"Label2", 157, 25, 76, 16, "Körpergröße:"},
    {"Label3", 301, 25, 32, 16, "Alter:"},
    {"Label4", 16, 81, 54, 16, "Tätigkeit:"},
    {"Label5", 301, 81, 39, 16, "Dauer:"},
    {"Label6", 16, 124, 62, 16, "PAK-Stufe:"},
    {"Label7", 301, 124, 41, 16, "Faktor:"},
    {"gewicht", 76, 22, 57, 24, "72"},
    {"groesse", 238, 22, 57, 24, "175"},
    {"alter", 346, 22, 57, 24, "25"},
    {"dauerwahl", 416, 70, 161, 47, "Dauer"},
    {"dauer", 346, 78, 57, 24, "60"},
    {"geschlecht", 416, 12, 161, 46, "Geschlecht"},
    {"taetigkeit", 76, 78, 219, 24, ""},
    {"anfuegen", 16, 161, 80, 25, "Anfügen"},
    {"loeschen", 117, 161, 80, 25, "Löschen"},
    {"vervollstaendigen", 313, 161, 80, 25, "Ergänzen"},
    {"berechnen", 16, 192, 80, 25, "Berechnen"},
    {"editieren", 215, 161, 80, 25, "Editieren"},
    {"palwert", 346, 121, 57, 24, "1,4"},
    {"palstufe", 76, 121, 219, 24, ""},
    {"usepal", 416, 129, 150, 17, "Benutze PAL-Stufen"},
    {"hilfe", 117, 192, 80, 25, "Hilfe"},
    {"Button1", 416, 161, 80, 25, "Alles leeren"},
    {"Button2", 215, 192, 80, 25, "&Info"},
    {"tagoeffnen", 313, 192, 80, 25, "Öffnen…"},
    {"tagspeichern", 416, 192, 80, 25, "Speichern…"},
};

QString captionOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (auto* choice = qobject_cast<const QComboBox*>(widget))
        return choice->currentText();
    return {};
}

TEST_F(MainWindowTest, ControlsStandWhereTheWindowDescribesThem) {
    createWindows();
    EXPECT_EQ(form->objectName(), "Brennwerkmainform");
    EXPECT_EQ(form->windowTitle(), "Brennwerkplaner");
    for (const ControlSpec& spec : controlTable) {
        SCOPED_TRACE(spec.name);
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(spec.name));
        ASSERT_NE(control, nullptr);
        const QRect design = designRect(spec.left, spec.top, spec.width, spec.height);
        // A control grows to the right where its caption needs more room in the font shown.
        EXPECT_EQ(control->pos(), design.topLeft());
        EXPECT_EQ(control->height(), design.height());
        EXPECT_GE(control->width(), design.width());
        if (control->width() > design.width()) {
            // No wider than the caption needs in the style and font shown.
            EXPECT_LE(control->width(), control->sizeHint().width());
        }
        EXPECT_EQ(captionOf(control), QString::fromUtf8(spec.caption));
        EXPECT_TRUE(control->isEnabled());
    }
}

TEST_F(MainWindowTest, FirstStartShowsTheDesignValues) {
    createWindows();
    EXPECT_EQ(form->gewicht->Value(), 72);
    EXPECT_EQ(form->groesse->Value(), 175);
    EXPECT_EQ(form->alter->Value(), 25);
    EXPECT_EQ(form->dauer->Value(), 60);
    EXPECT_DOUBLE_EQ(static_cast<double>(form->palwert->Value()), 1.4);
    EXPECT_EQ(form->dauerwahl->ItemIndex(), 0);
    EXPECT_EQ(form->dauerwahl->Items(), QStringList({"Minuten", "Stunden"}));
    EXPECT_EQ(form->geschlecht->ItemIndex(), 1);
    EXPECT_EQ(form->geschlecht->Items(), QStringList({"Mann", "Frau"}));
    EXPECT_FALSE(form->usepal->isChecked());
    for (TEnhancedEdit* field :
         {form->gewicht, form->groesse, form->alter, form->dauer, form->palwert})
        EXPECT_EQ(field->Alignment(), TEnhancedEdit::taRightJustify);

    ASSERT_EQ(form->taetigkeit->count(), 45);
    EXPECT_EQ(form->taetigkeit->itemText(0), "Schlafen");
    EXPECT_EQ(form->taetigkeit->itemText(23), "Geschirr spülen");
    EXPECT_EQ(form->taetigkeit->itemText(44), "Zweiarmtätigkeit stehend");
    ASSERT_EQ(form->palstufe->count(), 7);
    EXPECT_EQ(form->palstufe->itemText(1), "Fast ausschließlich sitzend");
    for (QComboBox* choice : {form->taetigkeit, form->palstufe}) {
        EXPECT_EQ(choice->currentIndex(), -1);
        EXPECT_EQ(choice->currentText(), "");
    }
    EXPECT_TRUE(std::filesystem::exists(activityFile()));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, TableStartsWithHeaderAndOneEmptyRow) {
    createWindows();
    EXPECT_EQ(form->werte->RowCount(), 2);
    EXPECT_EQ(row(0),
              QStringList({"Tätigkeit", "Energie [Kj/min]", "Dauer [Min]", "Energie [kj]"}));
    EXPECT_EQ(row(1), QStringList({"", "", "", ""}));
    const int widths[] = {110, 110, 80, 80};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(form->werte->columnWidth(column), widths[column]);
    EXPECT_EQ(form->werte->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(form->werte->selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(form->werte->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(MainWindowTest, ResizingGivesEveryColumnAQuarterOfTheWidth) {
    createWindows();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->werte->columnWidth(0), 110) << "showing the window is no resize";

    const int frameWidth = form->frameGeometry().width() - form->width();
    form->resize(600 - frameWidth, 500);
    QApplication::processEvents();
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(form->werte->columnWidth(column), 144);
    // The table keeps its height and stays at the bottom across the full width.
    EXPECT_EQ(form->werte->geometry(),
              QRect(0, form->height() - designUnits(216), form->width(), designUnits(216)));
}

TEST_F(MainWindowTest, TabOrderFollowsTheWindowDescription) {
    createWindows();
    const QStringList expected{
        "gewicht",   "groesse",           "alter",       "geschlecht", "taetigkeit", "dauer",
        "dauerwahl", "palstufe",          "palwert",     "usepal",     "anfuegen",   "loeschen",
        "editieren", "vervollstaendigen", "berechnen",   "hilfe",      "werte",      "Button1",
        "Button2",   "tagoeffnen",        "tagspeichern"};
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->gewicht->setFocus(Qt::TabFocusReason);
    // The control that holds the focus, seen from the window: a radio button speaks for its group.
    const auto focusedControl = [this] {
        QWidget* widget = QApplication::focusWidget();
        while (widget && widget->parentWidget() != form.get())
            widget = widget->parentWidget();
        return widget ? widget->objectName() : QString();
    };
    QStringList order{focusedControl()};
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusedControl();
    }
    EXPECT_EQ(order, expected);
}

TEST_F(MainWindowTest, HintsShowTitleAndTextAndLabelsNameTheirFields) {
    createWindows();
    // Every hint as users have always read it, its slips of spelling included.
    struct Hint {
        QWidget* control;
        const char* title;
        const char* text; // empty: the hint has no "|" and is a title alone
    };
    const Hint hints[] = {
        {form->alter, "Alter", "Ihr Lebensalter in Jahren"},
        {form->dauerwahl, "Einheit für die Dauer",
         "Wählt ob die Dauer in Minuten oder Stunden angegeben wird"},
        {form->dauer, "Dauer", "tätigkeitsdauer in Minuten oder Studnen"},
        {form->taetigkeit, "Tätigkeit", "Tätigkeit die erfasst werden soll."},
        {form->anfuegen, "Anfügen", "Ausgewählte Tätigkeit zur Tabelle hinzufügen"},
        {form->loeschen, "Löschen", "Löscht den markierten Tätigkeitseintrag aus der Tabelle"},
        {form->vervollstaendigen, "Ergänzen",
         "Ergänzt die Tabelle um die Schlafenszeiten als Differenz zu den erfasten Tätigkeiten"},
        {form->berechnen, "Berechnen", "Tagesenergiebedarf berechnen und  anzeigen"},
        {form->editieren, "Editieren",
         "Ersetzt die Daten in der ausgewählten Zeile in der unteren Tabele durch die "
         "Eingabewerte in den Editfeldern"},
        {form->palwert, "PAL-Wert",
         "Wert für das Physical Activity Level. Nur von Bedeutung wenn Checkbox \"Benutze PAL "
         "Stufen aktiviert ist\""},
        {form->palstufe, "PAL-StufeTypische Tätigkeit für eine PAL-Stufe", ""},
        {form->usepal, "PAL Stufen",
         "Verzichte auf eine genaue Erfassung der Tätigkeiten und benutze stattdessen die "
         "tabellierten Werrte für das Physical Activity Level"},
        {form->hilfe, "Hilde", "Ruft die Webhilfe auf."},
        {form->werte, "Erfasste Tätigkeiten",
         "Bisher erfasste Tätigkeiten für die Energiebedarfsberechnung"},
        {form->Button1, "Alles leeren", "Löscht alle einträge in der Tabelle"},
        {form->Button2, "Info",
         "Informiert über das Programm und erlaubt Kontaktaufnahme mit dem Autor"},
        {form->tagoeffnen, "Tag öffnen (Strg+O)",
         "Liest einen gespeicherten Tag: Personendaten und Tätigkeiten"},
        {form->tagspeichern, "Tag speichern (Strg+S)",
         "Speichert die Personendaten und die Tätigkeiten dieses Tages als Datei; Strg+S "
         "speichert einen geöffneten Tag ohne Dialog in seine Datei"},
    };
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.control->objectName().toStdString());
        const QString title = QString::fromUtf8(hint.title);
        const QString text = QString::fromUtf8(hint.text);
        EXPECT_EQ(hint.control->toolTipDuration(), 4000);
        // The balloon's title stands alone in bold; the text, if any, below it.
        EXPECT_TRUE(hint.control->toolTip().contains("<b>" + title.toHtmlEscaped() + "</b>"))
            << hint.control->toolTip().toStdString();
        EXPECT_TRUE(hint.control->toolTip().contains(text.toHtmlEscaped()));
        EXPECT_EQ(hint.control->accessibleDescription(), text.isEmpty() ? title : text);
    }
    EXPECT_TRUE(form->gewicht->toolTip().isEmpty());
    EXPECT_TRUE(form->geschlecht->toolTip().isEmpty());

    EXPECT_EQ(form->Label1->buddy(), form->gewicht);
    EXPECT_EQ(form->Label7->buddy(), form->palwert);
    EXPECT_EQ(form->groesse->accessibleName(), "Körpergröße");
}

TEST_F(MainWindowTest, HelpOpensThePageOnTheMakersServer) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows hands addresses to the shell (ShellExecuteW), which Qt's URL handlers "
                    "do not see; windows_test_shellopen checks them through the shell";
#endif
    createWindows();
    form->show();
    QApplication::setActiveWindow(form.get());
    // The button, and F1 wherever the focus is in the window.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Hilfe", [&] { QTest::mouseClick(form->hilfe, Qt::LeftButton); }},
        {"F1 in the weight", [&] { QTest::keyClick(form->gewicht, Qt::Key_F1); }},
        {"F1 in the table", [&] { QTest::keyClick(form->werte, Qt::Key_F1); }},
    };
    for (const auto& [way, ask] : ways) {
        SCOPED_TRACE(way);
        const UrlSink catcher({QStringLiteral("http")});
        ask();
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_EQ(catcher.opened.front().path(), "/brennwerk.shtml");
        EXPECT_EQ(catcher.opened.front().scheme(), "http");
    }
}

TEST_F(MainWindowTest, EveryInfoClickOpensAnotherModelessAboutDialog) {
    createWindows();
    form->show();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const QList<Tinfodialog*> dialogs = form->findChildren<Tinfodialog*>();
    ASSERT_EQ(dialogs.size(), 2);
    for (Tinfodialog* dialog : dialogs) {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        EXPECT_EQ(dialog->Zipname, "brennwerk.zip");
    }
    EXPECT_TRUE(form->berechnen->isEnabled());
    QPointer<Tinfodialog> first = dialogs.front();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed dialog frees itself";
    EXPECT_EQ(form->findChildren<Tinfodialog*>().size(), 1);
}

TEST_F(MainWindowTest, TheUsersActivityListFillsTheChoice) {
    platform::setAnsiCodePage(platform::codePageUtf8);
    std::filesystem::create_directories(platform::SettingsFolder());
    writeBytes(activityFile(), "[Anzahl]\r\nAnzahl=2\r\n[Taetigkeiten]\r\nTaetigkeit1=Rudern\r\n"
                               "Taetigkeit2=Bügeln im Stehen\r\n");
    createWindows();
    EXPECT_EQ(form->taetigkeit->count(), 2);
    EXPECT_EQ(form->taetigkeit->itemText(1), "Bügeln im Stehen");
    EXPECT_EQ(form->palstufe->count(), 7);
}

// The activity choice shows the names of the window's own list. A window closed while the user
// types into the choice reads none of them once the list is gone (the address sanitizer would
// see it).
TEST_F(MainWindowTest, AWindowClosedWhileTheUserTypesAnActivityReadsNoNameAfterItsList) {
    createWindows();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QLineEdit* edit = form->taetigkeit->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Sitzen im Kreis"));
    ASSERT_EQ(form->taetigkeit->currentIndex(), -1);
    form.reset();
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, AFailingActivityListIsReportedAndTheSetUpStops) {
    std::filesystem::create_directories(platform::SettingsFolder());
    writeBytes(activityFile(), "[Anzahl]\r\nAnzahl=-1\r\n");
    createWindows();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "Fehler bei Bereichsprüfung");
    EXPECT_EQ(form->taetigkeit->count(), 0);
    EXPECT_EQ(form->palstufe->count(), 0);
    EXPECT_EQ(form->activities().size(), 45u);
    EXPECT_EQ(row(0).front(), "Tätigkeit") << "steps before the failure are done";
}

TEST_F(MainWindowTest, BerechnenWritesTheReportAndShowsTheResultWindow) {
    createWindows();
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(ergebnis->isVisible());
    const QStringList lines = reportLines();
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[2], "Grundumsatz: 6937 kJ (1657 kcal)");
    EXPECT_EQ(lines[12], "Einstufung: Normalgewicht ");
}

// A number read otherwise than it was probably meant: a balloon beneath the field says how it was
// read, and the button computes with it as with the number typed plainly.
TEST_F(MainWindowTest, AFieldReadOtherwiseThanMeantShowsHowInABalloon) {
    using Field = TEnhancedEdit* TBrennwerkmainform::*;
    using Button = QPushButton* TBrennwerkmainform::*;
    struct Case {
        platform::RegionalSettings settings;
        Field field;
        const char* typed;
        const char* plainly; // the same number without the misreading
        Button button;
        const char* balloon; // empty: none
    };
    const auto german = platform::germanSettings;
    const auto english = platform::englishSettings;
    constexpr Button berechnen = &TBrennwerkmainform::berechnen;
    constexpr Button anfuegen = &TBrennwerkmainform::anfuegen;
    const Case cases[] = {
        {german, &TBrennwerkmainform::gewicht, "72.5", "725", berechnen,
         "Gewicht: gelesen als 725 kg — das Dezimalzeichen ist das Komma"},
        {german, &TBrennwerkmainform::groesse, "2000", "2000", berechnen,
         "Körpergröße: gelesen als 2000 cm — das liegt außerhalb von 20 bis 300 cm"},
        {german, &TBrennwerkmainform::alter, "-1", "-1", berechnen,
         "Alter: gelesen als -1 Jahre — das liegt außerhalb von 0 bis 130 Jahre"},
        {german, &TBrennwerkmainform::gewicht, "72,5", "72,5", berechnen, ""},
        {german, &TBrennwerkmainform::dauer, "1.234", "1234", anfuegen, ""},
        {german, &TBrennwerkmainform::dauer, "1.5", "15", anfuegen,
         "Dauer: gelesen als 15 Minuten — das Dezimalzeichen ist das Komma"},
        {german, &TBrennwerkmainform::gewicht, "7.25", "725", anfuegen,
         "Gewicht: gelesen als 725 kg — das Dezimalzeichen ist das Komma"},
        {english, &TBrennwerkmainform::gewicht, "72,5", "725", berechnen,
         "Gewicht: gelesen als 725 kg — das Dezimalzeichen ist der Punkt"},
        {english, &TBrennwerkmainform::gewicht, "72.5", "72.5", berechnen, ""},
        {english, &TBrennwerkmainform::dauer, "1,234", "1234", anfuegen, ""},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.typed);
        platform::setRegionalSettings(example.settings);
        // Each case at a first start, without the values the last one saved.
        for (const auto& file : std::filesystem::directory_iterator(platform::SettingsFolder()))
            std::filesystem::remove_all(file.path());
        createWindows();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->taetigkeit->setCurrentIndex(9); // "Gehen 4 km/h"
        TEnhancedEdit* field = (*form).*example.field;
        const auto computed = [&](const char* text) {
            field->selectAll();
            QTest::keyClicks(field, QString::fromUtf8(text));
            QTest::mouseClick((*form).*example.button, Qt::LeftButton);
            return example.button == berechnen ? reportLines() : row(form->werte->RowCount() - 2);
        };
        const QStringList asTyped = computed(example.typed);
        const auto* balloon = form->findChild<QLabel*>(QStringLiteral("balloonhint"));
        const QString expected = QString::fromUtf8(example.balloon);
        if (expected.isEmpty()) {
            EXPECT_TRUE(balloon == nullptr || !balloon->isVisible());
        } else {
            ASSERT_NE(balloon, nullptr);
            EXPECT_TRUE(balloon->isVisible());
            EXPECT_EQ(balloon->accessibleDescription(), expected);
            EXPECT_TRUE(balloon->text().contains(expected.toHtmlEscaped()))
                << balloon->text().toStdString();
            EXPECT_EQ(balloon->pos(), field->mapToGlobal(QPoint(0, field->height())));
        }
        EXPECT_EQ(asTyped, computed(example.plainly));
        form.reset();
        ergebnis.reset();
    }
}

// The balloon stays where it was shown: typing into its field takes it away, as does moving the
// window it belongs to; a key in another field leaves it.
TEST_F(MainWindowTest, TheBalloonGoesWhenItsFieldIsTypedIntoOrItsWindowMoves) {
    createWindows();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const auto balloonShown = [&] {
        form->gewicht->setText(QStringLiteral("72.5"));
        QTest::mouseClick(form->berechnen, Qt::LeftButton);
        const auto* balloon = form->findChild<QLabel*>(QStringLiteral("balloonhint"));
        return balloon != nullptr && balloon->isVisible();
    };
    const auto balloonGone = [&] {
        return QTest::qWaitFor(
            [&] { return !form->findChild<QLabel*>(QStringLiteral("balloonhint"))->isVisible(); },
            5000);
    };
    ASSERT_TRUE(balloonShown());
    QTest::keyClick(form->groesse, Qt::Key_End);
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("balloonhint"))->isVisible());
    QTest::keyClick(form->gewicht, Qt::Key_Backspace);
    EXPECT_TRUE(balloonGone()) << "typed into the field";

    ASSERT_TRUE(balloonShown());
    form->move(form->pos() + QPoint(40, 30));
    EXPECT_TRUE(balloonGone()) << "the window moved";
}

TEST_F(MainWindowTest, AFailingCalculationKeepsItsLinesAndDoesNotShowTheWindow) {
    createWindows();
    form->gewicht->setText(QStringLiteral("0"));
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{"Gleitkommadivision durch Null"});
    EXPECT_FALSE(ergebnis->isVisible());
    EXPECT_EQ(reportLines(), QStringList({"Grundumsatz", ""}));
}

// The table's rows reach the report as the cells stand: names outside ASCII, a row without name
// (counted, not listed), and an energy that is no number, which is listed as its text and ends
// the report with its conversion error.
class TableReportTest : public MainWindowTest {
protected:
    void fillTable(const std::vector<QStringList>& rows) {
        form->werte->setRowCount(static_cast<int>(rows.size()) + 2);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int column = 0; column < 4; ++column)
                form->werte->setCells(column, r + 1, rows[static_cast<std::size_t>(r)][column]);
        }
    }
};

TEST_F(TableReportTest, BerechnenListsAndSumsTheRowsAsTheCellsStand) {
    createWindows();
    fillTable({{"Fußball", "35,0", "60", "2520,0"},
               {"", "", "", "100"},
               {"Radfahren – 20 km/h", "24,5", "30", "882,0"}});
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_TRUE(errors.empty());
    const QStringList lines = reportLines();
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.mid(4, 6),
              QStringList({"Leistungsumsatz - Tätigkeiten", "",
                           "Fußball (60 Min) mit einem Energiebedarf von 2520,0 kJ (601,9 kcal)",
                           "Radfahren – 20 km/h (30 Min) mit einem Energiebedarf von 882,0 kJ "
                           "(210,7 kcal)",
                           "Leistungsumsatz: 3502,0 kJ (836,4 kcal)",
                           "Entspricht einem durchschnittlichen PAL-Wert von 1,5"}));
}

TEST_F(TableReportTest, AnEnergyThatIsNoNumberEndsTheReportWithItsLineListed) {
    createWindows();
    fillTable({{"Gehen", "14,6", "60", "1051,2"}, {"Laufen", "40,0", "30", "12.5"}});
    QTest::mouseClick(form->berechnen, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<std::string>{"'12.5' ist kein gültiger Gleitkommawert"});
    EXPECT_FALSE(ergebnis->isVisible());
    EXPECT_EQ(reportLines().mid(4),
              QStringList({"Leistungsumsatz - Tätigkeiten", "",
                           "Gehen (60 Min) mit einem Energiebedarf von 1051,2 kJ (251,1 kcal)",
                           "Laufen (30 Min) mit einem Energiebedarf von 12.5 kJ (12.5 kcal)"}));
}

} // namespace

#include "moc_urlsink.cpp"
