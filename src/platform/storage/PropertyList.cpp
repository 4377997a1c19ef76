/*
 * Turns an XML property list into a tree of text values and keyed entries. Loading hands the
 * asset's text to the parser, which finds the top dictionary and walks it recursively within a
 * depth bound. Lookups on the result can be chained, and text becomes a number only when one is
 * asked for.
 */
#include "platform/storage/PropertyList.h"

#include "platform/storage/Assets.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

namespace flockbash {

namespace {

/// Far deeper than any list of ours, and shallow enough for the stack: a damaged file may nest
/// dictionaries a million deep.
constexpr int deepestLevel = 32;

/// False when the value is nested deeper than `deepestLevel`.
bool read(pugi::xml_node element, int level, PropertyList& value) {
    if (level > deepestLevel)
        return false;
    value.text = element.child_value();
    for (const pugi::xml_node key : element.children("key")) {
        // A key's value is the element after it; where none follows, the null node reads as an
        // empty value. A repeated key fills the same entry again, so its text is replaced while
        // nested keys merge.
        if (!read(key.next_sibling(), level + 1, value.entries[key.child_value()]))
            return false;
    }
    return true;
}

} // namespace

std::optional<PropertyList> PropertyList::load(const std::string& file, PictureSet set) {
    const std::optional<std::string> text = readAsset(file, set);
    if (!text)
        return std::nullopt;
    std::string why;
    std::optional<PropertyList> list = parse(*text, why);
    if (!list)
        reportMissing(placeInSet(file, set), why);
    return list;
}

std::optional<PropertyList> PropertyList::parse(std::string_view text, std::string& why) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    const pugi::xml_node top = document.child("plist").child("dict");
    if (!result || !top) {
        why = result ? "it is not a property list" : result.description();
        return std::nullopt;
    }
    PropertyList list;
    if (!read(top, 0, list)) {
        why = "it is nested too deep";
        return std::nullopt;
    }
    return list;
}

const PropertyList& PropertyList::operator[](const std::string& key) const {
    // One empty value shared by all failed lookups, so the returned reference stays valid and
    // chains through missing keys work.
    static const PropertyList nothing;
    const auto found = entries.find(key);
    return found == entries.end() ? nothing : found->second;
}

float PropertyList::number(float fallback) const {
    float value = fallback;
    // Where the text does not start with a number, value keeps the fallback; "12px" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value) ? value : fallback;
}

std::optional<float> PropertyList::finiteNumber() const {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::nullopt;
    const char* end = text.data() + text.find_last_not_of(blanks) + 1;
    float value = 0;
    const auto [stop, error] = std::from_chars(text.data() + first, end, value);
    // Stopping before the end refuses "12px", which number() reads as 12.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace flockbash
