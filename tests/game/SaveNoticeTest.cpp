// The player is told, in the gameplay scene's HUD, when the save file could not be read; the game
// starts behind the notice.
#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "game/career/MyGameManager.h"
#include "game/career/PopUpManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"
#include "game/loot/SaveNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;

// Loads the Hollowmere scene over whatever files the test has put in the folder. Members are
// destroyed in reverse order, so scenes goes before the engine it refers to, and the folder
// outlives both.
class SaveNoticeScene : public ::testing::Test {
protected:
    // Call this after writing the save files, since the tests expect the loaded scene to reflect
    // them. Stepping 0.6 s passes the 0.5 s mark at which the displays are filled. A failed ASSERT
    // here ends Start only, not the calling test.
    void Start() {
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        engine.StepSeconds(0.6f, 0.05f);
        panel = platform::ObjectPath::Find("GameManagers/Hud/SaveNotice");
        ASSERT_NE(panel, nullptr);
        notice = platform::ObjectPath::Find("GameManagers")->GetComponent<SaveNotice>();
        ASSERT_NE(notice, nullptr);
    }
    std::string Message() const {
        return platform::ObjectPath::Find("GameManagers/Hud/SaveNotice/Message")
            ->GetComponent<platform::Text>()
            ->text;
    }
    static void PressOk() {
        GameObject* ok = platform::ObjectPath::Find("GameManagers/Hud/SaveNotice/OkButton");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->GetComponent<platform::Button>()->Press());
    }

    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes{engine};
    GameObject* panel = nullptr;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeScene, ACorruptSaveShowsTheNoticeOverAGameThatKeepsStarting) {
    // The list and the record are never closed, and no backup is written, so a new game is the
    // only way on.
    folder.Write(folder.saveFile(), R"([{"GameCash":12)");
    Start();

    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(Message(), DataHandler::Instance->loadNotice);
    EXPECT_NE(Message().find("a new game was started"), std::string::npos) << Message();
    // Game time runs behind it: the displays were filled 0.5 s in.
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(MyGameManager::instance->Cash[0]->text, "1000") << "a new career's cash";

    PressOk();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(notice->isOpen());
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_FALSE(PopUpManager::instance->ScreenOn);
}

TEST_F(SaveNoticeScene, AQueuedPopUpWaitsForTheNoticeToBeClosed) {
    // The backup is valid and the save is not, so the 640 on the display has to come from the
    // backup.
    folder.Write(folder.backupFile(), SaveFile::ToText({DataHandler::AllData{.GameCash = 640}}));
    folder.Write(folder.saveFile(), "not json");
    Start();
    ASSERT_TRUE(notice->isOpen());
    EXPECT_NE(Message().find("last good copy"), std::string::npos) << Message();
    EXPECT_EQ(MyGameManager::instance->Cash[0]->text, "640");

    int shown = 0;
    PopUpManager::instance->Enqueue([&] { ++shown; });
    // This wait is longer than the 1.1 s given after OK, which shows that the open notice holds
    // the pop-up back and not its ordinary delay.
    engine.StepSeconds(1.5f, 0.05f);
    EXPECT_EQ(shown, 0);
    PressOk();
    engine.StepSeconds(1.1f, 0.05f);
    EXPECT_EQ(shown, 1);
}

TEST_F(SaveNoticeScene, AFailedSaveInPlayShowsTheNoticeOnce) {
    Start();
    ASSERT_FALSE(notice->isOpen());
    // The predicate gets the name of a file step and makes it fail by returning true. It stays in
    // place for both saves, so the second one fails as well and must not reopen the notice.
    platform::Files::SetFailureInjection([](std::string_view step) { return step == "open"; });
    DataHandler::Instance->SaveDatatoJSON();
    ASSERT_TRUE(notice->isOpen());
    EXPECT_NE(Message().find("Your progress could not be saved"), std::string::npos) << Message();
    PressOk();
    DataHandler::Instance->SaveDatatoJSON();
    EXPECT_FALSE(notice->isOpen()) << "not again while the failures go on";
}

TEST_F(SaveNoticeScene, AFirstRunAndAGoodSaveShowNothing) {
    // The pass without a file has to come first, because the file written for the second pass
    // would still be in the folder.
    for (const bool withFile : {false, true}) {
        if (withFile)
            folder.Write(folder.saveFile(), SaveFile::ToText({DataHandler::AllData{.GameCash = 5}}));
        Start();
        EXPECT_FALSE(panel->activeInHierarchy()) << "with a file: " << withFile;
        EXPECT_TRUE(DataHandler::Instance->loadNotice.empty());
        EXPECT_FALSE(PopUpManager::instance->ScreenOn);
    }
}

}  // namespace
