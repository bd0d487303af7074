/*
 * Pins down the text form of a save: the exact JSON written for a list of AllData records, and
 * what is accepted, adjusted or refused when text is read back. ToText and FromText work on
 * strings in memory; a single test calls Save, and only to see it refuse. Reading has three
 * results: a list as written, a list with out-of-range values corrected and reported as warnings,
 * or no list and a reason. Reasons and warnings are matched by fragments, so the wording around
 * those can change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"

namespace {

using AllData = DataHandler::AllData;
using SaveList = SaveFile::SaveList;

// Compared character for character, so spacing, member order and the odd spellings all count. A
// float member shows a fraction even for a whole number (10000.0), while an int member does not
// (20).
const char* const kNewGameText =
    R"([{"WeaponData":[],"InevtoryData":[],"CompleteLevels":[],"StartGame":true,"GameCash":10000.0,"Xp":0.0,)"
    R"("TotalCurrentLevelXp":20,"Level":0,"GameLevels":0,"LevelInProgress":false,"PlaceLaptop":true,)"
    R"("WeaponTutorail":true,"ItemNames":[]}])";

// Failure is recorded with EXPECT, because the fatal ASSERT macros cannot be used in a function
// that returns a value. The caller then gets an empty list and carries on, so the tests check its
// size before indexing into it.
SaveList Read(const std::string& text) {
    std::string reason;
    auto list = SaveFile::FromText(text, reason);
    EXPECT_TRUE(list) << reason << "\n" << text;
    return list.value_or(SaveList{});
}

TEST(SaveForm, NewGameRecordIsOneLineWithEveryMemberInOrder) {
    EXPECT_EQ(SaveFile::ToText(SaveList{AllData{}}), kNewGameText);
}

// The floats are picked for how they print. 0.1f must come out as 0.1, not as the longer digits it
// has once widened to a double, and 16777216.f, which is 2 to the power 24, comes out in exponent
// form as 1.6777216e+07.
TEST(SaveForm, NestedRecordsFloatsAndMissingStringsAsWritten) {
    AllData data;
    DataHandler::Weapons weapon{.Name = "Pistol", .LockWeapon = true, .GamePlay = true};
    weapon.Positions.push_back({.x = 1.5f, .y = -2.f, .z = 0.1f, .rot = 90.f, .Name = "Pistol"});
    data.WeaponData.push_back(weapon);
    DataHandler::Products vases{.NameCategory = "Vase"};
    vases.Items.push_back({.Name = "Vase1",
                           .Id = 7,
                           .Quantity = 1,
                           .GamePlay = true,
                           .Positions = {.x = 3.f, .y = 0.f, .z = 16777216.f, .rot = 0.25f}});
    vases.Items.push_back({});  // a record with no name yet
    data.InevtoryData.push_back(vases);
    data.CompleteLevels.push_back({.EmailName = "First job", .LevelNumber = 0});
    data.StartGame = false;
    data.GameCash = 20.5f;
    data.Xp = 35;
    data.ItemNames = {"Ring", ""};

    EXPECT_EQ(
        SaveFile::ToText({data}),
        R"([{"WeaponData":[{"Name":"Pistol","LockWeapon":true,"Positions":[{"x":1.5,"y":-2.0,"z":0.1,)"
        R"("rot":90.0,"Name":"Pistol"}],"GamePlay":true}],"InevtoryData":[{"NameCategory":"Vase","Items":[)"
        R"({"Name":"Vase1","Id":7,"Quantity":1,"GamePlay":true,"Positions":{"x":3.0,"y":0.0,)"
        R"("z":1.6777216e+07,"rot":0.25}},{"Name":null,"Id":0,"Quantity":0,"GamePlay":false,"Positions":)"
        R"({"x":0.0,"y":0.0,"z":0.0,"rot":0.0}}]}],"CompleteLevels":[{"EmailName":"First job",)"
        R"("LevelNumber":0}],"StartGame":false,"GameCash":20.5,"Xp":35.0,"TotalCurrentLevelXp":20,)"
        R"("Level":0,"GameLevels":0,"LevelInProgress":false,"PlaceLaptop":true,"WeaponTutorail":true,)"
        R"("ItemNames":["Ring",null]}])");
}

TEST(SaveForm, ReadsBackWhatItWrites) {
    AllData data;
    data.WeaponData.push_back(
        {.Name = "Axe", .LockWeapon = false, .Positions = {{.x = 0.3f, .Name = "Axe"}}});
    data.InevtoryData.push_back(
        {.NameCategory = "clock", .Items = {{.Name = "Clock", .Id = 3, .Quantity = 2}}});
    data.GameCash = 123.456f;
    data.Xp = 61;
    data.Level = 3;
    data.TotalCurrentLevelXp = 120;
    data.ItemNames = {"Ring"};
    const std::string text = SaveFile::ToText({data, AllData{}});

    const SaveList list = Read(text);
    ASSERT_EQ(list.size(), 2u) << "every element of the list is kept";
    // Comparing the two texts covers every written member at once, including those not checked one
    // by one, without needing the records to be comparable.
    EXPECT_EQ(SaveFile::ToText(list), text);
    EXPECT_FLOAT_EQ(list[0].GameCash, 123.456f);
    EXPECT_EQ(list[0].WeaponData[0].Positions[0].Name, "Axe");
}

TEST(SaveForm, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Extra holds an object with a list inside, so the reader has to skip a whole nested value and
    // still pick up WeaponData after it. Members left out keep the values of a default AllData,
    // such as 20 for TotalCurrentLevelXp, rather than turning into zero.
    const SaveList list =
        Read(R"([{"GameCash":5,"Level":2,"Extra":{"a":[1,2]},"WeaponData":[{"Name":"Bat"}]}])");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].WeaponTutorail);
    EXPECT_TRUE(list[0].StartGame);
    EXPECT_EQ(list[0].TotalCurrentLevelXp, 20);
    EXPECT_FLOAT_EQ(list[0].GameCash, 5.f) << "an integer reads into a float member";
    EXPECT_EQ(list[0].Level, 2);
    ASSERT_EQ(list[0].WeaponData.size(), 1u);
    EXPECT_TRUE(list[0].WeaponData[0].Positions.empty());
    EXPECT_FALSE(list[0].WeaponData[0].LockWeapon);
}

TEST(SaveForm, MemberNamesMatchIgnoringCaseWithTheExactNamePreferred) {
    // Three spellings of one member compete: LEVEL gives 4, level gives 9 and Level gives 5, and
    // the exact name must win with 5. The other members appear only in a different case, which is
    // then accepted at every depth, down to X inside positions.
    const SaveList list =
        Read(R"([{"gamecash":7.0,"LEVEL":4,"level":9,"Level":5,"weapontutorail":false,)"
             R"("itemnames":["A",null],"weapondata":[{"name":"Bat","positions":[{"X":2}]}]}])");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].GameCash, 7.f);
    EXPECT_EQ(list[0].Level, 5);
    EXPECT_FALSE(list[0].WeaponTutorail);
    EXPECT_EQ(list[0].ItemNames, (std::vector<std::string>{"A", ""}));
    ASSERT_EQ(list[0].WeaponData.size(), 1u);
    EXPECT_EQ(list[0].WeaponData[0].Name, "Bat");
    ASSERT_EQ(list[0].WeaponData[0].Positions.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].WeaponData[0].Positions[0].x, 2.f);
}

TEST(SaveForm, NullMembersReadAsEmpty) {
    // Null stands for nothing in a list, a string or a nested record, and each falls back to its
    // default. Numbers differ: a null GameCash is among the texts rejected in the next test.
    const SaveList list = Read(R"([{"WeaponData":null,"ItemNames":null,"InevtoryData":[{"NameCategory":null,)"
                               R"("Items":[{"Name":"Vase","Positions":null}]}]}])");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].WeaponData.empty());
    ASSERT_EQ(list[0].InevtoryData.size(), 1u);
    EXPECT_EQ(list[0].InevtoryData[0].NameCategory, "");
    EXPECT_FLOAT_EQ(list[0].InevtoryData[0].Items[0].Positions.x, 0.f);
}

TEST(SaveForm, RejectsTextTheGameCannotHaveWritten) {
    struct Case {
        const char* text;
        const char* reasonMentions;
    };
    // Some of these are not valid JSON, others are valid but of the wrong shape or type. 1e400 is
    // too large even for a double and is refused, while 1e39 in the next test fits a double and is
    // only cut down to the float range. Likewise Quantity -2.5 is refused for its fraction, where
    // -2 is raised to 0.
    const Case cases[] = {
        {"", ""},
        {"[]", "no save record"},
        {"{}", "not a list"},
        {"null", "not a list"},
        {"[1]", "not a save record"},
        {R"([{"GameCash":"lots"}])", "GameCash"},
        {R"([{"GameCash":null}])", "GameCash"},
        {R"([{"GameCash":1e400}])", "overflow"},
        {R"([{"GameCash":NaN}])", "parse error"},
        {R"([{"Level":2.5}])", "Level"},
        {R"([{"Level":"3"}])", "Level"},
        {R"([{"StartGame":1}])", "StartGame"},
        {R"([{"WeaponData":{"Name":"Bat"}}])", "WeaponData"},
        {R"([{"WeaponData":[null]}])", "WeaponData[0]"},
        {R"([{"WeaponData":[{"Positions":[{"rot":"north"}]}]}])", "WeaponData[0].Positions[0].rot"},
        {R"([{"InevtoryData":[{"Items":[{"Quantity":-2.5}]}]}])", "Quantity"},
        {R"([{"ItemNames":[3]}])", "ItemNames[0]"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(SaveFile::FromText(c.text, reason)) << c.text;
        EXPECT_NE(reason.find(c.reasonMentions), std::string::npos) << c.text << " -> " << reason;
    }
}

// A hand-edited value out of its range in a well-formed file is brought into range with a warning
// naming it; the rest of the record is kept as written.
TEST(SaveForm, ValuesOutOfRangeAreBroughtIntoRangeAndTheRestKept) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    struct Case {
        const char* member;
        const char* value;
        std::function<bool(const AllData&)> inRange;
    };
    // Some values would expose a plain narrowing cast. 4294967296 is 2 to the power 32, whose low
    // 32 bits are 0, yet Level must end at the int maximum; -2147483649 would wrap to that
    // maximum, yet GameLevels must end at 0. A position coordinate may be negative, so it stops at
    // the negative float limit instead of 0.
    const Case cases[] = {
        {"GameCash", "-500", [](const AllData& d) { return d.GameCash == 0; }},
        {"GameCash", "1e39", [](const AllData& d) { return d.GameCash == kFloatMax; }},
        {"Xp", "-30", [](const AllData& d) { return d.Xp == 0; }},
        {"Xp", "-0.5", [](const AllData& d) { return d.Xp == 0; }},
        {"Level", "-3", [](const AllData& d) { return d.Level == 0; }},
        {"Level", "4294967296", [](const AllData& d) { return d.Level == kIntMax; }},
        {"Level", "99999999999999999999999", [](const AllData& d) { return d.Level == kIntMax; }},
        {"GameLevels", "-2147483649", [](const AllData& d) { return d.GameLevels == 0; }},
        {"TotalCurrentLevelXp", "-20", [](const AllData& d) { return d.TotalCurrentLevelXp == 0; }},
        {"TotalCurrentLevelXp", "1e300", [](const AllData& d) { return d.TotalCurrentLevelXp == kIntMax; }},
        {"CompleteLevels", R"([{"LevelNumber":-1}])",
         [](const AllData& d) { return d.CompleteLevels.at(0).LevelNumber == 0; }},
        {"InevtoryData", R"([{"Items":[{"Name":"Vase","Quantity":-2}]}])",
         [](const AllData& d) { return d.InevtoryData.at(0).Items.at(0).Quantity == 0; }},
        {"WeaponData", R"([{"Positions":[{"x":-1e39}]}])",
         [](const AllData& d) { return d.WeaponData.at(0).Positions.at(0).x == -kFloatMax; }},
    };
    for (const Case& c : cases) {
        // The first literal ends with the quote that opens the member name. For GameCash and Level
        // the record then holds the name twice, as in "Level":2 followed later by "Level":-3, and
        // the check relies on the later value counting.
        const std::string text = std::string(R"([{"GameCash":640.5,"Level":2,"ItemNames":["Ring"],")") +
                                 c.member + "\":" + c.value + "}]";
        std::string reason;
        std::vector<std::string> warnings;
        const auto list = SaveFile::FromText(text, reason, &warnings);
        ASSERT_TRUE(list) << text << " -> " << reason;
        EXPECT_TRUE(c.inRange(list->at(0))) << text;
        ASSERT_FALSE(warnings.empty()) << text;
        EXPECT_NE(warnings[0].find(c.member), std::string::npos) << warnings[0];
        EXPECT_EQ(list->at(0).ItemNames, std::vector<std::string>{"Ring"}) << text;
        if (std::string(c.member) != "GameCash") {
            EXPECT_FLOAT_EQ(list->at(0).GameCash, 640.5f) << text;
        }
        if (std::string(c.member) != "Level") {
            EXPECT_EQ(list->at(0).Level, 2) << text;
        }
    }
}

TEST(SaveForm, WhatLoadsCanBeWrittenAgain) {
    // 100,000 short records in three lists: 900 KB to read, 19 MB once written in full.
    const auto records = [](const char* list) {
        // Each record after the first adds only three characters to read, a comma and two braces,
        // but is written with all of its members; that is how a small text grows so much.
        std::string text = std::string("\"") + list + "\":[";
        for (size_t i = 0; i < SaveFile::kMaxListLength; ++i) text += i ? ",{}" : "{}";
        return text + "]";
    };
    const std::string swollen = "[{" + records("WeaponData") + R"(,"InevtoryData":[{)" + records("Items") +
                                "}]," + records("CompleteLevels") + "}]";
    // Makes sure the refusal below comes from the size after writing, not from the limit on the
    // text being read.
    ASSERT_LT(swollen.size(), SaveFile::kMaxFileBytes);
    std::string reason;
    EXPECT_FALSE(SaveFile::FromText(swollen, reason));
    EXPECT_NE(reason.find("written out again"), std::string::npos) << reason;

    // What could not be read back is not written.
    AllData huge;
    // The two names alone take up about the whole limit, so the quotes and other members around
    // them push the text past it.
    huge.ItemNames.assign(2, std::string(SaveFile::kMaxFileBytes / 2, 'x'));
    std::string error;
    EXPECT_FALSE(
        SaveFile::Save(std::filesystem::temp_directory_path() / "hm-never-written.json", {huge}, &error));
    EXPECT_NE(error.find("more than a save may hold"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "hm-never-written.json"));
}

TEST(SaveForm, RejectsOversizedAndDeeplyNestedText) {
    std::string hugeList = R"([{"ItemNames":[)";
    // The loop runs up to and including the limit, so the list is one element too long. Null is a
    // valid entry in ItemNames, which leaves the length as the only thing wrong.
    for (size_t i = 0; i <= SaveFile::kMaxListLength; ++i) hugeList += i ? ",null" : "null";
    hugeList += "]}]";
    std::string deep(100000, '[');
    std::string reason;
    EXPECT_FALSE(SaveFile::FromText(hugeList, reason));
    EXPECT_NE(reason.find("too long"), std::string::npos) << reason;
    EXPECT_FALSE(SaveFile::FromText(deep, reason));
    EXPECT_NE(reason.find("too deeply"), std::string::npos) << reason;
    EXPECT_FALSE(SaveFile::FromText(std::string(SaveFile::kMaxFileBytes + 1, ' '), reason));
}

}  // namespace
