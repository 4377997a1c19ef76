// Shots written by the drive tool's command, into a folder of many, and under long names.

#include "drive/Script.h"
#include "platform/SystemFaults.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace flockbash {
namespace {

namespace fs = std::filesystem;

TEST(DriveShots, FiveWithNamesAsLongAsTheDiskTakesReadTheirFolderOnce) {
    const TempFolder folder;
    // Beside the game's own files: what is no draft costs a shot nothing.
    for (int other = 0; other < 100; ++other)
        folder.write("other " + std::to_string(other) + ".png", "");
    Game game;
    std::vector<std::string> reads;
    faults::watchFolderReads(&reads);
    for (char shot = 'a'; shot < 'f'; ++shot) {
        // 250 bytes, as the longest shot name that a draft of 13 more bytes would have made too long.
        const std::string name = std::string(246, shot) + ".png";
        const nlohmann::json answer =
            nlohmann::json::parse(runDriveCommand(game, "shot " + (folder / name).string()));
        EXPECT_FALSE(answer.contains("error")) << answer;
        EXPECT_TRUE(folder.read(name).starts_with("\x89PNG")) << name;
    }
    faults::watchFolderReads(nullptr);
    EXPECT_EQ(std::ranges::count(reads, fs::canonical(folder.path()).string()), 1);
    EXPECT_EQ(folder.names().size(), 105U);
}

} // namespace
} // namespace flockbash
