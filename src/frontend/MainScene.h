#pragma once

#include "core/TextTable.h"
#include "core/ToastBox.h"
#include "frontend/Carousel.h"

namespace flockbash {

class FriendSprite;
class GoldBox;
class LayerCollection;
class ModePage;
class SoundSwitch;

/// The main menu: a carousel of modes over a living farm, and the way to the heroes and the options.
class MainScene : public Layer, public ToastBoxDelegate {
public:
    static Ref<Scene> createScene() { return Scene::around<MainScene>("MainScene"); }
    void init();

    void update(float seconds) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onKeyReleased(Key key) override;
    void clickedButtonAtIndex(ToastBox& box, int index) override;

private:
    static constexpr const char* backdropPicture = "img_back.jpg";
    static constexpr float backdropY = -180;
    static constexpr int heroPrice = 500;
    /// Paid once for rating the game, and once for reading the credits.
    static constexpr int thankYouGold = 500;

    /// The gold box lies above the collection, so that GET HERO works while that is open.
    enum ZOrder { PageZ = 1, CollectionZ = 5, GoldBoxZ = 6, PanelZ = 10 };

    // MainScene.cpp
    void addTopBar();
    void addRateButton(Menu& topBar);
    void addGoldBox();
    /// Makes `value` the player's gold, stores it along with any other pending setting, and shows it.
    void refreshGold(int value);
    void showGold();
    void menuRateCallback(MenuItem& sender);
    void menuOtherGameCallback();
    void menuRankCallback();
    void menuListCallback();
    /// The analytics event and the click with which most buttons answer.
    static void confirmPress(const std::string& action, const std::string& label = {});
    void openCollection();

    // Pages.cpp
    void addPages();
    ModePage& currentPage() const { return *pageSprites.at(static_cast<std::size_t>(menuPage)); }
    Node& currentHouse() const { return *houses.at(static_cast<std::size_t>(menuPage)); }
    void pulseHouse();
    void settleOn(PlayMode page);
    MenuCallback playCallbackOf(PlayMode page);
    void menuStreamPlayCallback(MenuItem& sender);
    void menuMultiPlayCallback(MenuItem& sender);
    void menuTwinPlayCallback(MenuItem& sender);
    void menuSinglePlayCallback(MenuItem& sender);
    /// Makes sure that `sender` starts only one screen, and ends the chains of clouds and smoke.
    void prepareToLeave(MenuItem& sender);
    static void dropMenuArt();

    // Backdrop.cpp
    void addBackdrop();
    void makeSheep(SheepKind kind);
    FriendSprite* sheepAt(Vec2 screenPoint) const;
    void startClouds();
    /// A cloud that is given a point to start from also sends for the next. Any other is already in the sky.
    void makeCloud(std::optional<Vec2> point = {});
    void makeSmog();
    void makeWhiteSmog();
    void puff(std::span<const Vec2> chimneys, Color tint);

    // HeroDraw.cpp
    void addGetHeroButton();
    void menuGetHeroCallback();
    void showGetHeroAnimation(SheepKind kind);

    // Options.cpp
    void menuOptionCallback();
    static void menuEffectCallback(SoundSwitch& sender);
    static void menuBGMCallback(SoundSwitch& sender);
    void menuTutorialCallback(MenuItem& sender);
    void menuOpeningCallback(MenuItem& sender);
    /// Closes the options or the credits.
    static void menuCloseCallback(Node& panel);

    // Credits.cpp
    void menuCreditCallback();
    void setCreditReward(Node& panel);

    TextTable textDictionary;
    GoldBox* goldBox = nullptr;
    MenuItem* getHeroItem = nullptr;
    Weak<LayerCollection> collection;

    /// The farm. The carousel moves it sideways, and everything on it with it.
    Node* backSprite = nullptr;
    Node* clouds = nullptr;
    Node* smoke = nullptr;
    Node* shadowBatch = nullptr;
    std::vector<FriendSprite*> paradeSprites;

    std::array<Node*, pageCount> houses{};
    std::array<ModePage*, pageCount> pageSprites{};
    PlayMode menuPage = PlayMode::Classic;

    // As they were when the finger came down.
    Vec2 touchStart;
    float backStartX = 0;
    FriendSprite* tappedSheep = nullptr;
};

} // namespace flockbash
