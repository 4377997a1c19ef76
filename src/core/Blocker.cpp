/*
 * Covers an area with a stack of menus, one for each finger to be caught.
 */
#include "core/Blocker.h"

namespace flockbash {

MenuItem* addBlocker(Node& parent, const Rect& area, MenuCallback onTap) {
    const auto addMenu = [&](MenuCallback callback) {
        return parent.add(Menu::create())
            ->add(MenuItem::create(area.size, std::move(callback)), {.at = area.middle()});
    };
    constexpr int fingers = 8;
    // Makes seven menus that do nothing; the eighth, added last, carries onTap.
    for (int finger = 1; finger < fingers; ++finger)
        addMenu({});
    return addMenu(std::move(onTap));
}

} // namespace flockbash
