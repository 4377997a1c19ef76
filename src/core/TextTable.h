#pragma once

#include <map>
#include <string>

namespace flockbash {

/// A screen's wording, in the player's language.
class TextTable {
public:
    /// Adds the texts of "txt_" + stem, over any with the same keys.
    void load(const std::string& stem);

    /// A key that the table lacks is reported and gives an empty text.
    const std::string& operator[](const std::string& key) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
};

} // namespace flockbash
