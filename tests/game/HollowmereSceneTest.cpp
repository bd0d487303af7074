/*
 * Plays the start of the career on the authored town scene with a real save file. One test runs
 * the game twice over the same folder, to show that what the first run saves the second one
 * displays. The other starts from a prepared file, waits for a job offer and accepts it through
 * the laptop's buttons. Both let 0.6 s pass after loading before they look at the managers, which
 * they reach through static instances.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"
#include "platform/core/Engine.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// The authored gameplay scene starts the career: the save file is written on a first run and read
// on the next, and the displays show the record.
TEST(HollowmereScene, FirstRunWritesTheNewGameAndTheNextRunReadsIt) {
    // Outside the inner block on purpose: the first engine and its scene are destroyed at the
    // closing brace, while the file stays for the second run.
    savetest::DataFolder folder;
    {
        platform::Engine engine;
        platform::SceneManager scenes(engine);
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        engine.StepSeconds(0.6f, 0.05f);
        ASSERT_NE(DataHandler::Instance, nullptr);
        // The new game, with one locked record per shop entry in shop order, the laptop's last,
        // at the player level and with the cash the scene authors.
        DataHandler::AllData newGame;
        // The scene's own values replace the record's defaults, which are level 0 and 10000 cash.
        newGame.Level = 1;
        newGame.GameCash = 1000;
        // The order must follow the scene's shop, since the comparison below is on the whole text.
        // A weapon added to the shop has to be added here at the same place.
        for (const char* name :
             {"crowbar", "bat", "knife", "pistol", "revolver", "shotgun", "flashlight", "crossbow", "Laptop"})
            newGame.WeaponData.push_back(
                {.Name = name, .LockWeapon = true, .Positions = {DataHandler::WeaponPositions{.Name = name}}});
        EXPECT_EQ(folder.Read(folder.saveFile()), SaveFile::ToText({newGame}));
        ASSERT_NE(MyGameManager::instance, nullptr);
        ASSERT_EQ(MyGameManager::instance->Cash.size(), 1u);
        EXPECT_EQ(MyGameManager::instance->Cash[0]->text, "1000");
        // Xp so far over the Xp the level needs: a new record holds 0 and 20.
        EXPECT_EQ(MyGameManager::instance->Xp[0]->text, "0/20");
        // Neither the scene's 1000 nor the default, so seeing 512 in the second run can only come
        // from the file.
        DataHandler::Instance->record().GameCash = 512;
        DataHandler::Instance->SaveDatatoJSON();
    }
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    ASSERT_TRUE(scenes.LoadNow("Hollowmere"));
    engine.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(MyGameManager::instance->Cash[0]->text, "512");
}

void Click(const char* path) {
    platform::GameObject* object = platform::ObjectPath::Find(path);
    ASSERT_NE(object, nullptr) << path;
    // Press has to succeed, so a button that is there but cannot be pressed fails the test at that
    // step.
    ASSERT_TRUE(object->GetComponent<platform::Button>()->Press()) << path;
}

// The jobs run on the authored interface: with the laptop set down at home the first job is
// offered; it is read and accepted through the laptop's buttons.
TEST(HollowmereScene, TheFirstJobIsOfferedReadAndAcceptedOnTheLaptop) {
    savetest::DataFolder folder;
    // Only this field is given and the others take their defaults. False means the laptop is
    // already set down, which the job offers wait for.
    ASSERT_TRUE(platform::Files::WriteAllText(folder.saveFile(), R"([{"PlaceLaptop": false}])"));
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    ASSERT_TRUE(scenes.LoadNow("Hollowmere"));
    engine.StepSeconds(0.6f, 0.05f);
    LevelManager* levels = LevelManager::instance;
    MyUImanager* ui = MyUImanager::instance;
    ASSERT_TRUE(levels && ui);
    EXPECT_EQ(levels->Levels.size(), 6u) << "two jobs at each of the first houses, Elm Court and the bungalow";
    // The references come from the scene file, where a wrong path would leave one empty; checking
    // them here shows that before the clicks below depend on them.
    for (const auto* ref :
         {&ui->PausePn, &ui->LevelUpPn, &ui->LevelFailedPn, &ui->EmailStart, &ui->EmailSection, &ui->AlertPn,
          &ui->LapTopPn, &ui->AlertTool, &ui->Email, &ui->CompleteEmail, &ui->TaskTemplate,
          &ui->TaskGamePlayTemplate, &ui->NoEmail, &ui->RightSection, &ui->Completed, &ui->FoundCollectables,
          &ui->PickButton, &ui->TaskAertTemplate, &ui->InProgress})
        EXPECT_TRUE(*ref);
    EXPECT_TRUE(ui->EmailName && ui->CompleteEmailText && ui->EmailDescription && ui->TaskdescriptionText &&
                ui->TaskGamePlayText && ui->AcceptJob && ui->HelpText && ui->EmailCointerText &&
                ui->CashText && ui->AlertText);
    EXPECT_EQ(MyGameManager::instance->LevelText.size(), 3u);
    EXPECT_TRUE(MyGameManager::instance->GuideLine());
    EXPECT_TRUE(MyGameManager::instance->PlayerCamera);

    EXPECT_FALSE(DataHandler::Instance->record().PlaceLaptop);
    // The offer comes some time after the start, so time has to pass before the counter shows one
    // unread message.
    engine.StepSeconds(5.f, 0.05f);
    EXPECT_EQ(ui->EmailCounter, 1);
    Click("GameManagers/Hud/Safe/LaptopButton");
    Click("GameManagers/Hud/Laptop/EmailStart/EmailButton");
    Click("GameManagers/Hud/Laptop/EmailSection/InboxView/Inbox/Email(Clone)");
    // Opening the message is what marks it read and takes the counter from 1 back to 0; accepting
    // comes afterwards.
    EXPECT_EQ(ui->EmailCounter, 0);
    Click("GameManagers/Hud/Laptop/EmailSection/RightSection/AcceptJob");
    // Accepting both marks a job as running and switches on the first level's object, and each of
    // its three tasks must have found its object in the scene.
    EXPECT_TRUE(levels->LeveStart);
    EXPECT_TRUE(levels->Levels[0].LevelObj->activeSelf());
    EXPECT_EQ(levels->Levels[0].LevelTask.size(), 3u);
    for (const auto& task : levels->Levels[0].LevelTask) EXPECT_TRUE(task.TaskObject);
}

}  // namespace
