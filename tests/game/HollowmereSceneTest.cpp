#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "game/career/MyGameManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Text.h"

namespace {

// The authored gameplay scene starts the career: the save file is written on a first run and read
// on the next, and the displays show the record.
TEST(HollowmereScene, FirstRunWritesTheNewGameAndTheNextRunReadsIt) {
    savetest::DataFolder folder;
    {
        platform::Engine engine;
        platform::SceneManager scenes(engine);
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        engine.StepSeconds(0.6f, 0.05f);
        ASSERT_NE(DataHandler::Instance, nullptr);
        EXPECT_EQ(folder.Read(folder.saveFile()), SaveFile::ToText({DataHandler::AllData{}}));
        ASSERT_NE(MyGameManager::instance, nullptr);
        ASSERT_EQ(MyGameManager::instance->Cash.size(), 1u);
        EXPECT_EQ(MyGameManager::instance->Cash[0]->text, "10000");
        EXPECT_EQ(MyGameManager::instance->Xp[0]->text, "0/20");
        DataHandler::Instance->record().GameCash = 512;
        DataHandler::Instance->SaveDatatoJSON();
    }
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    ASSERT_TRUE(scenes.LoadNow("Hollowmere"));
    engine.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(MyGameManager::instance->Cash[0]->text, "512");
}

}  // namespace
