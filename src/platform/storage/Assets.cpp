#include "platform/storage/Assets.h"

#include "platform/host/Platform.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

namespace flockbash {

std::filesystem::path assetsBesideProgram() {
    const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
    std::filesystem::path assets = std::filesystem::path(folder ? folder.get() : ".") / "assets";
    if (!std::filesystem::is_directory(assets))
        throw std::runtime_error("there is no assets folder at " + assets.string() + "; `make` builds it");
    return assets;
}

std::filesystem::path assetPath(const std::string& file) { return host().assetFolder() / file; }

std::optional<std::string> readAsset(const std::string& file) {
    const std::ifstream stream(assetPath(file), std::ios::binary);
    if (!stream) {
        reportMissing(file, "it cannot be opened");
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

void reportMissing(const std::string& name, const std::string& reason) {
    if (Platform::current().reportedMissing.insert(name).second)
        host().reportMissing(name, reason);
}

} // namespace flockbash
