/*
 * Makes striped pictures and the sheet lists that cut frames from them, and reads back from the
 * drawn screen which stripe shows at a point.
 */
#include "support/Stripes.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace flockbash {

void writeStripes(const TempFolder& assets, const std::string& file, PictureSet set, int density) {
    // In pixels: at density 2 a stripe is 20 wide and the picture 60 square.
    const int stripe = 10 * density;
    const SdlHandle<SDL_Surface> picture(
        SDL_CreateRGBSurfaceWithFormat(0, 3 * stripe, 3 * stripe, 32, SDL_PIXELFORMAT_RGBA32));
    std::array colors{color::red, green, blue};
    if (set == PictureSet::TwoX)
        std::ranges::reverse(colors);
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect area{i * stripe, 0, stripe, 3 * stripe};
        SDL_FillRect(picture.get(), &area,
                     SDL_MapRGBA(picture->format, colors[i].r, colors[i].g, colors[i].b, 255));
    }
    // Saving through a link left by mirror() would overwrite the file behind it. write() removes
    // the link first and leaves a plain file to save into.
    assets.write(file, "");
    ASSERT_EQ(IMG_SavePNG(picture.get(), (assets / file).c_str()), 0) << SDL_GetError();
}

std::string sheetList(const std::string& frame, int side) {
    const std::string length = std::to_string(side);
    // The name goes in unescaped, so it must hold no character that XML reserves.
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict><key>)" +
           frame + "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>" +
           "<key>width</key><integer>" + length + "</integer><key>height</key><integer>" + length +
           "</integer></dict></dict></dict></plist>";
}

std::string sheetList(const std::vector<std::pair<std::string, SDL_Rect>>& frames) {
    std::string list = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)";
    for (const auto& [name, place] : frames)
        list += "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(place.x) +
                "</integer><key>y</key><integer>" + std::to_string(place.y) +
                "</integer><key>width</key><integer>" + std::to_string(place.w) +
                "</integer><key>height</key><integer>" + std::to_string(place.h) + "</integer></dict>";
    return list + "</dict></dict></plist>";
}

Color stripeAt(Game& game, Vec2 point) {
    const Color seen = game.draw().colorAt(point);
    for (const Color stripe : {color::red, green, blue}) {
        // The differences of the three channels are added up. (20, 235, 10) is 50 away from green
        // and passes, while an even mix of green and blue is about 255 from either and matches
        // neither.
        if (std::abs(seen.r - stripe.r) + std::abs(seen.g - stripe.g) + std::abs(seen.b - stripe.b) < 60)
            return stripe;
    }
    return color::black;
}

} // namespace flockbash
