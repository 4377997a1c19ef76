#pragma once

#include "platform/skeleton/Skeleton.h"

namespace flockbash {

enum class SheepKind {
    Shield,
    Ninja,
    Mechanic,
    Balloon,
    Medic,
    Hulk,
    Joker,
    Bomber,
    Angel,
    Brain,
    Wizard,
    Painter
};

constexpr int heroCount = 12;
/// The first kinds are owned from the start.
constexpr int starterHeroCount = 2;

constexpr int indexOf(SheepKind kind) { return static_cast<int>(kind); }
constexpr SheepKind kindAt(int index) { return static_cast<SheepKind>(index); }

/// One hero kind in the player's roster.
struct SheepData {
    SheepKind kind;
    /// The hero's level, which its power's formulas add in.
    int bonus = 0;
    bool locked = false;
};

/// "SHIELD", "NINJA" and so on.
std::string heroName(SheepKind kind);
/// The name of its portrait's frame.
std::string heroIcon(SheepKind kind);
Ref<Skeleton> makeHeroSkeleton(SheepKind kind, float scale = 1);

} // namespace flockbash
