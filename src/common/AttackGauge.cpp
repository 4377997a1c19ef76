/*
 * Shows a combo's power as stacked bars with a badge, and animates the fill. makeAttackBar draws
 * the starting points at once, then makeAttackBar3 fills the last bar and, when more is to come,
 * hands over to makeAttackBar2 for a new one, until onFilled is called. GaugeFace keeps no count
 * of points: they are read back from the bars, so a fill can be resumed from wherever it stands.
 * The badge's tag holds the last step reached.
 */
#include "common/AttackGauge.h"

#include "common/Effects.h"
#include "common/Motions.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/scene/Layer.h"

namespace flockbash {

namespace {

constexpr int stepPoints = AttackGauge::stepPoints;
constexpr int barPoints = AttackGauge::barPoints;
/// The step that earns the last badge.
constexpr int grandestStep = 16;
constexpr Vec2 badgePosition{0, 100};
constexpr Vec2 barPosition{0, 20};

/// The bar that holds the last of `points`: a full bar is not yet followed by an empty one.
int lastBar(int points) { return std::max(points - 1, 0) / barPoints; }

float percentageOf(int pointsInBar) { return static_cast<float>(pointsInBar) * 100 / barPoints; }

// Half a bar, at 100 points, puts the spark at x 0.
Vec2 sparkPosition(int pointsInBar) { return {static_cast<float>(pointsInBar) * 1.25f - 125, barPosition.y}; }

Ref<ParticleSystem> makeSpark(Half half) {
    auto spark = ParticleSystem::create(ParticleSystem::Preset::Sun, "fire.png");
    spark->emitter.totalParticles = 100;
    spark->emitter.startSize = 20;
    if (half == Half::Bottom)
        spark->emitter.startColor = {1, 1, 1, 1};
    return spark;
}

} // namespace

// Steps 0 and 1 have badges of their own, and from 2 on each pair shares one: 110 points are step
// 4 and badge 3. From step 16 on it stays at 9.
int badgeIndex(int points) {
    const int step = points / stepPoints;
    return step < 2 ? step : std::min(step, grandestStep) / 2 + 1;
}

Color gaugeBarTint(int barIndex) {
    if (barIndex <= 2)
        return {255, 255 - 127 * barIndex, 255 - 127 * barIndex};
    // Deeper reds, wrapping round when they run out.
    return {(255 - 100 * (barIndex - 2)) & 255, 0, 0};
}

// Each step fills more slowly than the one before: 25 points take 0.2 seconds in step 0 and 0.4 in
// step 4.
float secondsPerPoint(int step) { return 0.008f + 0.002f * static_cast<float>(step); }

GaugeFace::GaugeFace(Node& parent, int z)
    : light(parent.add(Sprite::fromFrame("img_game_shine.png"),
                       {.at = badgePosition, .scale = 0, .z = z, .name = "light"})),
      badge(
          parent.add(Sprite::fromFrame("img_combo0.png"), {.at = badgePosition, .z = z + 1, .name = "img"})) {
    light->runAction(spinForever(5));
    badge->runAction(bobForever(0.5f, -3));
    parent.add(Sprite::fromFrame("img_mental_bar_back.png"), {.at = barPosition, .scale = 0.7f, .z = z + 2});
    holder_ = parent.add(Node::create(), {.at = barPosition, .scale = 0.7f, .z = z + 3, .name = "bar"});
}

void GaugeFace::show(int points) {
    removeBars();
    // Bars below the last are given more than 100 per cent; points() counts them as whole and
    // reads only the last one's percentage.
    for (int bar = 0; bar <= lastBar(points); ++bar)
        addBar(percentageOf(points - bar * barPoints));
    showBadge(points);
    // Marks the steps already reached, so that a fill going on from here does not announce them
    // again.
    badge->setTag(points / stepPoints);
}

void GaugeFace::removeBars() {
    holder_->removeAllChildren();
    bars_.clear();
}

std::optional<int> GaugeFace::points() const {
    if (bars_.empty())
        return std::nullopt;
    return (static_cast<int>(bars_.size()) - 1) * barPoints +
           static_cast<int>(2 * bars_.back()->percentage());
}

ProgressTimer& GaugeFace::addBar(float percentage) {
    const int index = static_cast<int>(bars_.size());
    bars_.push_back(holder_->add(ProgressTimer::create("img_mental_bar.png"),
                                 {.tint = gaugeBarTint(index), .tag = index}));
    bars_.back()->setPercentage(percentage);
    holder_->setTag(index + 1);
    return *bars_.back();
}

void GaugeFace::showBadge(int points) {
    badge->setFrame(formatted("img_combo%d.png", badgeIndex(points)));
    light->setScale((badge->width() + 30) / 363);
}

AttackGauge::AttackGauge(Options options)
    : gaugeShade(add(ColorLayer::create(color::shade, {614, 512}), {.at = -home})), face(*this, 3),
      barStar(add(makeSpark(options.half), {.at = sparkPosition(0), .z = 7, .name = "barStar"})),
      options_(std::move(options)),
      star_(add(Node::create(), {.at = badgePosition, .z = 1, .name = "star"})) {
    setName("attackBar");
    setVisible(false);
}

void AttackGauge::showStill(int points) {
    // This discards the old bars along with any fill running on them. The spark is a separate
    // node, so its ride is stopped by itself.
    face.show(points);
    barStar->stopAllActions();
    barStar->setPosition(sparkPosition(points - lastBar(points) * barPoints));
}

void AttackGauge::makeAttackBar(int from, int total) {
    showStill(std::min(from, total));
    if (from < total)
        makeAttackBar3(from, total);
    else if (options_.onFilled)
        options_.onFilled();
}

// Without any bars there is nothing to go on from, so it shows the total and counts as filled at
// once.
void AttackGauge::fillOnTo(int total) { makeAttackBar(face.points().value_or(total), total); }

std::optional<int> AttackGauge::chargingPoints() const {
    return isVisible() ? std::optional(face.points().value_or(0)) : std::nullopt;
}

/// Carries the fill on in a new bar.
void AttackGauge::makeAttackBar2(int total) {
    // Must be read before addBar, which would raise it by a whole bar.
    const int from = static_cast<int>(face.bars_.size()) * barPoints;
    face.addBar(0);
    barStar->stopAllActions();
    makeAttackBar3(from, total);
}

/// Fills the last bar step by step, with the spark riding along.
void AttackGauge::makeAttackBar3(int from, int total) {
    const int base = (static_cast<int>(face.bars_.size()) - 1) * barPoints;
    const int end = std::min(total, base + barPoints);
    // True when the whole fill stays within one step. Taking 1 off the total counts a boundary to
    // the step it completes: from 30 to 50 is still step 1. The spark then starts at the bar's
    // left end, not at the current level.
    const bool sweeps = options_.sweepsShortFills && (total - 1) / stepPoints == from / stepPoints;

    std::vector<ActionPtr> fill;
    std::vector<ActionPtr> ride = actionList(moveTo(0, sparkPosition(sweeps ? 0 : from - base)));
    // One piece for each step, as the speed changes at every boundary: 30 to 60 runs to 50 in 0.2
    // seconds and to 60 in 0.12. Fill and ride get equal times, which keeps the spark at the bar's
    // edge.
    for (int shown = from; shown < end;) {
        const int step = shown / stepPoints;
        const int next = std::min(end, (step + 1) * stepPoints);
        const float seconds = static_cast<float>(next - shown) * secondsPerPoint(step);
        fill.push_back(progressTo(seconds, percentageOf(next - base)));
        ride.push_back(moveTo(seconds, sparkPosition(next - base)));
        // A sweep announces its step only if it filled all of it: 25 to 50 does, 30 to 50 does
        // not.
        if (next % stepPoints == 0 && (!sweeps || next - shown == stepPoints))
            fill.push_back(call([this, step] { setAttackSprite(step + 1); }));
        shown = next;
    }
    if (end < total)
        fill.push_back(call([this, total] { makeAttackBar2(total); }));
    else if (options_.onFilled)
        fill.push_back(call(options_.onFilled));

    face.bars_.back()->runAction(sequence(std::move(fill)));
    barStar->runAction(sequence(std::move(ride)));
}

/// The fill has completed its `step`th 25 points, counted from 1.
void AttackGauge::setAttackSprite(int step) {
    if (face.badge->tag() >= step)
        return;
    face.badge->setTag(step);
    if (options_.onStep)
        options_.onStep();
    // The badge changes at step 1 and then at even steps, in line with badgeIndex. onStep has been
    // called by now for the odd ones too.
    if (step != 1 && step % 2 != 0)
        return;
    if (step <= grandestStep) {
        face.showBadge(step * stepPoints);
        face.badge->setScale(0);
        face.badge->runAction(scaleTo(0.2f, 1, Ease::ElasticOut));
    }
    // Past the last badge the picture stays as it is, but the sound still plays at even steps.
    Util::playEffect(formatted("snd_combo%d.mp3", badgeIndex(step * stepPoints)));
}

// Each call adds another emitter under star_, and removeSparkle takes them all away together.
void AttackGauge::addSparkle() {
    Emitter& sparkle = star_->add(ParticleSystem::fromFile("SpookyPeas.plist", "star.png"))->emitter;
    sparkle.totalParticles = 20;
    sparkle.startColor = {1, 1, 1, 0.5f};
    sparkle.endColor = {1, 1, 1, 0};
    sparkle.isGrouped = true;
}

void AttackGauge::removeSparkle() { star_->removeAllChildren(); }

} // namespace flockbash
