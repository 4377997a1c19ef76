// The least that a game's start can be: a window of the screen area, hidden like the drive tool's, with one
// picture decoded and drawn on white, to completion. The yardstick of the game's own start.
//
//     flockbash-bench-bare PICTURE SCALE
//
// prints the moment of its first frame on the steady clock, which the parent that started it reads.

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// The most pixels a point: the window, 1024 points tall, is then as tall as a texture may be.
constexpr float largestScale = 8;

/// The whole word as a scale from 1 to the largest, or none.
float scaleOf(const char* word) {
    char* end = nullptr;
    errno = 0;
    const float scale = std::strtof(word, &end);
    if (end == word || *end != '\0' || errno == ERANGE || !(scale >= 1 && scale <= largestScale))
        return 0;
    return scale;
}

} // namespace

int main(int argc, char** argv) {
    const float scale = argc == 3 ? scaleOf(argv[2]) : 0;
    if (scale == 0) {
        std::fprintf(stderr, "usage: flockbash-bench-bare PICTURE SCALE\nSCALE is from 1 to %g\n",
                     largestScale);
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_VideoInit("offscreen") != 0)
        return EXIT_FAILURE;
    for (const SDL_GLattr attribute :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE})
        SDL_GL_SetAttribute(attribute, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(614 * scale),
                         static_cast<int>(1024 * scale), SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (!renderer || !picture) {
        std::fprintf(stderr, "flockbash-bench-bare: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect middle{(width - picture->w) / 2, (height - picture->h) / 2, picture->w, picture->h};
    SDL_RenderCopy(renderer, texture, nullptr, &middle);
    // Reading a pixel back waits until the driver has drawn it all.
    const SDL_Rect onePixel{width / 2, height / 2, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    const auto drawn = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first_frame_ns %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(drawn).count()));
    // Whoever started it reads the figure; without it the run is lost, so that must not pass for success.
    errno = 0;
    const bool isWritten = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!isWritten)
        std::fprintf(stderr, "flockbash-bench-bare: its figures cannot be written: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
    SDL_FreeSurface(picture);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
    return isWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}
