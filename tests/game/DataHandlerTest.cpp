/*
 * Checks how DataHandler creates, reads, repairs and writes the save file. The usual path is to
 * put a file in the data folder, or leave it empty, build a small scene and step the engine once,
 * because the handler reads the file in its first frame and not when it is created. The shop's
 * entries and the listeners must therefore be in place before that step. Results are looked for in
 * the record in memory, in the fake shop's entries and in the text on disk, which some tests parse
 * back through SaveFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"

namespace {

using savetest::DataFolder;
using savetest::FakeShop;

class DataHandlerStartUp : public ::testing::Test {
protected:
    // Declared before the engine, so the folder is made first and removed last: the scene's
    // objects never outlive the place they save to.
    DataFolder folder;
    platform::Engine engine;

    // A scene with the shop and the data handler, stepped to its first frame.
    DataHandler* StartScene(std::vector<savetest::ShopEntry> weapons = {}) {
        auto* root = platform::GameObject::Create("Managers");
        shop = root->AddComponent<FakeShop>();
        // The entries go in before the first frame, when the handler matches them with the saved
        // records; set after the step they would be missed.
        shop->AllWeapons = std::move(weapons);
        auto* handler = root->AddComponent<DataHandler>();
        EXPECT_EQ(DataHandler::Instance, handler) << "registered at creation";
        // One short frame is enough for the handler to read the file or write a new one. Until
        // then its record holds only defaults.
        engine.Step(0.02f);
        return handler;
    }

    FakeShop* shop = nullptr;
};

TEST_F(DataHandlerStartUp, FirstRunWritesTheNewGameRecordWithOneRecordPerShopWeapon) {
    StartScene({{"Pistol", true}, {"Bat", false}, {"Rifle", true}});

    // The whole text is compared, so key order, key spelling and number format are all pinned, odd
    // spellings included: a renamed key would no longer match files already written. Each weapon
    // takes its lock from the shop entry (Bat is false) and gets one position at the origin
    // carrying its own name.
    EXPECT_EQ(
        folder.Read(folder.saveFile()),
        R"([{"WeaponData":[{"Name":"Pistol","LockWeapon":true,"Positions":[{"x":0.0,"y":0.0,"z":0.0,)"
        R"("rot":0.0,"Name":"Pistol"}],"GamePlay":false},{"Name":"Bat","LockWeapon":false,"Positions":)"
        R"([{"x":0.0,"y":0.0,"z":0.0,"rot":0.0,"Name":"Bat"}],"GamePlay":false},{"Name":"Rifle",)"
        R"("LockWeapon":true,"Positions":[{"x":0.0,"y":0.0,"z":0.0,"rot":0.0,"Name":"Rifle"}],)"
        R"("GamePlay":false}],"InevtoryData":[],"CompleteLevels":[],"StartGame":true,"GameCash":10000.0,)"
        R"("Xp":0.0,"TotalCurrentLevelXp":20,"Level":0,"GameLevels":0,"LevelInProgress":false,)"
        R"("PlaceLaptop":true,"WeaponTutorail":true,"ItemNames":[]}])");
    // With no file to read there is nothing to hand to the shop; the test below, which starts from
    // a file, expects exactly one call.
    EXPECT_EQ(shop->loadAllDataCalls, 0);
}

TEST_F(DataHandlerStartUp, ExistingFileReplacesTheRecordAndUpdatesTheShopByIndex) {
    // Three records for a shop of two: the third has no entry to go to and must do no harm. Fields
    // are left out on purpose, to show that a partial record still loads.
    folder.Write(folder.saveFile(),
                 R"([{"WeaponData":[{"Name":"Pistol","LockWeapon":false,"GamePlay":true},)"
                 R"({"Name":"Renamed","LockWeapon":false},{"Name":"Extra"}],"GameCash":55.5}])");
    DataHandler* handler = StartScene({{"Pistol", true}, {"Bat", true}});

    EXPECT_FLOAT_EQ(handler->record().GameCash, 55.5f);
    // The file does not mention this field, so it keeps the default of true instead of dropping to
    // false.
    EXPECT_TRUE(handler->record().WeaponTutorail);
    EXPECT_FALSE(shop->AllWeapons[0].LockItem);
    EXPECT_TRUE(shop->AllWeapons[0].GamePlay);
    EXPECT_FALSE(shop->AllWeapons[1].LockItem) << "matched by position, not by name";
    EXPECT_EQ(shop->loadAllDataCalls, 1);
    EXPECT_TRUE(handler->loadNotice.empty());
}

TEST_F(DataHandlerStartUp, AFileMadeBeforeAWeaponJoinedTheShopKeepsTheLaptopItsOwn) {
    // The shop grew a crossbow before its last entry, the laptop: by index alone the bought
    // laptop's record would unlock the crossbow and leave the laptop unbought.
    folder.Write(folder.saveFile(),
                 R"([{"WeaponData":[{"Name":"Pistol","LockWeapon":false},{"Name":"Laptop","LockWeapon":false}]}])");
    // Two records meet three entries. Pistol takes the first record, the second goes to the laptop
    // at index 2 and not to index 1, and the crossbow, left without a record, stays locked as the
    // shop set it.
    StartScene({{"Pistol", true}, {"Crossbow", true}, {"Laptop", true}});

    EXPECT_FALSE(shop->AllWeapons[0].LockItem);
    EXPECT_TRUE(shop->AllWeapons[1].LockItem) << "the crossbow was never bought";
    EXPECT_FALSE(shop->AllWeapons[2].LockItem) << "the laptop keeps its purchase";
}

TEST_F(DataHandlerStartUp, AGameLeftDuringAJobTakesBackItsTaskItemsAndSaves) {
    // Ring is listed twice, so the clean-up has to cope with duplicates as well as with different
    // items.
    folder.Write(folder.saveFile(),
                 R"([{"LevelInProgress":true,"ItemNames":["Ring","Vase","Ring"],"Level":3}])");
    DataHandler* handler = StartScene();

    EXPECT_FALSE(handler->record().LevelInProgress);
    EXPECT_TRUE(handler->record().ItemNames.empty());
    std::string reason;
    // The file is parsed back to show that the clean-up reached the disk in the same first frame,
    // with no further save asked for.
    const auto saved = SaveFile::FromText(folder.Read(folder.saveFile()), reason);
    ASSERT_TRUE(saved) << reason;
    EXPECT_FALSE((*saved)[0].LevelInProgress);
    EXPECT_TRUE((*saved)[0].ItemNames.empty());
    // The level survives, which tells this clean-up apart from starting a new game.
    EXPECT_EQ((*saved)[0].Level, 3);
}

TEST_F(DataHandlerStartUp, DamagedFileTellsThePlayerAndStartsANewGameWithoutLosingIt) {
    // The JSON stops in the middle of an object, as a half-written file would, so it cannot be
    // parsed.
    folder.Write(folder.saveFile(), R"([{"GameCash":12)");
    std::string shown;
    auto* root = platform::GameObject::Create("Managers");
    auto* handler = root->AddComponent<DataHandler>();
    // The listener must be added before the step, since the notice is raised while the file is
    // read in the first frame.
    handler->OnSaveRecovered.AddListener([&] { shown = handler->loadNotice; });
    engine.Step(0.02f);

    EXPECT_NE(shown.find("new game"), std::string::npos) << shown;
    ASSERT_EQ(folder.SetAsideFiles().size(), 1u);
    EXPECT_EQ(folder.Read(folder.SetAsideFiles()[0]), R"([{"GameCash":12)");
    // This scene has no shop, so the new game is a plain default record with no weapons in it.
    EXPECT_EQ(folder.Read(folder.saveFile()), SaveFile::ToText({DataHandler::AllData{}}));
}

// A failing save is told once per run of failures; the record stays in memory and the next change
// saves it, whatever failed in between.
TEST_F(DataHandlerStartUp, AFailedSaveIsToldOnceAndRetriedAtTheNextChange) {
    DataHandler* handler = StartScene();
    std::vector<std::string> told;
    handler->OnSaveFailed.AddListener([&] { told.push_back(handler->saveNotice); });
    // Each save now fails when it opens its file, so nothing reaches the disk until the injection
    // is cleared.
    platform::Files::SetFailureInjection([](std::string_view step) { return step == "open"; });
    platform::LogCapture log;

    handler->record().GameCash = 123;
    handler->SaveDatatoJSON();
    handler->record().Xp = 9;
    handler->SaveDatatoJSON();

    ASSERT_EQ(told.size(), 1u) << "once for the whole run of failures";
    EXPECT_NE(told[0].find("could not be saved (injected failure)"), std::string::npos) << told[0];
    EXPECT_EQ(log.Count(platform::Log::Level::Error), 2) << "each failure is logged";
    EXPECT_FLOAT_EQ(handler->record().GameCash, 123.f) << "kept in memory";

    // Clearing the injection lets the save through. Only Level changes here, yet the file must
    // also hold the cash and Xp from the two failed saves, because a save writes the whole record.
    platform::Files::SetFailureInjection({});
    handler->record().Level = 4;
    handler->SaveDatatoJSON();
    std::string reason;
    const auto saved = SaveFile::FromText(folder.Read(folder.saveFile()), reason);
    ASSERT_TRUE(saved) << reason;
    EXPECT_FLOAT_EQ((*saved)[0].GameCash, 123.f);
    EXPECT_FLOAT_EQ((*saved)[0].Xp, 9.f);

    // The data folder removed mid-game: the next save makes it again.
    std::filesystem::remove_all(folder.path());
    handler->record().Level = 5;
    handler->SaveDatatoJSON();
    EXPECT_EQ(told.size(), 1u);
    EXPECT_NE(folder.Read(folder.saveFile()).find(R"("Level":5)"), std::string::npos);

    // Failing at the rename covers a later step of the write. The saves that succeeded above ended
    // the first run of failures, so this one raises a second notice.
    platform::Files::SetFailureInjection([](std::string_view step) { return step == "rename"; });
    handler->SaveDatatoJSON();
    EXPECT_EQ(told.size(), 2u) << "a new run of failures is told again";
}

TEST_F(DataHandlerStartUp, ASaveBeforeTheFileIsReadIsRefused) {
    const std::string progress = R"([{"GameCash":777.0}])";
    folder.Write(folder.saveFile(), progress);
    auto* root = platform::GameObject::Create("Managers");
    auto* handler = root->AddComponent<DataHandler>();
    platform::LogCapture log;

    // No frame has run, so the record still holds defaults; writing it now would replace the
    // player's 777 with a new game.
    handler->SaveDatatoJSON();  // as a component's Awake might

    EXPECT_EQ(folder.Read(folder.saveFile()), progress);
    EXPECT_TRUE(log.Contains("before the save file was read"));
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(handler->record().GameCash, 777.f);
}

}  // namespace
