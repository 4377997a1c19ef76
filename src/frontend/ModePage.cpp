/*
 * Builds one page of the carousel and the house that goes with it from a single table of looks,
 * indexed by mode. The constructor lays out the picture, title and play button, and
 * addRankButton() can add one more. Whatever must fade is gathered in one list and the buttons in
 * another; conceal() and fade() walk both, so a new visible part has to join the list or it will
 * stay on screen.
 */
#include "frontend/ModePage.h"

#include "core/Fonts.h"
#include "frontend/Carousel.h"
#include "platform/actions/Actions.h"
#include "platform/render/Caches.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

struct ButtonLook {
    const char* frame;
    Color text;
    int outlineWidth;
};

constexpr ButtonLook blueButton{"box_blue.png", color::white, 0};
constexpr ButtonLook redButton{"box_red.png", {2, 124, 223}, 2};
constexpr ButtonLook yellowButton{"box_yellow.png", {237, 0, 0}, 2};

struct PageLook {
    const char* picture;
    const char* title;
    Color titleColor;
    ButtonLook button;
    const char* house;
    // Rows in the table may leave out these last two fields and get a house standing on its bottom
    // centre at 340.
    Vec2 houseAnchor = anchor::bottom;
    float houseY = 340;
};

const PageLook& lookOf(PlayMode mode) {
    // Rows must follow the order of PlayMode, whose value is the index. The table is static, so
    // the references handed out stay valid.
    static constexpr std::array<PageLook, pageCount> looks{{
        {"img_tuto_stream.png", "STREAM", {105, 6, 123}, blueButton, "house_post.png"},
        {"img_tuto_extra.png", "EXTRA", {182, 74, 16}, redButton, "house_factory.png", {0.43f, 0}},
        {"img_tuto_classic.png", "CLASSIC", {255, 63, 39}, yellowButton, "house_home.png"},
        {"img_tuto_hero.png", "HERO", {69, 118, 11}, redButton, "house_guest.png"},
        {"img_tuto_run.png", "RUN", {27, 62, 126}, blueButton, "house_run.png", anchor::bottom, 330},
    }};
    return looks.at(static_cast<std::size_t>(mode));
}

TextStyle pageTextStyle(int size, Color color, int outlineWidth) {
    return {.font = font::display, .size = size, .color = color, .outline = {color::white, outlineWidth}};
}

} // namespace

ModePage::ModePage(PlayMode mode, MenuCallback onPlay)
    : Sprite(frameCache().get(lookOf(mode).picture)), menu(add(Menu::create(), {.name = "menu"})) {
    const PageLook& look = lookOf(mode);
    Node* title = add(Label::create(look.title, pageTextStyle(70, look.titleColor, 4)),
                      {.at = {middle().x, height() - 5}, .anchor = anchor::bottom, .name = "title"});
    // This assignment replaces the whole list, so it has to come before addButton(), which appends
    // to it.
    fadingParts = {this, title};
    addButton(MyMenuItem::create(look.button.frame, {200, 80}, std::move(onPlay), "PLAY!",
                                 pageTextStyle(40, look.button.text, look.button.outlineWidth)),
              {.at = {middle().x, -5}, .anchor = anchor::top, .name = "item"});
}

void ModePage::addRankButton(MenuCallback callback) {
    const std::string distance = Util::convertBigNumber(settings().getInt("bestDist")) + "M";
    const TextStyle style{
        .font = font::display, .size = 40, .color = color::yellow, .outline = {color::black, 4}};
    auto button = MyMenuItem::create("img_rank.png", std::move(callback));
    for (Sprite* image : button->images()) {
        // A long distance grows to the right, or it would run into PLAY!.
        constexpr float roomOnTheLeft = 46;
        auto label = Label::create(distance, style);
        // Half the label may reach 46 to the left of centre. A label 120 wide needs 60, so it
        // moves 14 to the right; one 80 wide needs 40 and stays centred.
        const float shift = std::max(label->width() / 2 - roomOnTheLeft, 0.0f);
        image->add(label, {.at = {image->middle().x + shift, -3}, .anchor = anchor::bottom, .name = "text"});
    }
    addButton(button, {.at = {310, -85}, .anchor = anchor::bottom, .scale = 0.7f, .name = "rank"});
}

void ModePage::addButton(Ref<MyMenuItem> button, const Placement& placement) {
    // The button must already have a child named "text" on its normal image, so callers attach the
    // label first. Both parts are noted before the button is moved into the menu.
    fadingParts.push_back(button->normalImage());
    fadingParts.push_back(button->normalImage()->childByName("text"));
    buttons.push_back(menu->add(std::move(button), placement));
}

void ModePage::conceal() {
    for (Node* part : fadingParts)
        part->setOpacity(0);
    for (MenuItem* button : buttons)
        button->setEnabled(false);
}

void ModePage::fade(bool isShown) {
    for (Node* part : fadingParts) {
        // Stopping the earlier fade lets a quick change of direction carry on from the present
        // opacity, without two fades pulling against each other.
        part->stopAllActions();
        part->runAction(fadeTo(0.2f, isShown ? 255 : 0));
    }
    for (MenuItem* button : buttons)
        button->setEnabled(isShown);
}

Sprite* addHouse(Node& backdrop, PlayMode mode) {
    const PageLook& look = lookOf(mode);
    // The house's x and the page's resting x add up to the middle of the screen. A page resting at
    // -200 has its house 200 to the right of centre, so moving the backdrop by -200 brings it to
    // the middle.
    return backdrop.add(Sprite::fromFrame(look.house), {.at = {screenCentre.x - restingX(mode), look.houseY},
                                                        .anchor = look.houseAnchor,
                                                        .tag = indexOf(mode)});
}

} // namespace flockbash
