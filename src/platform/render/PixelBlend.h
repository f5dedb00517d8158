#pragma once
// Quads blended on the CPU straight into a 32-bit target: what a software target does with runs of
// many small quads (particles) and with the large soft layer they are drawn into. A copy call of a
// software renderer per quad costs far more than the quad's few pixels (state changes, a scaled
// copy through a temporary surface); here a quad costs its pixels.
//
// The result is the one of an ordinary alpha blend of the picture scaled with bilinear filtering,
// tinted by the quad's colour: target = source x alpha + target x (1 - alpha), with the source's
// colour and alpha multiplied by the tint. A pixel belongs to a quad when its middle lies inside
// it, so quads are placed to the sub-pixel and never write outside the clip.
#include <cstdint>
#include <vector>

#include "platform/object/Geometry.h"

namespace fb {

// A picture's texels made ready for blending: premultiplied by their alpha, 0..1.
struct BlendSource {
    int w = 0, h = 0;
    bool white = false;         // every texel is white: only the alpha plane is kept
    uint64_t serial = 0;        // tells one set of texels from another
    std::vector<float> texels;  // white: alpha per texel; else premultiplied R, G, B, A per texel
    // From straight RGBA bytes, rows from the top.
    static BlendSource FromRgba(int _w, int _h, const uint8_t* _rgba);
};

// 4 bytes per pixel, the fourth (byte 3) alpha or unused.
struct PixelTarget {
    uint8_t* pixels = nullptr;
    int w = 0, h = 0;
    int pitch = 0;    // bytes per row
    bool bgr = true;  // byte 0 is blue (ARGB8888 and XRGB8888 in memory); else byte 0 is red
};

// Target pixels x0 <= x < x1, y0 <= y < y1 (rows from the top).
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class PixelBlender {
public:
    enum class Kernel { Best, Portable };  // Portable: no vector instructions (what other CPUs run)
    static constexpr int kGroup = 16;      // pixels of a row checked for any alpha at once

    explicit PixelBlender(Kernel _k = Kernel::Best) : kernel(_k) {}

    // Blends the part _uv (fractions, v from the top) of _src, or a plain square when _src is null,
    // over the target pixels of _dst (x, y: top-left corner, fractional), tinted by _tint.
    void Quad(const PixelTarget& _t, const PixelClip& _clip, const Rect& _dst, const BlendSource* _src,
              const Rect& _uv, Color _tint);

private:
    // Source rows filtered across a quad's columns, 16-bit, tinted, in the target's order. A quad
    // drawn much larger than its picture (the particle layer, every frame, with a picture that
    // changes a few times a second) keeps them from one frame to the next.
    struct FilteredRows {
        uint64_t source = 0;  // BlendSource::serial
        Rect dst;
        Color tint;
        float v0 = 0, vh = 0;
        int x0 = 0, n = 0, ty0 = 0, rows = 0;
        bool bgr = true;
        std::vector<int16_t> texels;    // rows x columns (padded to kGroup) x 4
        std::vector<uint8_t> live;      // rows x groups: any alpha
        std::vector<uint8_t> filtered;  // rows: made
        unsigned long lastUse = 0;
    };
    static constexpr size_t kKeptQuads = 3;

    // The colour path with vector instructions (built where the processor has them).
    void ColourSse(const PixelTarget& _t, const BlendSource& _s, int _x0, int _n, int _y0, int _y1,
                   const Rect& _dst, float _v0, float _vh, int _ty0, int _ty1, Color _tint);

    Kernel kernel;
    // Per column of the quad being drawn: the two texels and the weight of the second.
    std::vector<int> colA, colB;
    std::vector<float> colF;
    // Premultiplied texels of the two source rows, filtered across, for the quad's columns.
    std::vector<float> rowA, rowB;
    std::vector<uint8_t> alphaRow;  // a white picture's row of alphas
    std::vector<FilteredRows> kept;
    FilteredRows scratch;
    unsigned long uses = 0;
};

}  // namespace fb
