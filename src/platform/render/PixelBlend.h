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
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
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
        std::vector<int16_t> texels;       // rows x columns (padded to kGroup) x 4
        std::vector<uint8_t> live;         // rows x groups: any alpha
        std::vector<uint8_t> filtered;     // rows: made
        std::array<int, 2> holds{-1, -1};  // two rows in turn: the source row in each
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
    std::vector<std::pair<uint64_t, int>> seen;  // the pictures last drawn large (serial, draws)
    unsigned long uses = 0;
};

// Runs of quads blended on a few threads, each in its own band of target rows: a band takes every
// quad of the run, clipped to the band, so that every pixel still sees the quads in their order and
// no two threads write the same pixel. A run of few pixels stays on the calling thread, where the
// wake-up would cost more than it saves.
class BandBlender {
public:
    static constexpr size_t kSplitPixels = 1 << 16;  // a run smaller than this is not split

    // _bands: threads in all, the calling one included (at least 1).
    explicit BandBlender(int _bands);
    ~BandBlender();
    BandBlender(const BandBlender&) = delete;
    BandBlender& operator=(const BandBlender&) = delete;

    // Calls _blend once per band, with that band's blender and clip (within _clip), and returns when
    // every band is done. _pixels: about how many pixels the run covers.
    void Run(const PixelClip& _clip, size_t _pixels,
             const std::function<void(PixelBlender&, const PixelClip&)>& _blend);
    int bands() const { return int(blenders.size()); }

private:
    void Work(size_t _band);

    std::vector<PixelBlender> blenders;  // one per band: their scratch and kept rows are their own
    std::vector<std::thread> workers;    // bands 1 and up
    std::mutex lock;
    std::condition_variable wake, finished;
    const std::function<void(PixelBlender&, const PixelClip&)>* job = nullptr;
    std::vector<PixelClip> clips;
    unsigned long generation = 0;
    size_t pending = 0;
    bool stopping = false;
};

}  // namespace fb
