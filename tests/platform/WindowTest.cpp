#include "platform/render/Window.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace flockbash {
namespace {

TEST(AWindow, DrawsOnASurfaceWithEightBitsOfEveryChannel) {
    const std::unique_ptr<Window> window = Window::offScreen();
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) {
        int bits = 0;
        ASSERT_EQ(SDL_GL_GetAttribute(channel, &bits), 0) << SDL_GetError();
        EXPECT_EQ(bits, 8) << "attribute " << channel;
    }
}

} // namespace
} // namespace flockbash
