#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace flockbash {

/// Far deeper than any skeleton, atlas or densities.json needs (a skeleton's keys lie six deep), and
/// shallow enough that nothing which walks a value recurses far. The file's own braces are the first level.
constexpr int deepestJsonNesting = 32;

/// The JSON of an asset. Whatever lies below the deepest level is dropped as it is read, so that no deep
/// value is ever built, and the file is refused. Throws std::exception with the reason.
nlohmann::json parseJsonAsset(std::string_view text);

} // namespace flockbash
