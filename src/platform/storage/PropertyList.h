#pragma once

#include "platform/storage/Assets.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace flockbash {

/// A value of an XML property list: a dictionary, or anything else as its text.
struct PropertyList {
    /// The top dictionary of an asset. One that is missing or broken is reported.
    static std::optional<PropertyList> load(const std::string& file, PictureSet set = PictureSet::OneX);
    /// The top dictionary of a list's text, or none, with the reason in `why`.
    static std::optional<PropertyList> parse(std::string_view text, std::string& why);

    /// An empty value when there is no such key.
    const PropertyList& operator[](const std::string& key) const;
    float number(float fallback = 0) const;
    /// The text, blanks around it aside, when all of it is a finite number.
    std::optional<float> finiteNumber() const;

    std::string text;
    std::map<std::string, PropertyList> entries;
};

} // namespace flockbash
