#pragma once
// What paints a frame plan: the backend behind Renderer. The SDL backend (platform/sdl/SdlRenderer)
// paints into a window or a software surface; the null backend of Renderer::CreateNull paints nothing.
#include <cstddef>
#include <string>

namespace fb {

class FramePlan;

struct WindowInput {
    bool quit = false;
    bool resized = false;  // the target's size changed
    bool exposed = false;  // the target must be painted again
};

class Rasteriser {
public:
    virtual ~Rasteriser() = default;
    // The target's size in pixels now (a window may have been resized by the player).
    virtual void TargetSize(int& _w, int& _h) = 0;
    // An offscreen target (no window): frames may be painted on demand.
    virtual bool offscreen() const = 0;
    // Paints the plan into the target; _frame counts painted frames (for texture ageing).
    virtual void Paint(const FramePlan& _plan, unsigned long _frame) = 0;
    // Shows what was painted (a window's buffer swap).
    virtual void Present() {}
    // Writes the painted target as a PNG; false (logged) when it cannot.
    virtual bool SavePng(const std::string& _path) = 0;
    // Window input into the engine's input queue; offscreen targets have none.
    virtual WindowInput PollEvents() { return {}; }
    virtual void WaitForEvents(int /*_ms*/) {}
    // A new target size (offscreen), or a window resize request.
    virtual void Resize(int _w, int _h) = 0;
    // Textures held for pictures and text lines, and their release once unused for _grace frames.
    virtual size_t textureCount() const { return 0; }
    virtual void Evict(unsigned long /*_frame*/, unsigned long /*_idleCalls*/, int /*_grace*/) {}
    // Pictures decoded in the background since the last paint: the frame must be painted again
    // even if its plan has not changed.
    virtual bool picturesArrived() { return false; }
    // Pictures asked for and not drawable yet (decoding in the background).
    virtual bool picturesPending() const { return false; }
};

}  // namespace fb
