#include "platform/storage/PropertyList.h"

#include "platform/storage/Assets.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

namespace flockbash {

namespace {

PropertyList read(pugi::xml_node element) {
    PropertyList value{element.child_value()};
    for (const pugi::xml_node key : element.children("key"))
        value.entries[key.child_value()] = read(key.next_sibling());
    return value;
}

} // namespace

std::optional<PropertyList> PropertyList::load(const std::string& file, PictureSet set) {
    const std::optional<std::string> text = readAsset(file, set);
    if (!text)
        return std::nullopt;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
    const pugi::xml_node top = document.child("plist").child("dict");
    if (!result || !top) {
        reportMissing(placeInSet(file, set), result ? "it is not a property list" : result.description());
        return std::nullopt;
    }
    return read(top);
}

const PropertyList& PropertyList::operator[](const std::string& key) const {
    static const PropertyList nothing;
    const auto found = entries.find(key);
    return found == entries.end() ? nothing : found->second;
}

float PropertyList::number(float fallback) const {
    float value = fallback;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value) ? value : fallback;
}

} // namespace flockbash
