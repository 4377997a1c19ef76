#pragma once

#include "core/Fonts.h"
#include "platform/text/Label.h"

namespace flockbash {

/// The battle's usual lettering: black, with a white edge.
inline TextStyle inkStyle(std::string fontFile, int size, int edge) {
    return {
        .font = std::move(fontFile), .size = size, .color = color::black, .outline = {color::white, edge}};
}

} // namespace flockbash
