// The controls of ours that only the form state store knows: the labelled edit and the check
// list box.
#include "controls/checklistbox.h"
#include "controls/labelededit.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(LabeledEdit, ItsLabelStaysAboveItAndFollowsIt) {
    QWidget window;
    auto* edit = new TLabeledEdit(&window);
    QLabel* label = edit->EditLabel();
    label->setText(QStringLiteral("Ort:"));
    edit->setGeometry(40, 60, 120, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto expectAboveEdit = [&] {
        EXPECT_EQ(label->parentWidget(), edit->parentWidget());
        EXPECT_EQ(label->x(), edit->x());
        EXPECT_EQ(label->geometry().bottom() + 1 + edit->LabelSpacing(), edit->y());
    };
    EXPECT_EQ(label->buddy(), edit);
    EXPECT_TRUE(label->isVisible());
    expectAboveEdit();
    edit->move(10, 100);
    expectAboveEdit();
    edit->setLabelSpacing(8);
    expectAboveEdit();

    edit->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    edit->hide();
    EXPECT_FALSE(label->isVisible());
    edit->show();
    EXPECT_TRUE(label->isVisible());

    QWidget otherParent(&window);
    edit->setParent(&otherParent);
    edit->show();
    EXPECT_EQ(label->parentWidget(), &otherParent);
    expectAboveEdit();

    const QPointer<QLabel> watched(label);
    delete edit;
    EXPECT_TRUE(watched.isNull());
}

TEST(LabeledEdit, WithoutParentItsLabelOpensNoWindowOfItsOwn) {
    TLabeledEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    EXPECT_FALSE(edit.EditLabel()->isVisible());
}

TEST(CheckListBox, EveryItemHasACheckHoweverItWasAdded) {
    TCheckListBox list;
    list.addItems({QStringLiteral("p"), QStringLiteral("q")});
    list.addItem(QStringLiteral("r"));
    new QListWidgetItem(QStringLiteral("s"), &list);
    list.insertItem(0, QStringLiteral("o"));
    ASSERT_EQ(list.count(), 5);
    for (int index = 0; index < list.count(); ++index) {
        EXPECT_TRUE(list.item(index)->flags() & Qt::ItemIsUserCheckable) << index;
        EXPECT_EQ(list.item(index)->checkState(), Qt::Unchecked) << index;
    }

    list.setChecked(2, true);
    list.setChecked(7, true);
    list.setChecked(-1, true);
    for (int index = -1; index < 7; ++index)
        EXPECT_EQ(list.Checked(index), index == 2) << index;
}

} // namespace
