// What Qt itself costs for the main window's controls: the same labels, number fields, radio
// groups, editable choice boxes, buttons, check box and four-column table, in the same font and
// places, filled with the 45 built-in activity names, shown and idle, without any of the
// program's own work. Brennwerk's start against this window is what the program adds; this
// window against the fair floor is what the controls cost in Qt.
#include "idleprobe.h"

#include "controls/designfont.h"
#include "controls/designunits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

void addLabels(QWidget& window) {
    const struct {
        const char* caption;
        QRect place;
    } labels[] = {
        {"Gewicht:", designRect(16, 25, 50, 16)}, {"Körpergröße:", designRect(157, 25, 76, 16)},
        {"Alter:", designRect(301, 25, 32, 16)},  {"Tätigkeit:", designRect(16, 81, 54, 16)},
        {"Dauer:", designRect(301, 81, 39, 16)},  {"PAK-Stufe:", designRect(16, 124, 62, 16)},
        {"Faktor:", designRect(301, 124, 41, 16)}};
    for (const auto& label : labels)
        (new QLabel(QString::fromUtf8(label.caption), &window))->setGeometry(label.place);
}

void addNumberFields(QWidget& window) {
    const struct {
        const char* value;
        QRect place;
    } fields[] = {{"72", designRect(76, 22, 57, 24)},
                  {"175", designRect(238, 22, 57, 24)},
                  {"25", designRect(346, 22, 57, 24)},
                  {"60", designRect(346, 78, 57, 24)},
                  {"1,4", designRect(346, 121, 57, 24)}};
    for (const auto& field : fields) {
        auto* edit = new QLineEdit(QString::fromLatin1(field.value), &window);
        edit->setAlignment(Qt::AlignRight);
        edit->setGeometry(field.place);
    }
}

void addRadioGroup(QWidget& window, const char* title, const char* first, const char* second,
                   QRect place) {
    auto* group = new QGroupBox(QString::fromLatin1(title), &window);
    auto* layout = new QHBoxLayout(group);
    auto* chosen = new QRadioButton(QString::fromLatin1(first), group);
    layout->addWidget(chosen);
    layout->addWidget(new QRadioButton(QString::fromLatin1(second), group));
    chosen->setChecked(true);
    group->setGeometry(place);
}

void addChoices(QWidget& window) {
    QStringList activities;
    for (int number = 1; number <= 45; ++number)
        activities << QStringLiteral("Tätigkeit %1").arg(number);
    for (const QRect& place : {designRect(76, 78, 219, 24), designRect(76, 121, 219, 24)}) {
        auto* choice = new QComboBox(&window);
        choice->setEditable(true);
        choice->addItems(activities);
        choice->setCurrentIndex(-1);
        choice->setGeometry(place);
    }
}

void addButtons(QWidget& window) {
    const struct {
        const char* caption;
        QRect place;
    } buttons[] = {{"Anfügen", designRect(16, 161, 80, 25)},
                   {"Löschen", designRect(117, 161, 80, 25)},
                   {"Ergänzen", designRect(313, 161, 80, 25)},
                   {"Berechnen", designRect(16, 192, 80, 25)},
                   {"Editieren", designRect(215, 161, 80, 25)},
                   {"Hilfe", designRect(117, 192, 80, 25)},
                   {"Alles leeren", designRect(416, 161, 80, 25)},
                   {"&Info", designRect(215, 192, 80, 25)},
                   {"Öffnen…", designRect(313, 192, 80, 25)},
                   {"Speichern…", designRect(416, 192, 80, 25)}};
    for (const auto& button : buttons)
        (new QPushButton(QString::fromUtf8(button.caption), &window))->setGeometry(button.place);
    (new QCheckBox(QStringLiteral("Benutze PAL-Stufen"), &window))
        ->setGeometry(designRect(416, 129, 150, 17));
}

void addTable(QWidget& window) {
    auto* table = new QTableWidget(1, 4, &window);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Tätigkeit"), QStringLiteral("Energie [Kj/min]"),
         QStringLiteral("Dauer [Min]"), QStringLiteral("Energie [kj]")});
    table->setGeometry(0, window.height() - designUnits(216), window.width(), designUnits(216));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::loadDesignFont();
    QWidget window;
    window.setFont(ui::windowFont());
    window.resize(designUnits(588), designUnits(444));
    addLabels(window);
    addNumberFields(window);
    addRadioGroup(window, "Geschlecht", "Mann", "Frau", designRect(416, 12, 161, 46));
    addRadioGroup(window, "Dauer", "Minuten", "Stunden", designRect(416, 70, 161, 47));
    addChoices(window);
    addButtons(window);
    addTable(window);
    window.show();
    reportWhenIdle(window);
    return QApplication::exec();
}
