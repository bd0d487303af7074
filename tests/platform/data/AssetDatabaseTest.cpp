#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"

using namespace platform;
using namespace fixtures;

namespace {

class AssetDatabaseTest : public DataTest {};

TEST_F(AssetDatabaseTest, LoadsEachAssetOnceAndShares) {
    const std::shared_ptr<Sample> first = AssetDatabase::Load<Sample>("items/Sample");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "the sample");
    EXPECT_EQ(first->weights, (std::vector<float>{0.5f, 1.5f}));
    Asset<Sample> field("items/Sample");
    EXPECT_EQ(field.get(), first.get());
}

TEST_F(AssetDatabaseTest, LoadsByFolderAndByType) {
    const auto surfaces = AssetDatabase::LoadAll<Sample>("Surfaces/");
    ASSERT_EQ(surfaces.size(), 2u) << "files of another type are passed over";
    EXPECT_EQ(surfaces[0]->title, "grass");
    EXPECT_EQ(surfaces[1]->title, "stone");
    EXPECT_EQ(surfaces[1].get(), AssetDatabase::Load<Sample>("Surfaces/Stone").get());
    LogCapture log;
    const auto everywhere = AssetDatabase::FindAll<Sample>();
    EXPECT_EQ(everywhere.size(), 3u) << "the sample and two surfaces; the broken one is reported";
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

TEST_F(AssetDatabaseTest, ABrokenAssetIsReportedOnceWithItsPlace) {
    LogCapture log;
    EXPECT_EQ(AssetDatabase::Load<Sample>("broken/BadSample"), nullptr);
    EXPECT_EQ(AssetDatabase::Load<Sample>("broken/BadSample"), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(
        "broken/BadSample.json: at /fields/value: field 'Sample.value': expected a whole number"))
        << (log.entries().empty() ? "" : log.entries()[0].text);
    EXPECT_EQ(AssetDatabase::Load<Sample>("../outside"), nullptr) << "paths stay inside the assets folder";
}

}  // namespace
