#include "controlkinds.h"

#include "datetimenumber.h"

#include "controls/checklistbox.h"
#include "controls/enhancededit.h"
#include "controls/jampathedit.h"
#include "controls/labelededit.h"
#include "controls/radiogroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <algorithm>
#include <array>
#include <string>

namespace {

using platform::IniFile;

// Where one value of a control stands.
struct Entry {
    std::string_view section;
    std::string key;

    Entry suffixed(const std::string& suffix) const { return {section, key + suffix}; }
};

std::string utf8(const QString& text) {
    return text.toStdString();
}

void writeText(IniFile& ini, const Entry& entry, const QString& text) {
    ini.writeString(entry.section, entry.key, utf8(text));
}

QString readText(const IniFile& ini, const Entry& entry, const QString& present) {
    return QString::fromStdString(ini.readString(entry.section, entry.key, utf8(present)));
}

template <class Control> bool is(const QObject& object) {
    return qobject_cast<const Control*>(&object) != nullptr;
}

// The kinds. Each names the class it stands for, which objects belong to it, and how their state
// is saved and restored; every read takes the control's present state as its default.

struct Edit {
    using Control = QLineEdit;
    // Labelled and path edits are kinds of their own beside the edit, not edits.
    static bool matches(const QObject& object) {
        return is<QLineEdit>(object) && !is<TLabeledEdit>(object) && !is<TJamPathEdit>(object);
    }
    static void save(const QLineEdit& edit, IniFile& ini, const Entry& entry) {
        writeText(ini, entry, edit.text());
    }
    static void restore(QLineEdit& edit, const IniFile& ini, const Entry& entry) {
        edit.setText(readText(ini, entry, edit.text()));
    }
};

struct NumericEdit {
    using Control = TEnhancedEdit;
    static bool matches(const QObject& object) { return is<TEnhancedEdit>(object); }
    static void save(const TEnhancedEdit& edit, IniFile& ini, const Entry& entry) {
        ini.writeFloat(entry.section, entry.key, static_cast<double>(edit.Value()));
    }
    static void restore(TEnhancedEdit& edit, const IniFile& ini, const Entry& entry) {
        const auto present = static_cast<double>(edit.Value());
        const double stored = ini.readFloat(entry.section, entry.key, present);
        // The number comes back exactly as saved, not rounded to the field's decimals, so the
        // next save writes it unchanged. The same number changes nothing; skipping it also keeps
        // the wider real of the 32-bit build exactly as it is.
        if (stored != present)
            edit.setValueExactly(stored);
    }
};

// Stored as the edit's text, under a kind of its own.
struct LabeledEdit : Edit {
    using Control = TLabeledEdit;
    static bool matches(const QObject& object) { return is<TLabeledEdit>(object); }
};

struct PathEdit {
    using Control = TJamPathEdit;
    static bool matches(const QObject& object) { return is<TJamPathEdit>(object); }
    static void save(const TJamPathEdit& edit, IniFile& ini, const Entry& entry) {
        writeText(ini, entry, edit.Path());
    }
    static void restore(TJamPathEdit& edit, const IniFile& ini, const Entry& entry) {
        edit.setPath(readText(ini, entry, edit.Path()));
    }
};

// The text under the name, the selected index (-1: none) under the name with "I".
struct ComboBox {
    using Control = QComboBox;
    static bool matches(const QObject& object) { return is<QComboBox>(object); }
    static Entry indexEntry(const Entry& entry) { return entry.suffixed("I"); }
    static void save(const QComboBox& box, IniFile& ini, const Entry& entry) {
        writeText(ini, entry, box.currentText());
        const Entry index = indexEntry(entry);
        ini.writeInteger(index.section, index.key, box.currentIndex());
    }
    // The index first, then the text: an index outside the items selects none, and a typed text
    // comes back over the selected item's text.
    static void restore(QComboBox& box, const IniFile& ini, const Entry& entry) {
        const Entry index = indexEntry(entry);
        box.setCurrentIndex(ini.readInteger(index.section, index.key, box.currentIndex()));
        box.setCurrentText(readText(ini, entry, box.currentText()));
    }
};

struct CheckBox {
    using Control = QCheckBox;
    static bool matches(const QObject& object) { return is<QCheckBox>(object); }
    static void save(const QCheckBox& box, IniFile& ini, const Entry& entry) {
        ini.writeBool(entry.section, entry.key, box.isChecked());
    }
    // Only a change of the check raises toggled, and so runs the box's click handler.
    static void restore(QCheckBox& box, const IniFile& ini, const Entry& entry) {
        box.setChecked(ini.readBool(entry.section, entry.key, box.isChecked()));
    }
};

struct RadioGroup {
    using Control = TRadioGroup;
    static bool matches(const QObject& object) { return is<TRadioGroup>(object); }
    static void save(const TRadioGroup& group, IniFile& ini, const Entry& entry) {
        ini.writeInteger(entry.section, entry.key, group.ItemIndex());
    }
    static void restore(TRadioGroup& group, const IniFile& ini, const Entry& entry) {
        group.setItemIndex(ini.readInteger(entry.section, entry.key, group.ItemIndex()));
    }
};

struct ListBox {
    using Control = QListWidget;
    // The check list box is a kind of its own beside the list box.
    static bool matches(const QObject& object) {
        return is<QListWidget>(object) && !is<TCheckListBox>(object);
    }
    static void save(const QListWidget& list, IniFile& ini, const Entry& entry) {
        ini.writeInteger(entry.section, entry.key, list.currentRow());
    }
    static void restore(QListWidget& list, const IniFile& ini, const Entry& entry) {
        list.setCurrentRow(ini.readInteger(entry.section, entry.key, list.currentRow()));
    }
};

// The number of items under the name, each item's check under the name with its index.
struct CheckListBox {
    using Control = TCheckListBox;
    static bool matches(const QObject& object) { return is<TCheckListBox>(object); }
    static Entry itemEntry(const Entry& entry, int index) {
        return entry.suffixed(std::to_string(index));
    }
    static void save(const TCheckListBox& list, IniFile& ini, const Entry& entry) {
        ini.writeInteger(entry.section, entry.key, list.count());
        for (int index = 0; index < list.count(); ++index) {
            const Entry item = itemEntry(entry, index);
            ini.writeBool(item.section, item.key, list.Checked(index));
        }
    }
    // As many items as the file holds and the list has.
    static void restore(TCheckListBox& list, const IniFile& ini, const Entry& entry) {
        const int stored = ini.readInteger(entry.section, entry.key, list.count());
        const int count = std::min(stored, list.count());
        for (int index = 0; index < count; ++index) {
            const Entry item = itemEntry(entry, index);
            list.setChecked(index, ini.readBool(item.section, item.key, list.Checked(index)));
        }
    }
};

struct MenuItem {
    using Control = QAction;
    static bool matches(const QObject& object) { return is<QAction>(object); }
    static void save(const QAction& item, IniFile& ini, const Entry& entry) {
        ini.writeBool(entry.section, entry.key, item.isChecked());
    }
    static void restore(QAction& item, const IniFile& ini, const Entry& entry) {
        item.setChecked(ini.readBool(entry.section, entry.key, item.isChecked()));
    }
};

// A number of days since 30 December 1899; a number beyond every date changes nothing.
struct DateTimePicker {
    using Control = QDateTimeEdit;
    static bool matches(const QObject& object) { return is<QDateTimeEdit>(object); }
    static void save(const QDateTimeEdit& picker, IniFile& ini, const Entry& entry) {
        ini.writeFloat(entry.section, entry.key, daysSince1899(picker.dateTime()));
    }
    static void restore(QDateTimeEdit& picker, const IniFile& ini, const Entry& entry) {
        const double present = daysSince1899(picker.dateTime());
        picker.setDateTime(dateTimeOfDays(ini.readFloat(entry.section, entry.key, present)));
    }
};

struct TrackBar {
    using Control = QSlider;
    static bool matches(const QObject& object) { return is<QSlider>(object); }
    static void save(const QSlider& bar, IniFile& ini, const Entry& entry) {
        ini.writeInteger(entry.section, entry.key, bar.value());
    }
    static void restore(QSlider& bar, const IniFile& ini, const Entry& entry) {
        bar.setValue(ini.readInteger(entry.section, entry.key, bar.value()));
    }
};

struct ControlKind {
    bool (*matches)(const QObject& object);
    void (*save)(const QObject& control, IniFile& ini, const Entry& entry);
    void (*restore)(QObject& control, const IniFile& ini, const Entry& entry);
};

template <class Kind> constexpr ControlKind kindOf() {
    using Control = typename Kind::Control;
    return {&Kind::matches,
            [](const QObject& control, IniFile& ini, const Entry& entry) {
                Kind::save(static_cast<const Control&>(control), ini, entry);
            },
            [](QObject& control, const IniFile& ini, const Entry& entry) {
                Kind::restore(static_cast<Control&>(control), ini, entry);
            }};
}

constexpr ControlKind edit = kindOf<Edit>();
constexpr ControlKind numericEdit = kindOf<NumericEdit>();
constexpr ControlKind labeledEdit = kindOf<LabeledEdit>();
constexpr ControlKind pathEdit = kindOf<PathEdit>();
constexpr ControlKind comboBox = kindOf<ComboBox>();
constexpr ControlKind checkBox = kindOf<CheckBox>();
constexpr ControlKind radioGroup = kindOf<RadioGroup>();
constexpr ControlKind listBox = kindOf<ListBox>();
constexpr ControlKind checkListBox = kindOf<CheckListBox>();
constexpr ControlKind menuItem = kindOf<MenuItem>();
constexpr ControlKind dateTimePicker = kindOf<DateTimePicker>();
constexpr ControlKind trackBar = kindOf<TrackBar>();

// Saving tests every kind, each on its own: a numeric edit, being an edit too, first has its text
// written and then its value under the same key, so the value remains.
constexpr std::array savingOrder = {&edit,         &numericEdit, &labeledEdit,    &pathEdit,
                                    &comboBox,     &checkBox,    &radioGroup,     &listBox,
                                    &checkListBox, &menuItem,    &dateTimePicker, &trackBar};

// Restoring takes the combo box first, and a numeric edit ends the tests: it takes its value and
// never the text of the edit it also is.
constexpr std::array restoringOrder = {&comboBox,     &labeledEdit, &pathEdit,       &numericEdit,
                                       &edit,         &checkBox,    &radioGroup,     &listBox,
                                       &checkListBox, &menuItem,    &dateTimePicker, &trackBar};

Entry entryOf(const QObject& control, std::string_view section) {
    return {section, utf8(control.objectName())};
}

} // namespace

bool isStoredControl(const QObject& object) {
    return std::ranges::any_of(savingOrder,
                               [&](const ControlKind* kind) { return kind->matches(object); });
}

void saveControl(const QObject& control, IniFile& ini, std::string_view section) {
    const Entry entry = entryOf(control, section);
    for (const ControlKind* kind : savingOrder) {
        if (kind->matches(control))
            kind->save(control, ini, entry);
    }
}

void restoreControl(QObject& control, const IniFile& ini, std::string_view section) {
    const Entry entry = entryOf(control, section);
    for (const ControlKind* kind : restoringOrder) {
        if (!kind->matches(control))
            continue;
        kind->restore(control, ini, entry);
        if (kind == &numericEdit)
            return;
    }
}
