#include "mainform.h"

#include "dayrecovery.h"

#include "about/infodialog.h"
#include "controls/balloonhint.h"
#include "controls/captionfit.h"
#include "controls/combobox.h"
#include "controls/designfont.h"
#include "controls/designunits.h"
#include "controls/enhancededit.h"
#include "controls/errorhandling.h"
#include "controls/guardedconnect.h"
#include "controls/radiogroup.h"
#include "controls/shellopen.h"
#include "controls/stringgrid.h"
#include "model/activitylist.h"
#include "platform/settingsfolder.h"
#include "settings/formpos.h"

#include <buildconfig.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QUrl>

#include <string_view>
#include <utility>

namespace {

constexpr int hintHideMs = 4000;
constexpr int gridHeightUnits = 216;
constexpr int columnCount = 4;

template <class Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* label = named(new QLabel(caption, parent), name);
    label->setGeometry(place);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setGeometry(place);
    return button;
}

TEnhancedEdit* makeNumber(QWidget* parent, const char* name, QRect place, int digits,
                          double value) {
    auto* edit = named(new TEnhancedEdit(parent), name);
    edit->setGeometry(place);
    edit->setFormat(TEnhancedEdit::TFloatFormat::Number);
    edit->setAlignment(TEnhancedEdit::taRightJustify);
    edit->setDigits(static_cast<quint8>(digits));
    edit->setValue(value);
    return edit;
}

TRadioGroup* makeRadioGroup(QWidget* parent, const char* name, const QString& caption,
                            const QStringList& items, int selected, QRect place) {
    auto* group = named(new TRadioGroup(parent), name);
    group->setTitle(caption);
    group->setColumns(2);
    group->setItems(items);
    group->setItemIndex(selected);
    group->setGeometry(place);
    return group;
}

TComboBox* makeChoice(QWidget* parent, const char* name, QRect place) {
    auto* choice = named(new TComboBox(parent), name);
    choice->setGeometry(place);
    choice->setCurrentIndex(-1);
    return choice;
}

void clearChoice(QComboBox* choice) {
    choice->clear();
    choice->setEditText(QString());
}

} // namespace

TBrennwerkmainform::TBrennwerkmainform(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Brennwerkmainform"));
    setWindowTitle(QStringLiteral("Brennwerkplaner"));
    setFont(ui::windowFont());
    resize(designUnits(588), designUnits(444));
    createControls();
    setTabOrder();
    connectHandlers();
    ui::guarded([this] { FormCreate(); });
    watchDayState(); // after the header and the restored values: only the user's changes count
}

TBrennwerkmainform::~TBrennwerkmainform() {
    ui::guarded([this] { FormDestroy(); });
    // The table empties as it goes, when this window is a window no more.
    QObject::disconnect(werte->model(), nullptr, this, nullptr);
    // The activity choice shows the names of Taetigkeitsliste, which goes before the controls.
    taetigkeit->clear();
}

void TBrennwerkmainform::createControls() {
    Label1 = makeLabel(this, "Label1", QStringLiteral("Gewicht:"), designRect(16, 25, 50, 16));
    Label2 = makeLabel(this, "Label2", QStringLiteral("Körpergröße:"), designRect(157, 25, 76, 16));
    Label3 = makeLabel(this, "Label3", QStringLiteral("Alter:"), designRect(301, 25, 32, 16));
    Label4 = makeLabel(this, "Label4", QStringLiteral("Tätigkeit:"), designRect(16, 81, 54, 16));
    Label5 = makeLabel(this, "Label5", QStringLiteral("Dauer:"), designRect(301, 81, 39, 16));
    Label6 = makeLabel(this, "Label6", QStringLiteral("PAK-Stufe:"), designRect(16, 124, 62, 16));
    Label7 = makeLabel(this, "Label7", QStringLiteral("Faktor:"), designRect(301, 124, 41, 16));
    gewicht = makeNumber(this, "gewicht", designRect(76, 22, 57, 24), 0, 72);
    groesse = makeNumber(this, "groesse", designRect(238, 22, 57, 24), 0, 175);
    alter = makeNumber(this, "alter", designRect(346, 22, 57, 24), 0, 25);
    dauerwahl = makeRadioGroup(this, "dauerwahl", QStringLiteral("Dauer"),
                               {QStringLiteral("Minuten"), QStringLiteral("Stunden")}, 0,
                               designRect(416, 70, 161, 47));
    dauer = makeNumber(this, "dauer", designRect(346, 78, 57, 24), 0, 60);
    geschlecht = makeRadioGroup(this, "geschlecht", QStringLiteral("Geschlecht"),
                                {QStringLiteral("Mann"), QStringLiteral("Frau")}, 1,
                                designRect(416, 12, 161, 46));
    taetigkeit = makeChoice(this, "taetigkeit", designRect(76, 78, 219, 24));
    anfuegen = makeButton(this, "anfuegen", QStringLiteral("Anfügen"), designRect(16, 161, 80, 25));
    loeschen =
        makeButton(this, "loeschen", QStringLiteral("Löschen"), designRect(117, 161, 80, 25));
    vervollstaendigen = makeButton(this, "vervollstaendigen", QStringLiteral("Ergänzen"),
                                   designRect(313, 161, 80, 25));
    berechnen =
        makeButton(this, "berechnen", QStringLiteral("Berechnen"), designRect(16, 192, 80, 25));
    editieren =
        makeButton(this, "editieren", QStringLiteral("Editieren"), designRect(215, 161, 80, 25));
    palwert = makeNumber(this, "palwert", designRect(346, 121, 57, 24), 1, 1.4);
    palstufe = makeChoice(this, "palstufe", designRect(76, 121, 219, 24));
    usepal = named(new QCheckBox(QStringLiteral("Benutze PAL-Stufen"), this), "usepal");
    usepal->setGeometry(designRect(416, 129, 150, 17));
    hilfe = makeButton(this, "hilfe", QStringLiteral("Hilfe"), designRect(117, 192, 80, 25));
    werte = named(new TStringGrid(columnCount, this), "werte");
    werte->setTabKeyNavigation(false); // Tab leaves the table, as everywhere else
    werte->setAccessibleName(QStringLiteral("Erfasste Tätigkeiten"));
    Button1 =
        makeButton(this, "Button1", QStringLiteral("Alles leeren"), designRect(416, 161, 80, 25));
    Button2 = makeButton(this, "Button2", QStringLiteral("&Info"), designRect(215, 192, 80, 25));
    tagoeffnen =
        makeButton(this, "tagoeffnen", QStringLiteral("Öffnen…"), designRect(313, 192, 80, 25));
    tagspeichern = makeButton(this, "tagspeichern", QStringLiteral("Speichern…"),
                              designRect(416, 192, 80, 25));
    // Anywhere in the window, as in other programs that keep their documents.
    tagoeffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Ctrl+S saves the open day without a dialog; the button always asks where.
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    ui::connectGuarded(saveKey, &QShortcut::activated, this, &TBrennwerkmainform::saveDayToItsFile);
    // F1 asks for help in every program; it does what "Hilfe" does.
    helpKey_ = new QShortcut(QKeySequence(Qt::Key_F1), this);
    setAcceptDrops(true);

    // Each label names the field beside it, for screen readers too.
    Label1->setBuddy(gewicht);
    Label2->setBuddy(groesse);
    Label3->setBuddy(alter);
    Label4->setBuddy(taetigkeit);
    Label5->setBuddy(dauer);
    Label6->setBuddy(palstufe);
    Label7->setBuddy(palwert);
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7}) {
        QString name = label->text();
        name.chop(1); // without the colon
        label->buddy()->setAccessibleName(name);
    }

    // The hints read as users have always seen them, slips of spelling included.
    const std::pair<QWidget*, const char*> hints[] = {
        {alter, "Alter|Ihr Lebensalter in Jahren"},
        {dauerwahl, "Einheit für die Dauer|Wählt ob die Dauer in Minuten oder Stunden angegeben "
                    "wird"},
        {dauer, "Dauer|tätigkeitsdauer in Minuten oder Studnen"},
        {taetigkeit, "Tätigkeit|Tätigkeit die erfasst werden soll."},
        {anfuegen, "Anfügen|Ausgewählte Tätigkeit zur Tabelle hinzufügen"},
        {loeschen, "Löschen|Löscht den markierten Tätigkeitseintrag aus der Tabelle"},
        {vervollstaendigen, "Ergänzen|Ergänzt die Tabelle um die Schlafenszeiten als Differenz zu "
                            "den erfasten Tätigkeiten"},
        {berechnen, "Berechnen|Tagesenergiebedarf berechnen und  anzeigen"},
        {editieren, "Editieren|Ersetzt die Daten in der ausgewählten Zeile in der unteren Tabele "
                    "durch die Eingabewerte in den Editfeldern"},
        {palwert, "PAL-Wert|Wert für das Physical Activity Level. Nur von Bedeutung wenn Checkbox "
                  "\"Benutze PAL Stufen aktiviert ist\""},
        {palstufe, "PAL-StufeTypische Tätigkeit für eine PAL-Stufe"},
        {usepal, "PAL Stufen|Verzichte auf eine genaue Erfassung der Tätigkeiten und benutze "
                 "stattdessen die tabellierten Werrte für das Physical Activity Level"},
        {hilfe, "Hilde|Ruft die Webhilfe auf."},
        {werte, "Erfasste Tätigkeiten|Bisher erfasste Tätigkeiten für die "
                "Energiebedarfsberechnung"},
        {Button1, "Alles leeren|Löscht alle einträge in der Tabelle"},
        {Button2, "Info|Informiert über das Programm und erlaubt Kontaktaufnahme mit dem Autor"},
        {tagoeffnen, "Tag öffnen (Strg+O)|Liest einen gespeicherten Tag: Personendaten und "
                     "Tätigkeiten"},
        {tagspeichern, "Tag speichern (Strg+S)|Speichert die Personendaten und die Tätigkeiten "
                       "dieses Tages als Datei; Strg+S speichert einen geöffneten Tag ohne "
                       "Dialog in seine Datei"},
    };
    for (const auto& [control, hint] : hints)
        ui::applyBalloonHint(control, QString::fromUtf8(hint), hintHideMs);

    // A caption wider than its design size in the font actually shown is never cut off.
    ui::fitCaptions(*this);

    // The grid keeps its colours: cells in the button face, the header in silver.
    QPalette cells = werte->palette();
    cells.setColor(QPalette::Base, cells.color(QPalette::Button));
    werte->setPalette(cells);
    werte->setHeaderColor(QColor(0xc0, 0xc0, 0xc0));
}

void TBrennwerkmainform::setTabOrder() {
    const std::initializer_list<QWidget*> order = {
        gewicht,   groesse, alter,  geschlecht, taetigkeit, dauer,      dauerwahl,
        palstufe,  palwert, usepal, anfuegen,   loeschen,   editieren,  vervollstaendigen,
        berechnen, hilfe,   werte,  Button1,    Button2,    tagoeffnen, tagspeichern};
    // A radio group takes the focus through its buttons, so they stand in its place.
    QList<QWidget*> chain;
    for (QWidget* control : order) {
        if (control->focusPolicy() != Qt::NoFocus)
            chain << control;
        else
            for (QAbstractButton* button : control->findChildren<QAbstractButton*>())
                chain << button;
    }
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void TBrennwerkmainform::connectHandlers() {
    const auto bind = [this](QPushButton* button, void (TBrennwerkmainform::*handler)()) {
        ui::connectGuarded(button, &QPushButton::clicked, this, handler);
    };
    bind(hilfe, &TBrennwerkmainform::HilfeClick);
    ui::connectGuarded(helpKey_, &QShortcut::activated, this, &TBrennwerkmainform::HilfeClick);
    bind(Button2, &TBrennwerkmainform::Button2Click);
    bind(berechnen, &TBrennwerkmainform::BerechnenClick);
    bind(anfuegen, &TBrennwerkmainform::AnfuegenClick);
    bind(editieren, &TBrennwerkmainform::EditierenClick);
    bind(loeschen, &TBrennwerkmainform::LoeschenClick);
    bind(Button1, &TBrennwerkmainform::Button1Click);
    bind(vervollstaendigen, &TBrennwerkmainform::VervollstaendigenClick);
    bind(tagoeffnen, &TBrennwerkmainform::TagoeffnenClick);
    bind(tagspeichern, &TBrennwerkmainform::TagspeichernClick);
    ui::connectGuarded(usepal, &QCheckBox::toggled, this, &TBrennwerkmainform::UsepalClick);
    // Only the user's choice or typing counts, not a selection the program makes.
    ui::connectGuarded(palstufe, &TComboBox::changedByUser, this,
                       &TBrennwerkmainform::PalstufeChange);
    // A load that fails leaves the table's selection where it was.
    werte->setSelectCellHandler([this](int column, int row) {
        bool canSelect = true;
        return ui::guarded([&] { WerteSelectCell(column, row, canSelect); }) && canSelect;
    });
}

void TBrennwerkmainform::FormCreate() {
    RestoreFormState(*this);
    static const char* const headers[columnCount] = {"Tätigkeit", "Energie [Kj/min]", "Dauer [Min]",
                                                     "Energie [kj]"};
    static const int widths[columnCount] = {110, 110, 80, 80};
    for (int column = 0; column < columnCount; ++column) {
        werte->setCells(column, 0, QString::fromUtf8(headers[column]));
        werte->setColumnWidth(column, widths[column]);
    }
    clearChoice(taetigkeit);
    buildTaetigkeitsliste(Taetigkeitsliste, platform::SettingsFolder());
    // The choices read the names where they are held, without a copy.
    taetigkeit->setItems(Taetigkeitsliste.size(), [this](std::size_t row) -> std::string_view {
        return Taetigkeitsliste[row].Taetigkeit;
    });
    clearChoice(palstufe);
    palstufe->setItems(Paltabelle.size(), [](std::size_t row) -> std::string_view {
        return Paltabelle[row].Taetigkeit;
    });
    // Both choices start without a selection, whatever was restored for them.
    taetigkeit->setCurrentIndex(-1);
    palstufe->setCurrentIndex(-1);
}

void TBrennwerkmainform::FormDestroy() {
    saveValuesOnce();
}

// Marked before the save, so that a save that failed is not tried again at the window's end.
void TBrennwerkmainform::saveValuesOnce() {
    if (std::exchange(valuesSaved_, true))
        return;
    SaveFormState(*this);
}

void TBrennwerkmainform::FormCanResize(int& NewWidth, int& /*NewHeight*/, bool& /*Resize*/) {
    werte->setDefaultColumnWidth(NewWidth / 4 - 6);
}

void TBrennwerkmainform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int gridHeight = designUnits(gridHeightUnits);
    werte->setGeometry(0, height() - gridHeight, width(), gridHeight);
    // The first size the window takes when it is shown is no resize by the user.
    if (!event->oldSize().isValid())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    int newWidth = event->size().width() + frame.width();
    int newHeight = event->size().height() + frame.height();
    bool resize = true;
    FormCanResize(newWidth, newHeight, resize);
}

// Rows not saved are asked about first; the answer may keep the window open.
void TBrennwerkmainform::closeEvent(QCloseEvent* event) {
    bool mayEnd = true;
    ui::guarded([&] { mayEnd = mayEndWithRows(); });
    if (!mayEnd) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    emit closed();
}

void TBrennwerkmainform::HilfeClick() {
    ui::shellOpen(
        QUrl(QString::fromUtf8(buildconfig::webServer) + QStringLiteral("/brennwerk.shtml")));
}

// Every click opens another about dialog; each frees itself when it is closed.
void TBrennwerkmainform::Button2Click() {
    auto* dialog = new Tinfodialog(this);
    dialog->Zipname = QStringLiteral("brennwerk.zip");
    dialog->show();
}
