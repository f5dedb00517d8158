#include "platform/render/PixelBlend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>  // AVX2, for the functions built for it and chosen at run time
#endif
#endif

namespace fb {
namespace {

// Below this a source adds less than half a step of 255 to any channel.
constexpr float kMinAlpha = 0.5f / 255.f;

// Pixel columns (or rows) whose middles lie in [_from, _from + _size), within [_lo, _hi).
void Span(float _from, float _size, int _lo, int _hi, int& _a, int& _b) {
    float a = std::clamp(std::ceil(_from - 0.5f), -1e7f, 1e7f);
    float b = std::clamp(std::ceil(_from + _size - 0.5f), -1e7f, 1e7f);
    _a = std::max(_lo, int(a));
    _b = std::min(_hi, int(b));
}

// The two texels a bilinear filter reads for target pixel _p of a quad at _from, _size pixels, over
// the texels [_t0, _t1] of a part starting at _texFrom and _texSize texels long, and the weight of
// the second.
struct Taps {
    int a, b;
    float f;
};
inline Taps TapsAt(int _p, float _from, float _size, float _texFrom, float _texSize, int _t0, int _t1) {
    float s = _texFrom + (float(_p) + 0.5f - _from) * (_texSize / _size) - 0.5f;
    float fl = std::floor(s);
    int c = int(std::clamp(fl, -1e7f, 1e7f));
    return {std::clamp(c, _t0, _t1), std::clamp(c + 1, _t0, _t1), s - fl};
}

// One pixel: d = s x 255 + d x (1 - s alpha), s premultiplied in the target's channel order.
inline void BlendPortable(uint8_t* _d, const float* _s) {
    float k = 1 - _s[3];
    for (int i = 0; i < 4; ++i) _d[i] = uint8_t(std::min(255.f, _s[i] * 255.f + float(_d[i]) * k + 0.5f));
}

#if defined(__SSE2__)
inline void BlendSse(uint8_t* _d, __m128 _s) {
    __m128 a = _mm_shuffle_ps(_s, _s, _MM_SHUFFLE(3, 3, 3, 3));
    int32_t px;
    std::memcpy(&px, _d, 4);
    __m128i z = _mm_setzero_si128();
    __m128i di = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(px), z), z);
    __m128 r = _mm_add_ps(_mm_mul_ps(_s, _mm_set1_ps(255.f)),
                          _mm_mul_ps(_mm_cvtepi32_ps(di), _mm_sub_ps(_mm_set1_ps(1.f), a)));
    __m128i ri = _mm_cvtps_epi32(r);
    ri = _mm_packs_epi32(ri, ri);
    ri = _mm_packus_epi16(ri, ri);
    px = _mm_cvtsi128_si32(ri);
    std::memcpy(_d, &px, 4);
}

// A row of a white picture's pixels: alphas _a (0..255) of the tint _t (0..255, alpha 255, in the
// target's order): s = t x a / 255, d = s + d x (255 - a) / 255, both divisions rounded exactly.
inline __m128i Div255(__m128i _x) {  // _x + 128 in, for 0 <= _x <= 255 x 255
    return _mm_srli_epi16(_mm_add_epi16(_x, _mm_srli_epi16(_x, 8)), 8);
}
void BlendAlphaRowSse(uint8_t* _d, const uint8_t* _a, const int16_t* _t, int _n) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    const __m128i tint = _mm_setr_epi16(_t[0], _t[1], _t[2], _t[3], _t[0], _t[1], _t[2], _t[3]);
    int i = 0;
    for (; i + 2 <= _n; i += 2, _d += 8) {
        int pair = _a[i] | (_a[i + 1] << 8);
        if (!pair)
            continue;
        __m128i a = _mm_cvtsi32_si128(pair);
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi8(_mm_unpacklo_epi16(a, a), zero);  // a0 x4, a1 x4 as 16-bit
        __m128i sv = Div255(_mm_add_epi16(_mm_mullo_epi16(a, tint), k128));
        __m128i dv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(_d)), zero);
        __m128i m = Div255(_mm_add_epi16(_mm_mullo_epi16(dv, _mm_sub_epi16(k255, a)), k128));
        __m128i out = _mm_add_epi16(sv, m);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(_d), _mm_packus_epi16(out, out));
    }
    if (i < _n && _a[i]) {
        int a = _a[i];
        for (int k = 0; k < 4; ++k) {
            int sv = (_t[k] * a + 128), m = (_d[k] * (255 - a) + 128);
            sv = (sv + (sv >> 8)) >> 8;
            m = (m + (m >> 8)) >> 8;
            _d[k] = uint8_t(std::min(255, sv + m));
        }
    }
}

// A source row filtered across a quad's columns into premultiplied, tinted 0..255 values (scaled by
// _scale) in the target's order, padded with clear pixels to whole groups, and which groups have any
// alpha.
void FilterRowSse(const float* _texels, const int* _colA, const int* _colB, const float* _colF, int _n,
                  bool _bgr, __m128 _scale, int16_t* _out, uint8_t* _live) {
    constexpr int kGroup = PixelBlender::kGroup;
    for (int from = 0, g = 0; from < _n; from += kGroup, ++g) {
        int to = std::min(_n, from + kGroup);
        __m128i any = _mm_setzero_si128();
        for (int i = from; i < to; ++i) {
            __m128 a = _mm_loadu_ps(_texels + size_t(_colA[i]) * 4);
            __m128 b = _mm_loadu_ps(_texels + size_t(_colB[i]) * 4);
            __m128 v = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_set1_ps(_colF[i])));
            if (_bgr)
                v = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 1, 2));
            __m128i q = _mm_cvtps_epi32(_mm_mul_ps(v, _scale));
            any = _mm_or_si128(any, q);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(_out + size_t(i) * 4), _mm_packs_epi32(q, q));
        }
        for (int i = to; i < from + kGroup; ++i)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(_out + size_t(i) * 4), _mm_setzero_si128());
        _live[g] = _mm_cvtsi128_si32(_mm_shuffle_epi32(any, _MM_SHUFFLE(3, 3, 3, 3))) != 0;
    }
}

// One target row of the colour path, pixels [_from, _to) (an even count): s = a + (b - a) x fy / 128
// (rows a and b premultiplied 0..255 per channel in the target's order), then the blend.
void BlendRowSse(uint8_t* _line, const int16_t* _a, const int16_t* _b, int16_t _fy, int _from, int _to) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    const __m128i fy = _mm_set1_epi16(_fy);
    for (int i = _from; i < _to; i += 2) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_a + size_t(i) * 4));
        __m128i d = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(_b + size_t(i) * 4)), a);
        __m128i sv = _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(d, fy), 7));
        __m128i inv = _mm_sub_epi16(k255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF));
        uint8_t* p = _line + size_t(i) * 4;
        __m128i dv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(dv, inv), k128);
        m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
        __m128i out = _mm_add_epi16(sv, m);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(out, out));
    }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
bool HasAvx2() {
    return __builtin_cpu_supports("avx2");
}
// The same, four pixels a step, on processors that have AVX2.
__attribute__((target("avx2"))) void BlendRowAvx2(uint8_t* _line, const int16_t* _a, const int16_t* _b,
                                                  int16_t _fy, int _from, int _to) {
    const __m256i k255 = _mm256_set1_epi16(255), k128 = _mm256_set1_epi16(128);
    const __m256i fy = _mm256_set1_epi16(_fy);
    int i = _from;
    for (; i + 4 <= _to; i += 4) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_a + size_t(i) * 4));
        __m256i d =
            _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(_b + size_t(i) * 4)), a);
        __m256i sv = _mm256_add_epi16(a, _mm256_srai_epi16(_mm256_mullo_epi16(d, fy), 7));
        __m256i inv = _mm256_sub_epi16(k255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sv, 0xFF), 0xFF));
        uint8_t* p = _line + size_t(i) * 4;
        __m256i dv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        __m256i m = _mm256_add_epi16(_mm256_mullo_epi16(dv, inv), k128);
        m = _mm256_srli_epi16(_mm256_add_epi16(m, _mm256_srli_epi16(m, 8)), 8);
        __m256i out = _mm256_add_epi16(sv, m);
        __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
    }
    BlendRowSse(_line, _a, _b, _fy, i, _to);
}
__attribute__((target("avx2"))) inline __m256i Div255Avx2(__m256i _x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_x, _mm256_srli_epi16(_x, 8)), 8);
}
// Four pixels a step.
__attribute__((target("avx2"))) void BlendAlphaRowAvx2(uint8_t* _d, const uint8_t* _a, const int16_t* _t,
                                                       int _n) {
    const __m256i k255 = _mm256_set1_epi16(255), k128 = _mm256_set1_epi16(128);
    const __m256i tint = _mm256_setr_epi16(_t[0], _t[1], _t[2], _t[3], _t[0], _t[1], _t[2], _t[3], _t[0],
                                           _t[1], _t[2], _t[3], _t[0], _t[1], _t[2], _t[3]);
    int i = 0;
    for (; i + 4 <= _n; i += 4, _d += 16) {
        int32_t quad;
        std::memcpy(&quad, _a + i, 4);
        if (!quad)
            continue;
        __m128i a8 = _mm_cvtsi32_si128(quad);
        a8 = _mm_unpacklo_epi8(a8, a8);
        a8 = _mm_unpacklo_epi16(a8, a8);  // each alpha four times
        __m256i a = _mm256_cvtepu8_epi16(a8);
        __m256i sv = Div255Avx2(_mm256_add_epi16(_mm256_mullo_epi16(a, tint), k128));
        __m256i dv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(_d)));
        __m256i m = Div255Avx2(_mm256_add_epi16(_mm256_mullo_epi16(dv, _mm256_sub_epi16(k255, a)), k128));
        __m256i out = _mm256_add_epi16(sv, m);
        __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(_d), _mm256_castsi256_si128(packed));
    }
    BlendAlphaRowSse(_d, _a + i, _t, _n - i);
}
#else
bool HasAvx2() {
    return false;
}
void BlendAlphaRowAvx2(uint8_t* _d, const uint8_t* _a, const int16_t* _t, int _n) {
    BlendAlphaRowSse(_d, _a, _t, _n);
}
void BlendRowAvx2(uint8_t* _line, const int16_t* _a, const int16_t* _b, int16_t _fy, int _from, int _to) {
    BlendRowSse(_line, _a, _b, _fy, _from, _to);
}
#endif
#endif

}  // namespace

BlendSource BlendSource::FromRgba(int _w, int _h, const uint8_t* _rgba) {
    static std::atomic<uint64_t> serials{0};
    BlendSource s;
    s.serial = ++serials;
    s.w = std::max(0, _w);
    s.h = std::max(0, _h);
    size_t n = size_t(s.w) * s.h;
    s.white = true;
    for (size_t i = 0; i < n && s.white; ++i)
        s.white = _rgba[i * 4] == 255 && _rgba[i * 4 + 1] == 255 && _rgba[i * 4 + 2] == 255;
    if (s.white) {
        s.texels.resize(n);
        for (size_t i = 0; i < n; ++i) s.texels[i] = float(_rgba[i * 4 + 3]) * (1 / 255.f);
        return s;
    }
    s.texels.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        float a = float(_rgba[i * 4 + 3]) * (1 / 255.f);
        for (int k = 0; k < 3; ++k) s.texels[i * 4 + k] = float(_rgba[i * 4 + k]) * (a / 255.f);
        s.texels[i * 4 + 3] = a;
    }
    return s;
}

void PixelBlender::Quad(const PixelTarget& _t, const PixelClip& _clip, const Rect& _dst,
                        const BlendSource* _src, const Rect& _uv, Color _tint) {
    Color c{std::clamp(_tint.r, 0.f, 1.f), std::clamp(_tint.g, 0.f, 1.f), std::clamp(_tint.b, 0.f, 1.f),
            std::clamp(_tint.a, 0.f, 1.f)};
    if (c.a < kMinAlpha || !(_dst.width > 0) || !(_dst.height > 0) || !_t.pixels)
        return;
    if (_src && (_src->w <= 0 || _src->h <= 0))
        return;
    int x0, x1, y0, y1;
    Span(_dst.x, _dst.width, std::max(0, _clip.x0), std::min(_t.w, _clip.x1), x0, x1);
    Span(_dst.y, _dst.height, std::max(0, _clip.y0), std::min(_t.h, _clip.y1), y0, y1);
    if (x0 >= x1 || y0 >= y1)
        return;
    // The tint in the target's channel order: colour (premultiplied by the tint's alpha) and alpha.
    float tint[4] = {_t.bgr ? c.b : c.r, c.g, _t.bgr ? c.r : c.b, 1};
    float premul[4] = {tint[0] * c.a, tint[1] * c.a, tint[2] * c.a, c.a};
    bool simd = false;
#if defined(__SSE2__)
    simd = kernel == Kernel::Best;
#endif
    auto blend = [&](uint8_t* _d, const float* _s) {
#if defined(__SSE2__)
        if (simd) {
            BlendSse(_d, _mm_loadu_ps(_s));
            return;
        }
#endif
        BlendPortable(_d, _s);
    };
    auto row = [&](int _y) { return _t.pixels + size_t(_y) * size_t(_t.pitch); };
    // Particles are scattered over the target: the rows of a small quad are asked for at once, so
    // that their loads from memory overlap instead of following one another.
    auto prefetch = [&](int _y) {
#if defined(__SSE2__)
        const char* p = reinterpret_cast<const char*>(row(_y));
        _mm_prefetch(p + size_t(x0) * 4, _MM_HINT_T0);
        _mm_prefetch(p + size_t(x1) * 4 - 1, _MM_HINT_T0);
#else
        (void)_y;
#endif
    };
    constexpr int kAhead = 32;
    for (int y = y0; y < std::min(y1, y0 + kAhead); ++y) prefetch(y);

    if (!_src) {
        for (int y = y0; y < y1; ++y) {
            if (y + kAhead < y1)
                prefetch(y + kAhead);
            uint8_t* d = row(y) + size_t(x0) * 4;
            for (int x = x0; x < x1; ++x, d += 4) blend(d, premul);
        }
        return;
    }

    // The part's texels, and the columns' taps.
    const BlendSource& s = *_src;
    float u0 = _uv.x * float(s.w), uw = _uv.width * float(s.w);
    float v0 = _uv.y * float(s.h), vh = _uv.height * float(s.h);
    int tx0 = std::clamp(int(std::floor(u0)), 0, s.w - 1),
        tx1 = std::clamp(int(std::ceil(u0 + uw)) - 1, tx0, s.w - 1);
    int ty0 = std::clamp(int(std::floor(v0)), 0, s.h - 1),
        ty1 = std::clamp(int(std::ceil(v0 + vh)) - 1, ty0, s.h - 1);
    int n = x1 - x0;
    colA.resize(size_t(n));
    colB.resize(size_t(n));
    colF.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Taps tp = TapsAt(x0 + i, _dst.x, _dst.width, u0, uw, tx0, tx1);
        colA[size_t(i)] = tp.a;
        colB[size_t(i)] = tp.b;
        colF[size_t(i)] = tp.f;
    }

    if (s.white) {
#if defined(__SSE2__)
        if (simd) {
            // Each row's alphas first (0..255), then the row blended in 16-bit integers.
            static const bool avx2 = HasAvx2();
            // A narrow quad (a streak's piece, a snow flake) is blended in whole steps of the kernel
            // when the pixels past its edge are in the clip: their alpha is 0, which leaves a
            // pixel exactly as it is.
            int step = avx2 ? 4 : 2;
            int whole = (n + step - 1) / step * step;
            int blendN = x0 + whole <= std::min(_t.w, _clip.x1) ? whole : n;
            alphaRow.assign(size_t(whole), 0);
            int16_t t16[4] = {int16_t(tint[0] * 255.f + 0.5f), int16_t(tint[1] * 255.f + 0.5f),
                              int16_t(tint[2] * 255.f + 0.5f), 255};
            for (int y = y0; y < y1; ++y) {
                if (y + kAhead < y1)
                    prefetch(y + kAhead);
                Taps r = TapsAt(y, _dst.y, _dst.height, v0, vh, ty0, ty1);
                const float* ra = &s.texels[size_t(r.a) * size_t(s.w)];
                const float* rb = &s.texels[size_t(r.b) * size_t(s.w)];
                float wa = (1 - r.f) * c.a * 255.f, wb = r.f * c.a * 255.f;
                for (int i = 0; i < n; ++i) {
                    int ca = colA[size_t(i)], cb = colB[size_t(i)];
                    float f = colF[size_t(i)];
                    float top = ra[ca] + (ra[cb] - ra[ca]) * f;
                    float bottom = rb[ca] + (rb[cb] - rb[ca]) * f;
                    alphaRow[size_t(i)] = uint8_t(top * wa + bottom * wb + 0.5f);
                }
                uint8_t* d = row(y) + size_t(x0) * 4;
                if (avx2)
                    BlendAlphaRowAvx2(d, alphaRow.data(), t16, blendN);
                else
                    BlendAlphaRowSse(d, alphaRow.data(), t16, blendN);
            }
            return;
        }
#endif
        float px[4];
        for (int y = y0; y < y1; ++y) {
            Taps r = TapsAt(y, _dst.y, _dst.height, v0, vh, ty0, ty1);
            const float* ra = &s.texels[size_t(r.a) * size_t(s.w)];
            const float* rb = &s.texels[size_t(r.b) * size_t(s.w)];
            uint8_t* d = row(y) + size_t(x0) * 4;
            for (int i = 0; i < n; ++i, d += 4) {
                int ca = colA[size_t(i)], cb = colB[size_t(i)];
                float f = colF[size_t(i)];
                float top = ra[ca] + (ra[cb] - ra[ca]) * f;
                float bottom = rb[ca] + (rb[cb] - rb[ca]) * f;
                float a = (top + (bottom - top) * r.f) * c.a;
                if (a < kMinAlpha)
                    continue;
                px[0] = tint[0] * a;
                px[1] = tint[1] * a;
                px[2] = tint[2] * a;
                px[3] = a;
                BlendPortable(d, px);
            }
        }
        return;
    }

    // Colour: the two source rows filtered across once for every run of target rows that read them
    // (a picture drawn larger than it is reads each pair for several rows).
#if defined(__SSE2__)
    if (simd) {
        ColourSse(_t, s, x0, n, y0, y1, _dst, v0, vh, ty0, ty1, c);
        return;
    }
#endif
    rowA.resize(size_t(n) * 4);
    rowB.resize(size_t(n) * 4);
    int lastA = -1, lastB = -1;
    auto filterRow = [&](int _texRow, float* _out) {
        const float* t = &s.texels[size_t(_texRow) * size_t(s.w) * 4];
        for (int i = 0; i < n; ++i) {
            const float* a = t + size_t(colA[size_t(i)]) * 4;
            const float* b = t + size_t(colB[size_t(i)]) * 4;
            float f = colF[size_t(i)];
            float* o = _out + size_t(i) * 4;
            for (int k = 0; k < 4; ++k) {
                int from = _t.bgr && k != 1 && k != 3 ? 2 - k : k;  // the target's channel order
                o[k] = (a[from] + (b[from] - a[from]) * f) * tint[k] * premul[3];
            }
        }
    };
    float px[4];
    for (int y = y0; y < y1; ++y) {
        Taps r = TapsAt(y, _dst.y, _dst.height, v0, vh, ty0, ty1);
        if (r.a != lastA) {
            if (r.a == lastB) {
                std::swap(rowA, rowB);
                lastB = -1;
            } else {
                filterRow(r.a, rowA.data());
            }
            lastA = r.a;
        }
        if (r.b != lastB) {
            filterRow(r.b, rowB.data());
            lastB = r.b;
        }
        const float* ha = rowA.data();
        const float* hb = rowB.data();
        uint8_t* d = row(y) + size_t(x0) * 4;
        for (int i = 0; i < n; ++i, d += 4, ha += 4, hb += 4) {
            if (ha[3] < kMinAlpha && hb[3] < kMinAlpha)
                continue;
            for (int k = 0; k < 4; ++k) px[k] = ha[k] + (hb[k] - ha[k]) * r.f;
            BlendPortable(d, px);
        }
    }
}

#if defined(__SSE2__)
// The colour path in 16-bit integers, two pixels a step: the source rows are filtered across into
// premultiplied, tinted values of 0..255, then every target row mixes them by its weight (7 bits)
// and blends: d = s + d x (255 - s alpha) / 255, the division rounded exactly. Runs of kGroup
// pixels where both rows are clear (the empty parts of a layer) are passed over whole.
void PixelBlender::ColourSse(const PixelTarget& _t, const BlendSource& _s, int _x0, int _n, int _y0, int _y1,
                             const Rect& _dst, float _v0, float _vh, int _ty0, int _ty1, Color _tint) {
    // A quad drawn larger than its picture (a layer) keeps its filtered rows from frame to frame
    // while the picture and the place stay, when its pictures are drawn more than once (a layer
    // painted again for every frame drawn would only hold memory); anything else filters into two
    // rows in turn. Only the source rows that the target rows drawn here read are kept (a band of
    // the target reads a band of them).
    _ty1 = TapsAt(_y1 - 1, _dst.y, _dst.height, _v0, _vh, _ty0, _ty1).b;
    int firstRow = TapsAt(_y0, _dst.y, _dst.height, _v0, _vh, _ty0, _ty1).a;
    int rows = _ty1 - firstRow + 1;
    bool large = _dst.height >= 2 * _vh && size_t(_n) * size_t(_y1 - _y0) >= 4096;
    bool keep = false;
    if (large) {
        // Kept when this picture has been drawn before, or when the pictures before it were drawn
        // more than once each (frames drawn faster than the layer is painted).
        auto it =
            std::find_if(seen.begin(), seen.end(), [&](const auto& _e) { return _e.first == _s.serial; });
        if (it != seen.end()) {
            ++it->second;
            keep = true;
        } else {
            keep = !seen.empty() && seen.back().second > 1;
            seen.push_back({_s.serial, 1});
            if (seen.size() > 2 * kKeptQuads)
                seen.erase(seen.begin());
        }
    }
    FilteredRows* f = &scratch;
    ++uses;
    if (keep) {
        f = nullptr;
        for (auto& c : kept)
            if (c.source == _s.serial && c.dst == _dst && c.x0 == _x0 && c.n == _n && c.ty0 == firstRow &&
                c.rows == rows && c.tint == _tint && c.bgr == _t.bgr && c.v0 == _v0 && c.vh == _vh)
                f = &c;
        if (!f) {
            if (kept.size() < kKeptQuads)
                kept.emplace_back();
            f = &kept.front();
            for (auto& c : kept)
                if (c.lastUse < f->lastUse)
                    f = &c;
            f->source = 0;
        }
        f->lastUse = uses;
    }
    bool ring = f == &scratch;  // two rows, each source row in the slot of its parity
    size_t groups = size_t(_n + kGroup - 1) / kGroup;
    size_t padded = groups * kGroup;
    if (f->source != _s.serial || ring) {
        f->source = _s.serial;
        f->dst = _dst;
        f->x0 = _x0;
        f->n = _n;
        f->ty0 = firstRow;
        f->rows = ring ? 2 : rows;
        f->tint = _tint;
        f->bgr = _t.bgr;
        f->v0 = _v0;
        f->vh = _vh;
        f->texels.resize(size_t(f->rows) * padded * 4);
        f->live.resize(size_t(f->rows) * groups);
        f->filtered.assign(size_t(f->rows), 0);
        f->holds = {-1, -1};
    }
    float tint[4] = {_t.bgr ? _tint.b : _tint.r, _tint.g, _t.bgr ? _tint.r : _tint.b, 1};
    __m128 scale = _mm_mul_ps(_mm_setr_ps(tint[0], tint[1], tint[2], tint[3]), _mm_set1_ps(_tint.a * 255.f));
    // A source row filtered across the quad's columns into premultiplied, tinted 0..255 values, and
    // which groups of pixels have any alpha.
    auto rowOf = [&](int _texRow, const uint8_t*& _live) -> const int16_t* {
        size_t k = ring ? size_t(_texRow & 1) : size_t(_texRow - firstRow);
        int16_t* out = f->texels.data() + k * padded * 4;
        _live = f->live.data() + k * groups;
        bool made = ring ? f->holds[k] == _texRow : f->filtered[k] != 0;
        if (made)
            return out;
        if (ring)
            f->holds[k] = _texRow;
        else
            f->filtered[k] = 1;
        FilterRowSse(&_s.texels[size_t(_texRow) * size_t(_s.w) * 4], colA.data(), colB.data(), colF.data(),
                     _n, _t.bgr, scale, out, f->live.data() + k * groups);
        return out;
    };
    static const bool avx2 = HasAvx2();
    for (int y = _y0; y < _y1; ++y) {
        Taps r = TapsAt(y, _dst.y, _dst.height, _v0, _vh, _ty0, _ty1);
        const uint8_t *la, *lb;
        const int16_t* ha = rowOf(r.a, la);
        const int16_t* hb = rowOf(r.b, lb);
        int16_t fy = int16_t(std::clamp(r.f, 0.f, 1.f) * 128.f + 0.5f);
        uint8_t* line = _t.pixels + size_t(y) * size_t(_t.pitch) + size_t(_x0) * 4;
        size_t g = 0;
        while (g < groups) {
            if (!(la[g] | lb[g])) {
                ++g;
                continue;
            }
            size_t end = g + 1;
            while (end < groups && (la[end] | lb[end])) ++end;
            int from = int(g) * kGroup, to = std::min(_n, int(end) * kGroup);
            int even = from + ((to - from) & ~1);
            if (avx2)
                BlendRowAvx2(line, ha, hb, fy, from, even);
            else
                BlendRowSse(line, ha, hb, fy, from, even);
            if (even < to) {  // the last, odd pixel of the quad
                const int16_t* a = ha + size_t(even) * 4;
                const int16_t* b = hb + size_t(even) * 4;
                float px[4];
                for (int k = 0; k < 4; ++k)
                    px[k] = (float(a[k]) + float(b[k] - a[k]) * float(fy) / 128.f) / 255.f;
                if (px[3] >= kMinAlpha)
                    BlendPortable(line + size_t(even) * 4, px);
            }
            g = end;
        }
    }
}
#endif

BandBlender::BandBlender(int _bands) : blenders(size_t(std::max(1, _bands))), clips(blenders.size()) {
    for (size_t b = 1; b < blenders.size(); ++b) workers.emplace_back([this, b] { Work(b); });
}

BandBlender::~BandBlender() {
    {
        std::lock_guard<std::mutex> l(lock);
        stopping = true;
    }
    wake.notify_all();
    for (auto& w : workers) w.join();
}

void BandBlender::Work(size_t _band) {
    unsigned long seen = 0;
    while (true) {
        const std::function<void(PixelBlender&, const PixelClip&)>* todo;
        PixelClip clip;
        {
            std::unique_lock<std::mutex> l(lock);
            wake.wait(l, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            todo = job;
            clip = clips[_band];
        }
        if (clip.y0 < clip.y1)
            (*todo)(blenders[_band], clip);
        std::lock_guard<std::mutex> l(lock);
        if (--pending == 0)
            finished.notify_one();
    }
}

void BandBlender::Run(const PixelClip& _clip, size_t _pixels,
                      const std::function<void(PixelBlender&, const PixelClip&)>& _blend) {
    int rows = _clip.y1 - _clip.y0;
    if (workers.empty() || _pixels < kSplitPixels || rows < 2 * int(blenders.size())) {
        _blend(blenders[0], _clip);
        return;
    }
    {
        std::lock_guard<std::mutex> l(lock);
        for (size_t b = 0; b < blenders.size(); ++b) {
            clips[b] = _clip;
            clips[b].y0 = _clip.y0 + int(size_t(rows) * b / blenders.size());
            clips[b].y1 = _clip.y0 + int(size_t(rows) * (b + 1) / blenders.size());
        }
        job = &_blend;
        pending = workers.size();
        ++generation;
    }
    wake.notify_all();
    _blend(blenders[0], clips[0]);
    std::unique_lock<std::mutex> l(lock);
    finished.wait(l, [&] { return pending == 0; });
}

}  // namespace fb
