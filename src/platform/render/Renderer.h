#pragma once
// Draws the world through SDL's renderer, into a window or into an offscreen software surface
// (headless runs and tests). A frame: the whole target is cleared black (the bands outside the
// cameras' viewports), then each camera in depth order clears its viewport and draws the canvases
// it renders, then the screen-overlay canvases, then the ScreenOverlay colours in front of all.
// A frame that would look exactly like the last one drawn is not drawn again (the comparison is a
// hash of everything drawn: commands, pictures and their versions, viewports, target size).
// Pictures become textures only while shown and are released a moment after they stop being shown.
// Offscreen renderers paint on demand (see SetDrawOnDemand): the screenshot shows the last frame.
#include <memory>
#include <string>

namespace fb {

class World;

class Renderer {
public:
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& _title, int _w, int _h,
                                                    bool _fullscreen);
    static std::unique_ptr<Renderer> CreateOffscreen(int _w, int _h);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void DrawFrame(World& _world);
    // A PNG of the last frame drawn.
    bool SaveScreenshot(const std::string& _pngPath);
    // Feeds pointer, key and text input to the event system (through InputQueue) and follows window
    // size changes (Device::SetScreenSize). True when the player asked to quit.
    bool PollWindowEvents();
    // Window: sleeps until an input event arrives or _ms pass, so that a still screen does not spin
    // the loop. Offscreen: returns at once.
    void WaitForEvents(int _ms);

    int width() const;
    int height() const;
    // Offscreen: a new surface of that size; window: resizes the window.
    void Resize(int _w, int _h);
    bool isOffscreen() const;

    // Whether the last DrawFrame found a changed frame (and drew it, unless drawing on demand).
    bool lastFrameRedrawn() const;
    unsigned long redrawCount() const;
    // The next DrawFrame draws even if nothing changed.
    void Invalidate();
    // Textures held for pictures and text lines.
    size_t textureCount() const;
    // Frames a texture may stay unused before it is released.
    void SetTextureGrace(int _frames);
    // On demand, a changed frame is only recorded, and its pixels are produced when a screenshot asks
    // for them: headless runs tick through fades without painting every frame in software. The
    // default for offscreen renderers; a window always draws.
    void SetDrawOnDemand(bool _onDemand);

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> _impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace fb
