/*
 * Plays the five seconds before a half opens. Doors, hole and words are children of one layer, and
 * nothing links their actions but matching delays, so a change to one time has to be carried
 * through the others. When the layer's own sequence ends, it calls back and takes everything away
 * with it.
 */
#include "common/Countdown.h"

#include "common/Motions.h"
#include "core/Fonts.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"

namespace flockbash {

void showCountdownDoors(Node& halfLayer, Countdown countdown) {
    constexpr Vec2 middle{307, 227.5f};
    Layer* layer = halfLayer.add(Layer::create(), 6);
    layer->runAction(
        sequence(delay(5), countdown.onOpen ? call(std::move(countdown.onOpen)) : delay(0), removeSelf()));

    // The doors slide outwards by their own x: from -307 to -614, and from 307 to 614.
    for (const int x : {-307, 307}) {
        Node* door =
            layer->add(Sprite::fromFile("back_game.jpg"), {.at = {x, 0}, .anchor = anchor::bottomLeft});
        door->runAction(sequence(delay(4.5f), moveBy(0.5f, {x, 0})));
    }

    const auto noise = [&](const char* file) { return countdown.hasSound ? sound(file) : delay(0); };
    // Three rounds of a second put the count sounds at 1, 2 and 3 s, as the words change. The
    // start sounds come at 3.5 s, and five fast turns end at 4.5 s, when the doors begin to move.
    layer->add(Sprite::fromFrame("img_game_hole.png"), {.at = middle, .scale = 1.5f})
        ->runAction(sequence(repeat(3, sequence(delay(0.5f), rotateBy(0.5f, 360), noise("snd_count.mp3"))),
                             delay(0.5f), noise("snd_start.mp3"), noise("snd_factory.mp3"), rotateBy(1, 1800),
                             fadeOut(0)));

    const auto addWord = [&](const char* word, float from, float until) {
        layer
            ->add(Label::create(word, {.font = font::display, .size = 50, .outline = {color::black, 2}}),
                  {.at = middle, .rotation = countdown.textRotation, .opacity = 0})
            ->runAction(sequence(delay(from), fadeIn(0), delay(until - from), fadeOut(0)));
    };
    addWord("3", 1, 2);
    addWord("2", 2, 3);
    addWord("1", 3, 4);
    addWord("GO!", 4, 4.5f);
}

} // namespace flockbash
