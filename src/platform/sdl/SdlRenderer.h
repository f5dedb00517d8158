#pragma once
// The SDL backend of Renderer: SDL_Renderer into a window (accelerated, with a software fallback) or
// into an offscreen software surface (headless runs that take screenshots, and tests).
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace fb {

struct SdlRenderer {
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& _title, int _w, int _h, bool _fullscreen);
    static std::unique_ptr<Renderer> CreateOffscreen(int _w, int _h);
};

}  // namespace fb
