#pragma once

#include "common/HeroList.h"
#include "core/TextTable.h"

namespace flockbash {

/// The popup that shows all the heroes, owned or not, with a preview of the selected one.
/// Give it a dim layer of its own for a parent: closing removes that.
class LayerCollection : public Layer {
public:
    LayerCollection();

    /// Shows a hero as owned and selects it, silently, even if it is selected already.
    void setHero(SheepKind kind);

private:
    /// Returns the frame around it.
    Node* addPreview();
    void showBottomMenuView();
    void menuBottomHeroCallback(HeroTile& tile);
    void menuCloseCallback();
    HeroTile& tileOf(SheepKind kind) const;
    void select(SheepKind kind);
    void describe(SheepKind kind);
    void showInPreview(SheepKind kind);

    TextTable textDictionary;
    HeroGrid heroScroll;
    Node* pickMarker = nullptr;
    /// None only while the collection is being built.
    std::optional<SheepKind> selectedKind;

    /// The farm, seen through the preview's window. Everything below stands on it.
    Node* backSprite = nullptr;
    Weak<Skeleton> previewSkeleton;
    Label* nameLabel = nullptr;
    Label* descLabel = nullptr;
    Node* descBox = nullptr;
};

} // namespace flockbash
