#include "dayquestions.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

QString captionOf(DayAnswer answer) {
    switch (answer) {
    case DayAnswer::ja:
        return QStringLiteral("&Ja");
    case DayAnswer::nein:
        return QStringLiteral("&Nein");
    case DayAnswer::abbrechen:
        break;
    }
    return QStringLiteral("Abbrechen");
}

QMessageBox::ButtonRole roleOf(DayAnswer answer) {
    switch (answer) {
    case DayAnswer::ja:
        return QMessageBox::YesRole;
    case DayAnswer::nein:
        return QMessageBox::NoRole;
    case DayAnswer::abbrechen:
        break;
    }
    return QMessageBox::RejectRole;
}

// "Bestätigen" with the answers in their order; `keeping` is the default and Escape's answer.
DayAnswer ask(QWidget* owner, const QString& text, std::initializer_list<DayAnswer> answers,
              DayAnswer keeping) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), text,
                    QMessageBox::NoButton, owner);
    std::vector<std::pair<QPushButton*, DayAnswer>> buttons;
    for (const DayAnswer answer : answers) {
        QPushButton* button = box.addButton(captionOf(answer), roleOf(answer));
        buttons.emplace_back(button, answer);
        if (answer == keeping) {
            box.setDefaultButton(button);
            box.setEscapeButton(button);
        }
    }
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return keeping;
}

} // namespace

bool confirmReplacingRows(QWidget* owner) {
    return ask(owner,
               QStringLiteral("Die Tabelle enthält Einträge, die nicht gespeichert sind. Trotzdem "
                              "öffnen?"),
               {DayAnswer::ja, DayAnswer::nein}, DayAnswer::nein) == DayAnswer::ja;
}

DayAnswer askSavingBeforeEnd(QWidget* owner) {
    return ask(owner,
               QStringLiteral("Die Tabelle enthält Einträge, die nicht gespeichert sind. Vor dem "
                              "Beenden speichern?"),
               {DayAnswer::ja, DayAnswer::nein, DayAnswer::abbrechen}, DayAnswer::abbrechen);
}

bool confirmRestoring(QWidget* owner, const QString& text) {
    return ask(owner, text, {DayAnswer::ja, DayAnswer::nein}, DayAnswer::ja) == DayAnswer::ja;
}
