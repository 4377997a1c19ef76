/*
 * Derives a hero's name and asset files from its index, so the enum's order, the name table and
 * the numbered files must agree.
 */
#include "core/Heroes.h"

#include "platform/Format.h"

#include <array>

namespace flockbash {

std::string heroName(SheepKind kind) {
    // In the order of SheepKind; at() throws for a kind beyond the table.
    constexpr std::array<const char*, heroCount> names{"SHIELD", "NINJA", "MECHANIC", "BALLOON",
                                                       "MEDIC",  "HULK",  "JOKER",    "BOMBER",
                                                       "ANGEL",  "BRAIN", "WIZARD",   "PAINTER"};
    return names.at(static_cast<std::size_t>(indexOf(kind)));
}

std::string heroIcon(SheepKind kind) { return formatted("sheep%ds.png", indexOf(kind)); }

Ref<Skeleton> makeHeroSkeleton(SheepKind kind, float scale) {
    const std::string stem = formatted("sheep%d", indexOf(kind));
    return Skeleton::create(stem + ".json", stem + ".atlas", scale);
}

} // namespace flockbash
