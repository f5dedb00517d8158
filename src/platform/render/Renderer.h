#pragma once
// Draws frame plans through a backend (Rasteriser): the SDL backend into a window or into an offscreen
// software surface (platform/sdl/SdlRenderer.h), or the null backend for headless runs that need no
// pixels. The plan of a frame is filled by the interface layer (platform/ui/FramePlanner.h:
// DrawWorld(renderer, world) does both steps).
// A frame that would look exactly like the last one drawn is not drawn again (the comparison is the
// plan's hash: commands, pictures and their versions, viewports, target size).
// Offscreen renderers paint on demand (see SetDrawOnDemand): the screenshot shows the last frame.
#include <memory>
#include <string>

#include "platform/render/FramePlan.h"
#include "platform/render/Rasteriser.h"

namespace fb {

class Renderer {
public:
    Renderer(std::unique_ptr<Rasteriser> _backend, bool _drawOnDemand);
    // Draws nothing and has no window: frames are planned and counted, screenshots fail.
    static std::unique_ptr<Renderer> CreateNull(int _w, int _h);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The plan of the next frame, emptied for the target's current size.
    FramePlan& BeginFrame();
    // Draws the plan filled since BeginFrame, unless it looks like the last frame drawn.
    void DrawFrame();
    // A PNG of the last frame drawn.
    bool SaveScreenshot(const std::string& _pngPath);
    // Feeds pointer, key and text input to the event system (through InputQueue) and follows window
    // size changes (Device::SetScreenSize). True when the player asked to quit.
    bool PollWindowEvents();
    // Window: sleeps until an input event arrives or _ms pass, so that a still screen does not spin
    // the loop. Offscreen: returns at once.
    void WaitForEvents(int _ms);

    int width() const { return w; }
    int height() const { return h; }
    // Offscreen: a new surface of that size; window: resizes the window.
    void Resize(int _w, int _h);
    bool isOffscreen() const;

    // Whether the last DrawFrame found a changed frame (and drew it, unless drawing on demand).
    bool lastFrameRedrawn() const { return redrawn; }
    unsigned long redrawCount() const { return redraws; }
    // Frames drawn in a row that looked exactly like the one before.
    unsigned long framesUnchanged() const { return idleCalls; }
    // Pictures asked for and still decoding: they change the screen when they arrive.
    bool picturesPending() const;
    // The next DrawFrame draws even if nothing changed.
    void Invalidate() { invalid = true; }
    // Textures held for pictures and text lines.
    size_t textureCount() const;
    // Frames a texture may stay unused before it is released.
    void SetTextureGrace(int _frames);
    // On demand, a changed frame is only recorded, and its pixels are produced when a screenshot asks
    // for them: headless runs tick through fades without painting every frame in software. The
    // default for offscreen renderers; a window always draws.
    void SetDrawOnDemand(bool _onDemand);
    // The plan of the last frame drawn (what a screenshot shows).
    const FramePlan& lastPlan() const { return plan; }

private:
    void UpdateSize();

    std::unique_ptr<Rasteriser> backend;
    FramePlan plan;
    int w = 0, h = 0;
    bool onDemand = false;
    bool pendingRaster = false;  // on demand: the recorded frame has not been painted yet
    uint64_t lastHash = 0;
    bool hasDrawn = false;
    bool invalid = true;
    bool redrawn = false;
    unsigned long redraws = 0;
    unsigned long idleCalls = 0;
    int grace = 90;
};

}  // namespace fb
