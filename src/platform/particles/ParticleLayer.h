#pragma once
// Soft, large, faint particles (fog banks, smoke) drawn into a layer of reduced resolution that the
// renderer scales up over the canvas: such a spot holds no detail that a full-resolution fill would
// show, and blending dozens of screen-sized translucent quads per frame is what a machine without a
// graphics card cannot afford. The layer is painted here on the CPU (one pass over its own small
// pixels), premultiplied while it accumulates and handed over as one picture.
//
// Effects next to each other in drawing order share a layer, so stacked banks of one fog cost one
// scaled blit. The layers of a world share a fill budget: a layer is painted again at most 20 times a
// second, and less often when the layer pixels all its effects splat would exceed the budget, down to
// 10 times a second; fog drifts a pixel or two between paints, which the eye does not tell apart.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/Geometry.h"

namespace fb {

class DrawList;
class Picture;
class World;

class ParticleLayer {
public:
    static constexpr float kUnitsPerPixel = 8;    // canvas units per layer pixel
    static constexpr double kFastest = 1.0 / 20;  // seconds between paints, at best
    static constexpr double kSlowest = 1.0 / 10;
    static constexpr double kFillBudget = 6e6;  // layer pixels per second, all layers together

    // The layer for the next soft effect that _canvasKey draws into _list: the one the previous effect
    // used when its picture is still the last thing in the list, else the next one of this pass.
    static ParticleLayer& For(World& _world, const void* _canvasKey, const DrawList& _list);

    // Starts this frame's use; true when the layer is to be painted again now (then Splat and Finish).
    bool Begin(Vec2 _canvasSize);
    // A haze spot (the bell of ParticlePictures::HazeSpot) of _w x _h canvas units around _centre.
    void Splat(Vec2 _centre, float _w, float _h, Color _c);
    // The layer's pixels into its picture (after the effects of a frame that painted it).
    void Finish();

    const std::shared_ptr<Picture>& picture() const { return pic; }
    Rect canvasRect() const { return {0, 0, size.x, size.y}; }

private:
    friend struct ParticleLayers;
    std::shared_ptr<Picture> pic;
    std::vector<float> accum;  // premultiplied RGBA, rows from the top
    int w = 0, h = 0;
    Vec2 size;
    unsigned long frame = 0;  // the last frame that used it
    unsigned long pass = 0;   // the last pass over its canvas that used it
    bool paintsThisFrame = false;
    bool painting = false;    // this pass paints it
    bool cleared = false;     // this frame's paint has cleared the pixels
    double lastPaint = -1e9;  // world time of the last paint
    double splatted = 0;      // layer pixels written since Begin
    double lastCost = 0;      // layer pixels of the last paint
};

}  // namespace fb
