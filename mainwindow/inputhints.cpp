// The balloon at "Berechnen", "Anfügen" and "Editieren" for a field whose number is probably not
// what the user meant: a thousands separator that groups nothing (typed for the decimal separator,
// so "72.5" reads as 725 under German settings), or a weight, height or age that no person has.
// The buttons compute with the number as read; the balloon only says how it was read.
#include "mainform.h"

#include "controls/balloonhint.h"
#include "controls/enhancededit.h"
#include "controls/numbertext.h"
#include "controls/radiogroup.h"
#include "platform/numformat.h"

#include <QCheckBox>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

// Long enough to read two lines, and gone before the next entry.
constexpr int misreadingHintMs = 10000;

// What a person can have, with room beyond the records (the smallest surviving newborns weigh
// about 0.25 kg and measure about 24 cm; the heaviest man weighed 635 kg, the tallest measured
// 272 cm, the oldest woman lived 122 years).
struct PersonRange {
    double smallest;
    double largest;
};
constexpr PersonRange gewichtRange{0.2, 700};
constexpr PersonRange groesseRange{20, 300};
constexpr PersonRange alterRange{0, 130};

struct FieldReading {
    TEnhancedEdit* field;
    QString unit;
    std::optional<PersonRange> range;
};

QString shown(double value) {
    return QString::fromStdString(platform::formatGeneral(value));
}

QString withUnit(const QString& number, const QString& unit) {
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString separatorName(char32_t separator) {
    if (separator == U',')
        return QStringLiteral("das Komma");
    if (separator == U'.')
        return QStringLiteral("der Punkt");
    return QStringLiteral("„%1“").arg(QString::fromUcs4(&separator, 1));
}

// The balloon's line for the field ("Gewicht: gelesen als 725 kg — das Dezimalzeichen ist das
// Komma"), or an empty text when the field reads as meant.
QString misreading(const FieldReading& reading) {
    const platform::RegionalSettings& settings = platform::regionalSettings();
    const double value = static_cast<double>(reading.field->Value());
    QString why;
    if (controls::hasStrayThousandSeparator(reading.field->text(), settings)) {
        why = QStringLiteral("das Dezimalzeichen ist ") + separatorName(settings.decimalSeparator);
    } else if (reading.range &&
               !(value >= reading.range->smallest && value <= reading.range->largest)) {
        why = QStringLiteral("das liegt außerhalb von %1 bis %2")
                  .arg(shown(reading.range->smallest),
                       withUnit(shown(reading.range->largest), reading.unit));
    } else {
        return {};
    }
    return QStringLiteral("%1: gelesen als %2 — %3")
        .arg(reading.field->accessibleName(), withUnit(shown(value), reading.unit), why);
}

} // namespace

void TBrennwerkmainform::hintMisreadInputs(InputsRead inputs) {
    std::vector<FieldReading> readings = {{gewicht, QStringLiteral("kg"), gewichtRange}};
    const bool personRead = inputs == InputsRead::Person || usepal->isChecked();
    if (personRead) {
        readings.push_back({groesse, QStringLiteral("cm"), groesseRange});
        readings.push_back({alter, QStringLiteral("Jahre"), alterRange});
    }
    if (inputs == InputsRead::Row && usepal->isChecked())
        readings.push_back({palwert, QString(), std::nullopt});
    else if (inputs == InputsRead::Row)
        readings.push_back({dauer,
                            dauerwahl->ItemIndex() == stundenIndex ? QStringLiteral("Stunden")
                                                                   : QStringLiteral("Minuten"),
                            std::nullopt});
    QStringList lines;
    TEnhancedEdit* first = nullptr;
    for (const FieldReading& reading : readings) {
        const QString line = misreading(reading);
        if (line.isEmpty())
            continue;
        if (first == nullptr)
            first = reading.field;
        lines << line;
    }
    // The first line is the balloon's title, the others stand below it.
    QString hint;
    if (!lines.isEmpty()) {
        hint = lines.takeFirst();
        hint += QLatin1Char('|') + lines.join(QLatin1Char('\n'));
    }
    ui::showBalloonHint(first != nullptr ? first : gewicht, hint, misreadingHintMs);
}
