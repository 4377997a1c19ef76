#include "drive/Script.h"
#include "platform/scene/Menu.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

namespace flockbash {
namespace {

using nlohmann::json;

json answerTo(Simulation& game, const std::string& command) {
    return json::parse(runDriveCommand(game, command));
}

SimulationOptions optionsOf(const std::vector<std::string>& arguments) {
    return parseDriveOptions(arguments);
}

TEST(Drive, AnswersWithTheTimeTheSceneAndTheStore) {
    Game game(optionsOf({"--lang", "ja", "--set", "gold=12", "--set", "isRate=true"}));
    EXPECT_EQ(answerTo(game, "wait 0.5"),
              R"({"time": 0.5, "scene": "LogoScene", "fading": false, "events": []})"_json);
    EXPECT_EQ(answerTo(game, "get gold")["value"], 12);
    EXPECT_EQ(answerTo(game, "get isRate")["value"], true);
    EXPECT_EQ(answerTo(game, "get nothing").at("value"), nullptr);
    EXPECT_EQ(util().langSuffix, "_ja");
}

TEST(Drive, ReportsEventsOnceAndListsWhatIsVisible) {
    Game game;
    Layer& stage = game.openBlank();
    stage.add(Node::create(), {.visible = false})->add(Sprite::fromFile("fire.png"));
    stage.add(Menu::create())
        ->add(MenuItem::create({40, 20},
                               [] {
                                   HostBridge::sendMessage("sendRank");
                                   HostBridge::sendMessage("sendBestRank", {{"score", "7"}});
                               }),
              {.at = {100, 50}, .scale = 2, .tag = 0, .name = "rank"});

    EXPECT_EQ(answerTo(game, "tap 100 50")["events"],
              R"([["host", "sendRank", {}], ["host", "sendBestRank", {"score": "7"}]])"_json);
    json look = answerTo(game, "look");
    EXPECT_EQ(look["events"], json::array());
    ASSERT_EQ(look["nodes"].size(), 4u);
    json& button = look["nodes"][3];
    EXPECT_EQ(button["parent"], look["nodes"][2]["id"]);
    button.erase("id");
    button.erase("parent");
    EXPECT_EQ(
        button,
        R"({"x": 100, "y": 50, "w": 80, "h": 40, "opacity": 255, "name": "rank", "tag": 0, "enabled": true})"_json);
}

TEST(Drive, ABadCommandChangesNothing) {
    Game game;
    for (const char* command : {"", "dance", "wait", "wait -1", "wait nan", "wait 1 2", "tap 1 x",
                                "down -1 0 0", "\xff", "shot /no/such/folder/shot.png"}) {
        const json answer = answerTo(game, command);
        EXPECT_TRUE(answer.contains("error")) << command;
        EXPECT_EQ(answer["time"], 0) << command;
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--seed"}, {"--lang", "de"}, {"--set", "gold"}, {"--fast"}, {"--scale"},
          {"--scale", "0.9"}, {"--scale", "two"}, {"--scale", "nan"}, {"--scale", "inf"}})
        EXPECT_THROW(optionsOf(arguments), std::invalid_argument);
}

TEST(Drive, AShotIsAPngOfTheWholeScreenAtTheScale) {
    const TempFolder folder;
    for (const auto& [scale, size] : {std::pair{"1", std::string("\0\0\x02\x66\0\0\x04\0", 8)},
                                      {"1.5", std::string("\0\0\x03\x99\0\0\x06\0", 8)},
                                      {"2", std::string("\0\0\x04\xcc\0\0\x08\0", 8)}}) {
        Game game(optionsOf({"--scale", scale}));
        answerTo(game, "shot " + (folder / "a shot.png").string());
        EXPECT_EQ(folder.read("a shot.png").substr(12, 12), "IHDR" + size) << scale;
    }
}

} // namespace
} // namespace flockbash
