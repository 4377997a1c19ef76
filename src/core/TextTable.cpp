/*
 * Fills a map of texts from an XML file chosen by the language suffix.
 */
#include "core/TextTable.h"

#include "core/Util.h"
#include "platform/storage/Assets.h"

#include <pugixml.hpp>

namespace flockbash {

void TextTable::load(const std::string& stem) {
    const std::string file = "txt_" + stem + util().langSuffix + ".xml";
    // An absent file becomes an empty buffer, which fails to parse and is reported below.
    const std::string bytes = readAsset(file).value_or("");

    // A damaged table still gives the texts that come before the damage.
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size()); !result)
        reportMissing(file, result.description());
    // Keys and values alternate as siblings, so the value is one step on and the next key two.
    for (pugi::xml_node key = document.child("dict").child("key"); key;
         key = key.next_sibling().next_sibling())
        entries_[key.text().get()] = key.next_sibling().text().get();
}

const std::string& TextTable::operator[](const std::string& key) const {
    if (const auto found = entries_.find(key); found != entries_.end())
        return found->second;
    reportMissing(key, "the text table has no such key");
    // Static, because the caller receives a reference.
    static const std::string nothing;
    return nothing;
}

} // namespace flockbash
