#pragma once
// One frame as a list of passes, independent of the backend that paints it: the target is cleared
// black (the bands outside the viewports), then each pass clears its viewport (when it has a camera
// that clears) and draws its canvases in order, then the overlay colours cover everything. The
// interface layer fills a plan from the world (platform/ui/FramePlanner.h); a rasteriser paints it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/Geometry.h"
#include "platform/render/DrawList.h"

namespace fb {

struct CanvasPass {
    DrawList list;
    Rect pixelRect;   // the screen pixels the canvas covers, y from the bottom
    float scale = 1;  // pixels per canvas unit
};

struct CameraPass {
    bool hasCamera = false;  // false: the screen-overlay canvases, drawn over the whole target
    Rect pixelRect;          // the camera's viewport in pixels, y from the bottom
    bool clear = false;
    Color background;
    // Shared with whoever made them (a canvas keeps its list from frame to frame): a plan stays
    // whole until it is painted, whatever happens to the canvases meanwhile.
    std::vector<std::shared_ptr<const CanvasPass>> canvases;
};

class FramePlan {
public:
    int width = 0, height = 0;  // the target, in pixels
    std::vector<CameraPass> passes;
    std::vector<Color> overlays;  // full-screen colours, in drawing order

    // Empties the plan for a target of that size.
    void Reset(int _w, int _h);
    // Equal plans have equal hashes: the renderer skips a frame that looks like the last one.
    uint64_t Hash() const;
};

}  // namespace fb
