#pragma once
// --warp: once the start-up has reached the menu, starts a campaign with the given character and
// difficulty through the normal campaign creation and enters the node, as the menu would.
#include <string>

#include "platform/object/Component.h"

namespace fb {

class WarpDriver : public Component {
public:
    const char* TypeName() const override { return "WarpDriver"; }
    std::string node, character, difficulty = "Easy";
    bool explorer = false;

protected:
    void Start() override;

private:
    Routine Warp();
};

}  // namespace fb
