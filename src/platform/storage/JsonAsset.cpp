/*
 * Parses an asset's JSON with a callback that notes nesting beyond the bound, and throws once
 * parsing ends if there was any.
 */
#include "platform/storage/JsonAsset.h"

#include <stdexcept>

namespace flockbash {

nlohmann::json parseJsonAsset(std::string_view text) {
    bool isTooDeep = false;
    const auto keepShallow = [&isTooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        // The outermost brace comes at depth 0, so level 32 passes at depth 31 and level 33 is
        // refused.
        isTooDeep |=
            (event == Event::object_start || event == Event::array_start) && depth >= deepestJsonNesting;
        return !isTooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(text, keepShallow);
    if (isTooDeep)
        throw std::runtime_error("it is nested too deep");
    return parsed;
}

} // namespace flockbash
