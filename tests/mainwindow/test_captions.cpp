// Every caption of the main window and the about dialog shows whole in the font actually used,
// clear of every other control, on screens of 96, 120 and 144 dots per inch (BRENNWERK_TEST_DPI
// picks the screen; CTest runs this program once per resolution).
#include "mainwindowfixture.h"

#include "about/infodialog.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace {

std::string nameOf(const QWidget& control) {
    return control.objectName().toStdString() + " (" + control.metaObject()->className() + ")";
}

int captionWidth(const QWidget& control, const QString& caption) {
    return control.fontMetrics().size(Qt::TextShowMnemonic, caption).width();
}

// The rectangle the style gives a button's caption (and image) inside the button.
QRect buttonContents(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QStyle::SubElement contents =
        qobject_cast<const QCheckBox*>(&button)      ? QStyle::SE_CheckBoxContents
        : qobject_cast<const QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_PushButtonContents;
    return button.style()->subElementRect(contents, &option, &button);
}

int iconRoom(const QAbstractButton& button) {
    return button.icon().isNull() ? 0 : button.iconSize().width() + 4;
}

// The room the style leaves a button's caption inside the button's rectangle.
int roomForCaption(const QAbstractButton& button) {
    return buttonContents(button).width() - iconRoom(button);
}

int roomForTitle(const QGroupBox& group) {
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return group.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group)
        .intersected(group.rect())
        .width();
}

// Checks every captioned control of a shown window; returns how many it checked.
int expectCaptionsFit(const QWidget& window) {
    int checked = 0;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (control->parentWidget() == &window) {
            EXPECT_TRUE(window.rect().contains(control->geometry()))
                << nameOf(*control) << " lies outside its window";
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            EXPECT_LE(captionWidth(*label, label->text()), label->contentsRect().width())
                << nameOf(*label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (button->text().isEmpty())
                continue;
            EXPECT_LE(captionWidth(*button, button->text()), roomForCaption(*button))
                << nameOf(*button);
            // A button inside a group must not run into its neighbour or out of the group.
            if (const auto* group = qobject_cast<const QGroupBox*>(button->parentWidget())) {
                EXPECT_TRUE(group->contentsRect().contains(button->geometry())) << nameOf(*button);
                for (const QAbstractButton* other : group->findChildren<QAbstractButton*>()) {
                    if (other != button) {
                        EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                            << nameOf(*button) << " and " << nameOf(*other);
                    }
                }
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            EXPECT_LE(captionWidth(*group, group->title()), roomForTitle(*group)) << nameOf(*group);
        } else {
            continue;
        }
        ++checked;
    }
    return checked;
}

// Where a control draws its caption, in the control's coordinates: the caption's size in the
// control's own font, placed as the style places it in the room it gives the caption. Empty for a
// control without a caption.
QRect captionRect(const QWidget& control) {
    const auto placed = [&control](const QString& caption, Qt::Alignment alignment, QRect room) {
        if (caption.isEmpty())
            return QRect();
        const QSize size = control.fontMetrics().size(Qt::TextShowMnemonic, caption);
        return QStyle::alignedRect(control.layoutDirection(), alignment, size, room);
    };
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int margin = label->margin();
        return placed(label->text(), label->alignment(),
                      label->contentsRect().adjusted(margin, margin, -margin, -margin));
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        if (qobject_cast<const QPushButton*>(button) == nullptr)
            return placed(button->text(), Qt::AlignLeft | Qt::AlignVCenter,
                          buttonContents(*button));
        // A push button centres its image and caption together; the caption stands right of
        // the image.
        const int image = iconRoom(*button);
        const QSize size = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        return QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter,
                                   size + QSize(image, 0), buttonContents(*button))
            .adjusted(image, 0, 0, 0);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        return placed(group->title(), Qt::AlignLeft | Qt::AlignVCenter,
                      QRect(title.topLeft(), QSize(0, title.height())));
    }
    return {};
}

QRect inWindow(const QWidget& window, const QWidget& control, const QRect& rect) {
    return rect.translated(control.mapTo(&window, QPoint()));
}

// No caption reaches under or touches another control of the window (a label the field it
// names, a radio button its neighbour): beside a caption lies at least one pixel that belongs to
// no control but its own (and the group it stands in). Returns how many captions it checked.
int expectCaptionsClear(const QWidget& window) {
    QList<const QWidget*> controls;
    for (const QWidget* control : window.findChildren<QWidget*>())
        if (control->isVisible() && control->window() == &window)
            controls << control;
    int checked = 0;
    for (const QWidget* control : controls) {
        const QRect caption = captionRect(*control);
        if (caption.isEmpty())
            continue;
        const QRect withGap = inWindow(window, *control, caption).adjusted(-1, 0, 1, 0);
        for (const QWidget* other : controls) {
            if (other == control || other->isAncestorOf(control))
                continue;
            const QRect place = inWindow(window, *other, other->rect());
            EXPECT_FALSE(withGap.intersects(place))
                << "the caption " << nameOf(*control) << " at " << withGap.x() + 1 << ".."
                << withGap.right() - 1 << " reaches " << nameOf(*other) << " at " << place.x()
                << ".." << place.right();
        }
        ++checked;
    }
    return checked;
}

class CaptionTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const int dpi = qEnvironmentVariableIsSet("BRENNWERK_TEST_DPI")
                            ? qEnvironmentVariableIntValue("BRENNWERK_TEST_DPI")
                            : 96;
        // The screen really has the resolution this run is about.
        ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), dpi / 96.0);
    }
};

TEST_F(CaptionTest, MainWindowCaptionsShowWhole) {
    createWindows();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // 7 labels, 10 buttons, the check box, 2 radio groups with 2 items each.
    EXPECT_EQ(expectCaptionsFit(*form), 24);
    EXPECT_EQ(expectCaptionsClear(*form), 24);
}

TEST_F(CaptionTest, AboutDialogCaptionsShowWhole) {
    createWindows();
    auto* dialog = new Tinfodialog(form.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // 4 labels and 4 buttons.
    EXPECT_EQ(expectCaptionsFit(*dialog), 8);
    EXPECT_EQ(expectCaptionsClear(*dialog), 8);
    dialog->close();
}

// The windows are designed in Tahoma 13 pixels high at 120 dots per inch, which is 10 logical
// pixels (and as many screen pixels more as the screen's scale adds), in every window alike.
TEST_F(CaptionTest, EveryWindowShowsTheDesignFont) {
    createWindows();
    auto* dialog = new Tinfodialog(form.get());
    for (const QWidget* window :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(ergebnis.get()),
          static_cast<QWidget*>(dialog)}) {
        const QFontInfo shown(window->font());
        EXPECT_EQ(shown.family(), "Tahoma") << nameOf(*window);
        EXPECT_EQ(shown.pixelSize(), 10) << nameOf(*window);
    }
    dialog->close();
}

} // namespace
