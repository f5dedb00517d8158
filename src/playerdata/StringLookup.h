#pragma once
// How the player data and the trophies reach localised words without depending on the string table:
// the owner hands in a function from a string key ("new_campaign", "kez_ach_title_3") to the text
// of the current language. An empty function, or an empty result, means "no text for this key".
#include <functional>
#include <string>

namespace fb {

using StringLookup = std::function<std::string(const std::string& _key)>;

}  // namespace fb
