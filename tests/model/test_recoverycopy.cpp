// The names of the recovery copies in the settings folder: only those the program writes count,
// so that a file of the user's or a copy kept aside is never offered.
#include "model/recoverycopy.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace {

TEST(RecoveryCopy, OnlyTheProgramsOwnNamesCarryANumber) {
    const std::pair<const char*, std::optional<int>> names[] = {
        {"wiederherstellung-1.brennwerk", 1},
        {"wiederherstellung-12.brennwerk", 12},
        {"wiederherstellung-9999.brennwerk", 9999},
        {"wiederherstellung-10000.brennwerk", std::nullopt},
        {"wiederherstellung-0.brennwerk", std::nullopt},
        {"wiederherstellung-01.brennwerk", std::nullopt},
        {"wiederherstellung-.brennwerk", std::nullopt},
        {"wiederherstellung--1.brennwerk", std::nullopt},
        {"wiederherstellung-1-beschaedigt.brennwerk", std::nullopt},
        {"wiederherstellung-1.brennwerk.tmp", std::nullopt},
        {"Wiederherstellung-1.brennwerk", std::nullopt},
        {"Montag.brennwerk", std::nullopt},
    };
    for (const auto& [name, number] : names)
        EXPECT_EQ(recoveryCopyNumber(name), number) << name;
    EXPECT_EQ(recoveryCopyNumber(recoveryFileName(7)), 7);
    EXPECT_EQ(recoveryCopyNumber(setAsideFileName(7)), std::nullopt);
}

TEST(RecoveryCopy, TheFolderListsItsCopiesSmallestFirst) {
    TempDir folder;
    for (const char* name : {"wiederherstellung-10.brennwerk", "wiederherstellung-2.brennwerk",
                             "wiederherstellung-3-beschaedigt.brennwerk", "brennwerk.ini"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(recoveryCopiesIn(folder.path()), (std::vector<int>{2, 10}));
    EXPECT_TRUE(recoveryCopiesIn(folder / "fehlt").empty());
}

} // namespace
