// The choice box over texts that the program holds itself: its items, the search for an exact
// text, typing with inline completion, picking from the drop-down list and emptying it.
#include "controls/combobox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Activities as the program holds them: UTF-8, one name twice, one a question mark.
class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        show(names);
        combo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    }

    void show(const std::vector<std::string>& texts) {
        combo.setItems(texts.size(),
                       [&texts](std::size_t row) -> std::string_view { return texts[row]; });
    }

    void type(const QString& text) {
        QLineEdit* edit = combo.lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    std::vector<std::string> names = {"Schlafen", "Geschirr spülen", "Schreiben", "Geschirr spülen",
                                      "?",        "Sitzen"};
    const std::vector<std::string> levels = {"Liegen", "Sitzen"};
    TComboBox combo; // goes first: the texts outlast it
};

TEST_F(ComboBoxTest, ShowsTheTextsAndSelectsTheFirst) {
    ASSERT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Geschirr spülen"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Schlafen"));
}

TEST_F(ComboBoxTest, FindsTextsAsTheListHasThem) {
    struct Case {
        QString text;
        Qt::MatchFlags flags;
        int found;
    };
    const Case cases[] = {
        {QStringLiteral("Schreiben"), Qt::MatchExactly | Qt::MatchCaseSensitive, 2},
        {QStringLiteral("Geschirr spülen"), Qt::MatchExactly | Qt::MatchCaseSensitive, 1},
        {QStringLiteral("schreiben"), Qt::MatchExactly | Qt::MatchCaseSensitive, -1},
        {QStringLiteral("Schreib"), Qt::MatchExactly | Qt::MatchCaseSensitive, -1},
        {QString(), Qt::MatchExactly | Qt::MatchCaseSensitive, -1},
        {QStringLiteral("Sitzen"), Qt::MatchFixedString | Qt::MatchCaseSensitive, 5},
        // A lone surrogate is no text that UTF-8 holds: it matches no item, not even the "?"
        // that it would become in UTF-8.
        {QString(QChar(0xD800)), Qt::MatchExactly | Qt::MatchCaseSensitive, -1},
        // Searches other than for the exact text take the general way.
        {QStringLiteral("SCHREIBEN"), Qt::MatchFixedString, 2},
        {QStringLiteral("Gesch"), Qt::MatchStartsWith | Qt::MatchCaseSensitive, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combo.findText(c.text, c.flags), c.found) << c.text.toStdString();
}

TEST_F(ComboBoxTest, TypingCompletesAsTheListWritesTheName) {
    type(QStringLiteral("Gesch"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Geschirr spülen"));
    EXPECT_EQ(combo.currentIndex(), 1) << "the first of two items of the same name";

    type(QStringLiteral("sitz"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("sitz"));
    EXPECT_EQ(combo.currentIndex(), -1);

    type(QStringLiteral("Schreiben"));
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(ComboBoxTest, PickingFromTheListIsTheUsersChoice) {
    QSignalSpy choices(&combo, &TComboBox::changedByUser);
    combo.setCurrentIndex(1);
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Schreiben"));
    EXPECT_EQ(choices.count(), 1);
}

// Once emptied, the box no longer reads the texts it showed: they may go (the address sanitizer
// sees any later read), and other texts take their place.
TEST_F(ComboBoxTest, AnEmptiedBoxForgetsItsTexts) {
    combo.clear();
    names.clear();
    names.shrink_to_fit();
    EXPECT_EQ(combo.count(), 0);
    type(QStringLiteral("Schlafen"));
    EXPECT_EQ(combo.findText(QStringLiteral("Schlafen")), -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    show(levels);
    EXPECT_EQ(combo.count(), 2);
    type(QStringLiteral("Sitzen"));
    EXPECT_EQ(combo.currentIndex(), 1);
}

} // namespace
