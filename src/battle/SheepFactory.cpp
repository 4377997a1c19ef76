// Every kind of sheep that comes into a pile, and the bomb's short life.

#include "battle/GameScene.h"
#include "common/Motions.h"
#include "core/Util.h"

namespace flockbash {

namespace {

// The bomb's label shows one less than the seconds left, so it starts at 5.
constexpr int bombSeconds = 6;

Sheep& makeDamageSheep(Pile& pile) {
    Sheep& sheep = pile.add({SheepColor::Damage, 0});
    sheep.runAction(forever(sequence(delay(3), springScale(0.7f, 1))));
    return sheep;
}

// A copy of the sheep's own picture pulses over it five times, 0.8 seconds each, and then removes
// itself.
Sheep& makeWildSheep(Pile& pile, SheepColor color) {
    Sheep& sheep = pile.add({.color = color, .number = wildNumber, .push = {7000, 5000}});
    sheep.add(Sprite::create(sheep.frame()), {.anchor = anchor::bottomLeft, .opacity = 0})
        ->runAction(sequence(repeat(5, sequence(fadeTo(0.4f, 150), fadeOut(0.4f))), removeSelf()));
    return sheep;
}

// The number holds the hero's index. The body's own picture is made transparent, and the child
// named "bubble" shows it faintly instead, added after the hero's icon. blast looks that child up
// by name.
Sheep& makeHeroBubble(Pile& pile, SheepKind kind) {
    Sheep& bubble = pile.add({SheepColor::Bubble, indexOf(kind)});
    bubble.add(Sprite::fromFrame(heroIcon(kind)), {.at = bubble.middle(), .scale = 0.9f, .name = "sheep"});
    bubble.add(Sprite::create(bubble.frame()),
               {.anchor = anchor::bottomLeft, .opacity = 50, .name = "bubble"});
    bubble.setOpacity(0);
    return bubble;
}

void blast(Pile& pile, Vec2 centre) {
    Util::playEffect("snd_explosion.mp3");
    const auto radius = static_cast<float>(200 + 5 * util().hero(SheepKind::Bomber).bonus);
    // Walks a copy of the list, because sheep are removed from the pile on the way. The bomb lies
    // at the centre itself, so it goes with the others.
    for (Sheep* sheep : std::vector(pile.sheep())) {
        if ((sheep->bodyPosition() - centre).length() > radius)
            continue;
        // This also puts out the fuse of any other bomb.
        sheep->label->stopAllActions();
        sheep->label->setVisible(false);
        sheep->setTint(color::black);
        if (Node* bubble = sheep->childByName("bubble"))
            bubble->setTint(color::black);
        pile.remove(*sheep, fadeOut(0.5f));
    }
}

} // namespace

Sheep& GameScene::makeSheep(Side& own, SpawnCode code) {
    switch (code) {
    case SpawnCode::Next: return makeSequenceSheep(own);
    case SpawnCode::Damage: return makeDamageSheep(*own.pile);
    case SpawnCode::Bomb: return makeBomb(own);
    default: break;
    }
    // The codes left are plain numbers: from FirstBubble on, the offset is a hero's index, and
    // below it the code is the colour of a wild sheep.
    const int value = static_cast<int>(code);
    const int kind = value - static_cast<int>(SpawnCode::FirstBubble);
    return kind >= 0 ? makeHeroBubble(*own.pile, kindAt(kind)) : makeWildSheep(*own.pile, colorAt(value));
}

// Nothing drops until the caller runs the returned action. The gap also follows the last sheep: 3
// sheep with a gap of 0.5 take 1.5 seconds.
ActionPtr GameScene::dropSheep(Side& own, SpawnCode code, int count, float gap) {
    return repeat(count, sequence(call([this, &own, code] { makeSheep(own, code); }), delay(gap)));
}

Sheep& GameScene::makeSequenceSheep(Side& own) {
    constexpr int burstSize = 3;
    const auto dealtAt = [this](int position) {
        // The sequence starts over when it runs out. Entry 13 is colour 1, number 3.
        const int entry = sheepSequence[static_cast<std::size_t>(position) % sheepSequence.size()];
        return Pile::Newcomer{colorAt(entry / 10), entry % 10};
    };
    Sheep& sheep = own.pile->add(dealtAt(own.sequenceIndex++));
    // Taking the interval off, where setting the time to zero would lose the excess, keeps the
    // bursts on pace: 5.1 seconds counted against an interval of 5 leave 0.1.
    if (own.sequenceIndex % burstSize == 0)
        own.spawnTime -= own.spawnInterval;
    if (own.nextBox) {
        // The index has already moved on to the next sheep, so the third one to come is 2 further.
        const Pile::Newcomer thirdNext = dealtAt(own.sequenceIndex + 2);
        own.nextBox->advance(own.sequenceIndex, thirdNext.color, thirdNext.number);
    }
    return sheep;
}

Sheep& GameScene::makeBomb(Side& own) {
    const Vec2 point{55 + own.bombX, 220 + own.bombY};
    Sheep& bomb = own.pile->add({.color = SheepColor::Bomb, .number = bombSeconds - 1, .droppedAt = point});
    bomb.add(Sprite::fromFrame("img_game_sam.png"), {.at = {bomb.middle().x, bomb.height()}})
        ->runAction(pointerHops());
    // The fuse burns on the label, since a tap stops the bomb's own actions. Its tag counts the seconds left.
    bomb.label->setTag(own.isTop() ? -bombSeconds : bombSeconds);
    bomb.label->runAction(repeat(bombSeconds, after(1, [this, &own, &bomb] { countBomb(own, bomb); })));
    return bomb;
}

void GameScene::countBomb(Side& own, Sheep& bomb) {
    // The label lies too deep to be frozen with a scene that is leaving.
    if (isPause)
        return;
    // The tag is negative on the top side, so its sign is taken off to count and put back after.
    // The six ticks leave 5, 4, 3, 2, 1 and 0 seconds: the first four show "4" to "1", the fifth
    // starts BOMBER's attack, and the last sets off the blast.
    const int secondsLeft = std::abs(bomb.label->tag()) - 1;
    bomb.label->setTag(own.isTop() ? -secondsLeft : secondsLeft);
    if (secondsLeft > 1)
        bomb.label->setText(std::to_string(secondsLeft - 1));
    else if (secondsLeft == 1)
        showHeroAttack(SheepKind::Bomber, own, bomb.bodyPosition());
    else
        blast(*own.pile, bomb.bodyPosition());
}

} // namespace flockbash
