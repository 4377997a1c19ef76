/*
 * Checks the window's surface format, its choice between 1x and 2x pictures, the scales it accepts
 * off screen and how it saves a shot. Most tests open an off-screen window and ask it directly,
 * while the picture choice is also tested as a plain function of sizes. The saving tests provoke
 * failures, through a device that is always full and an injected error on close, and then look at
 * what is left on disk.
 */
#include "platform/render/Window.h"
#include "platform/SystemFaults.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <gmock/gmock.h>

#include <cerrno>

namespace flockbash {
namespace {

TEST(AWindow, DrawsOnASurfaceWithEightBitsOfEveryChannel) {
    // Has to stay open through the loop, as SDL reads these attributes from the current GL
    // context.
    const std::unique_ptr<Window> window = Window::offScreen();
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) {
        int bits = 0;
        ASSERT_EQ(SDL_GL_GetAttribute(channel, &bits), 0) << SDL_GetError();
        EXPECT_EQ(bits, 8) << "attribute " << channel;
    }
}

TEST(AWindow, TakesThe2xPicturesWhenItHasMoreThanAQuarterMorePixelsThanPoints) {
    struct Case {
        Size largestWindow;
        Size drawable;
        PictureSet set;
    };
    // Sizes are measured against the screen area of 614 x 1024. A window of 767.5 x 1280 is
    // exactly 1.25 times that and stays at 1x; 768 x 1281 is just over. The side with the smaller
    // ratio decides: 1920 x 1032 is 3.1 times as wide but 1.01 times as tall. Either the largest
    // window or the drawable can call for 2x.
    for (const auto& [largestWindow, drawable, set] : {
             Case{{614, 1024}, {614, 1024}, PictureSet::OneX},
             Case{{1080, 1800}, {614, 1024}, PictureSet::TwoX},
             // A display that counts in points, with twice as many pixels.
             Case{{614, 1024}, {1228, 2048}, PictureSet::TwoX},
             Case{{737, 1229}, {737, 1229}, PictureSet::OneX},
             Case{{767.5f, 1280}, {614, 1024}, PictureSet::OneX},
             Case{{768, 1281}, {614, 1024}, PictureSet::TwoX},
             // A landscape monitor is as short as the screen area.
             Case{{1920, 1032}, {614, 1024}, PictureSet::OneX},
             Case{{3840, 2112}, {1228, 2048}, PictureSet::TwoX},
         }) {
        EXPECT_EQ(pictureSetFor(largestWindow, drawable), set)
            << largestWindow.width << " x " << largestWindow.height << ", drawing on " << drawable.width
            << " x " << drawable.height;
    }
}

TEST(AWindow, OffScreenIsTheScreenAreaAtItsScaleWithThePicturesOfThatScale) {
    for (const auto& [scale, width, set] : {std::tuple{1.0f, 614, PictureSet::OneX},
                                            {1.25f, 767, PictureSet::OneX},
                                            {1.5f, 921, PictureSet::TwoX},
                                            {2.0f, 1228, PictureSet::TwoX}}) {
        // The width is cut, not rounded: 614 x 1.25 = 767.5 gives 767. That scale is not above a
        // quarter more, so it keeps the 1x pictures.
        const std::unique_ptr<Window> window = Window::offScreen(scale);
        EXPECT_EQ(window->size().width, width) << scale;
        EXPECT_EQ(window->pictureSet(), set) << scale;
    }
}

TEST(AWindow, OffScreenRefusesAScaleThatNoWindowCouldHave) {
    // 8.01 is just too tall for a texture, though a driver might take up to 16; the largest do not even fit
    // the numbers that SDL counts pixels in.
    for (const float scale : {8.01f, 16.0f, 40.0f, 1e9f, 3e38f}) {
        // At 8.01 the height would be 1024 x 8.01, about 8202 pixels; at 3e38 the product is
        // beyond the range of a float. An exception of another type is not caught here and fails
        // the test.
        try {
            Window::offScreen(scale);
            ADD_FAILURE() << scale << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with("cannot open a window")) << error.what();
        }
    }
}

TEST(AWindow, SavesNoShotWhereItCannotBeWrittenWhole) {
    const std::unique_ptr<Window> window = Window::offScreen();
    // Linux lets this device be opened but fails each write to it with "no space left".
    EXPECT_THROW(window->save("/dev/full"), std::runtime_error);
    std::error_code error;
    // A save that deleted its target, or renamed another file over it, would have replaced the
    // device itself.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full", error)) << "the device is gone";
}

TEST(AWindow, KeepsTheOldShotWhenTheNewOneFailsAsItIsClosed) {
    const TempFolder folder;
    folder.write("shot.png", "an old shot");
    const std::unique_ptr<Window> window = Window::offScreen();
    // As a disk on the network tells of a write that failed: only when the file is closed.
    faults::inject({.call = faults::Call::Close, .error = EIO, .name = "shot.png"});
    try {
        // The fault matches any path that contains "shot.png", so it also strikes a temporary file
        // with a longer name built on that one.
        window->save(folder / "shot.png");
        ADD_FAILURE() << "the shot was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Input/output error"));
    }
    // Cleared before the file is read back, as closing it would match the fault too.
    faults::clear();
    EXPECT_EQ(folder.read("shot.png"), "an old shot");
    // Nothing else may be left in the folder, such as a half-finished copy.
    EXPECT_THAT(folder.names(), testing::ElementsAre("shot.png"));
}

} // namespace
} // namespace flockbash
