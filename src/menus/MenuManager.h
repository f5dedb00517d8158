#pragma once
// The menu container of the main canvas: the menus and panels of the main screen live under it.
// The menus themselves are added to it screen by screen; what the start-up needs of it today is the
// container and its version panel.
#include "platform/object/Object.h"

namespace fb {

class MenuManager : public Component {
public:
    const char* TypeName() const override { return "MenuManager"; }
    Object* versionPanel() const { return gameObject()->Find("VersionPanel"); }
};

}  // namespace fb
