/*
 * Copies what is drawn on the window into memory and compares two such copies byte for byte.
 * joinedBatchesDrawAsInOrder draws twice without stepping the game in between, so that a
 * difference points to the joining of batches. A failed read leaves the bytes empty, which areSame
 * reports as a failure even when both are empty.
 */
#include "support/Pixels.h"

#include <SDL.h>

#include <cstring>

namespace flockbash {

Pixels Pixels::of(Window& window) {
    SDL_Renderer* renderer = window.canvas().renderer();
    Pixels pixels;
    SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height);
    pixels.bytes.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.bytes.data(),
                             pixels.width * 4) != 0)
        pixels.bytes.clear();
    return pixels;
}

testing::AssertionResult areSame(const Pixels& expected, const Pixels& actual) {
    if (expected.bytes.empty() || actual.bytes.empty())
        return testing::AssertionFailure() << "the screen could not be read";
    if (expected.width != actual.width || expected.height != actual.height)
        return testing::AssertionFailure() << "sizes differ";
    long differing = 0;
    std::size_t first = 0;
    for (std::size_t pixel = 0; pixel < expected.bytes.size() / 4; ++pixel) {
        // `differing` is 0 only at the first mismatch, so later ones leave `first` as it is.
        if (std::memcmp(expected.bytes.data() + pixel * 4, actual.bytes.data() + pixel * 4, 4) != 0)
            first = differing++ == 0 ? pixel : first;
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    const auto width = static_cast<std::size_t>(expected.width);
    // Pixel 130 of a picture 100 wide is reported as (30, 1).
    return testing::AssertionFailure() << differing << " pixels differ, the first at pixel (" << first % width
                                       << ", " << first / width << ") from the top left";
}

testing::AssertionResult joinedBatchesDrawAsInOrder(Game& game) {
    Window& window = game.draw();
    // Joining must be on at entry for this drawing to be the joined one; it is turned on again
    // before the comparison.
    const Pixels joined = Pixels::of(window);
    window.canvas().setJoiningBatches(false);
    const Pixels inOrder = Pixels::of(game.draw());
    window.canvas().setJoiningBatches(true);
    return areSame(inOrder, joined);
}

} // namespace flockbash
