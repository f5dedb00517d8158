#include "platform/ui/UiKinds.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/RectMask.h"

namespace fb {

uint8_t UiKindOf(const Component& _c) {
    // A few dozen component types at most: a short list searched by address beats hashing names.
    static std::vector<std::pair<const std::type_info*, uint8_t>> known;
    const std::type_info* t = &typeid(_c);
    for (auto& [type, kind] : known)
        if (type == t)
            return kind;
    uint8_t kind = 0;
    if (dynamic_cast<const Graphic*>(&_c))
        kind |= kUiGraphic;
    if (dynamic_cast<const InputReceiver*>(&_c))
        kind |= kUiInputReceiver;
    if (dynamic_cast<const RectMask*>(&_c))
        kind |= kUiRectMask;
    known.emplace_back(t, kind);
    return kind;
}

}  // namespace fb
