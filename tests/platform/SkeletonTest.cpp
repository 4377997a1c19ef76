#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::ElementsAre;

/// A 10 x 10 hand on an arm 100 long.
struct Skeletons : testing::Test {
    const TempFolder& withArm() {
        assets.mirror(assetsBesideProgram());
        assets.write("arm.atlas",
                     R"({"picture": "fire.png", "density": 2, "regions": {"hand": [0, 0, 20, 20]}})");
        assets.write("arm.json", R"({
            "bones": [{"name": "arm"}, {"name": "wrist", "parent": "arm", "y": 100}],
            "parts": [{"name": "hand", "bone": "wrist", "image": "hand"},
                      {"name": "hidden", "bone": "arm", "image": "hand", "opacity": 0}],
            "animations": {
                "swing": {"duration": 1, "tracks": [
                    {"bone": "arm", "property": "rotation", "keys": [[0, 0, "linear"], [1, 180, "linear"]]}]},
                "reach": {"duration": 1, "tracks": [
                    {"bone": "wrist", "property": "y", "keys": [[0, 0, "hold"], [0.5, 50, "linear"]]}]}}})");
        return assets;
    }

    TempFolder assets;
    Game game{{.assetFolder = withArm().path()}};
    Skeleton& arm = *game.openBlank().add(Skeleton::create("arm.json", "arm.atlas", 2));
};

TEST_F(Skeletons, BonesCarryTheirPartsAndEachAnimationStartsFromTheSetupPose) {
    EXPECT_EQ(arm.localBox().size, Size(20, 20));
    arm.setAnimation("swing", true);
    game.wait(0.5);
    EXPECT_TRUE(isNear(arm.localBox().middle(), {200, 0}));

    arm.setAnimation("reach", false);
    game.wait(0.4);
    EXPECT_TRUE(isNear(arm.localBox().middle(), {0, 200}));
    game.wait(5);
    EXPECT_TRUE(isNear(arm.localBox().middle(), {0, 300}));
}

TEST_F(Skeletons, ListenersHearOfEveryLapAndEveryEnd) {
    std::vector<std::string> log;
    arm.onEnd = [&] { log.emplace_back("end"); };
    arm.onComplete = [&] { log.emplace_back("lap"); };
    arm.setTimeScale(2);
    arm.setAnimation("swing", true);
    game.wait(1.1);
    arm.setAnimation("reach", false);
    EXPECT_THAT(log, ElementsAre("lap", "lap", "end"));

    log.clear();
    arm.queueAnimation("swing", false);
    game.wait(0.6);
    EXPECT_EQ(arm.content().animation, "swing");
    game.wait(5);
    EXPECT_THAT(log, ElementsAre("lap", "end", "lap", "end"));
}

} // namespace
} // namespace flockbash
