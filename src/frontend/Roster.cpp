/*
 * Records ownership as one boolean setting per hero, keyed by the hero's index, and mirrors it in
 * Util::sheepList.
 */
#include "frontend/Roster.h"

#include "core/Util.h"
#include "platform/Format.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

std::string ownedKey(SheepKind kind) { return formatted("haveSheep%d", indexOf(kind)); }

} // namespace

// Appends without clearing the list, so a second call would enter each hero twice. Starter heroes
// are owned whatever the settings say.
void loadRoster() {
    for (int index = 0; index < heroCount; ++index) {
        const SheepKind kind = kindAt(index);
        const bool isOwned = index < starterHeroCount || settings().getBool(ownedKey(kind));
        util().sheepList.push_back({.kind = kind, .locked = !isOwned});
    }
}

void grantHero(SheepKind kind) {
    settings().setBool(ownedKey(kind), true);
    settings().flush();
    util().hero(kind).locked = false;
}

} // namespace flockbash
