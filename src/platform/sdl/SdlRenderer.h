#pragma once
// The SDL backend of Renderer: SDL_Renderer into a window or into an offscreen software surface
// (headless runs that take screenshots, and tests).
// A window draws with SDL's GL renderer when the machine has hardware GL, and with SDL's software
// renderer on the window surface (no GL context at all) when its only GL is a software one: a
// software GL spends many cores on what a plain blit does on one, and maps its big libraries.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace fb {

enum class RendererChoice { Auto, Gl, Software };

// "auto", "gl" or "software"; false for anything else.
bool ParseRendererChoice(const std::string& _text, RendererChoice& _out);
// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast...).
bool IsSoftwareGl(const std::string& _glRenderer);

struct RendererDecision {
    bool software = false;
    std::string reason;  // for the log line
};
// The choice for a window: an explicit request holds; Auto takes the software renderer when the
// machine has no GPU device or when its GL renderer is a software one. _probeGl is called only
// when the answer depends on it (it opens a GL context), and returns "" when GL is unavailable.
RendererDecision DecideRenderer(RendererChoice _requested, bool _hasGpuDevice,
                                const std::function<std::string()>& _probeGl);

class Picture;

struct SdlRenderer {
    // _firstPictures (the first screen's) start decoding before the window opens, which takes
    // longer than they do, and the first frame waits a little for them: it shows them rather than
    // go out without them and be drawn again.
    static std::unique_ptr<Renderer> CreateWindowed(
        const std::string& _title, int _w, int _h, bool _fullscreen,
        RendererChoice _choice = RendererChoice::Auto,
        const std::vector<std::shared_ptr<Picture>>& _firstPictures = {});
    static std::unique_ptr<Renderer> CreateOffscreen(int _w, int _h);
};

}  // namespace fb
