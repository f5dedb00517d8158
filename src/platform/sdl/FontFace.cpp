/*
 * Opens fonts through an SDL_ttf library loaded at run time, then measures and renders lines of
 * text with them. FontFace::Get is the way in: it starts the engine, finds the font's bytes and
 * caches the face by name, style and size, failures included. A face answers from the one TTF_Font
 * it owns and remembers the widths and advances it has measured. The shared caches are plain
 * statics, so Get must not run on two threads at once; loading the library may happen on another
 * thread.
 */
#include "platform/sdl/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Utf8.h"

namespace fb {
namespace {

// SDL_ttf is not linked: with HarfBuzz, FreeType and GLib behind it, it is some twenty libraries,
// which the loader would map and relocate before main while nothing can be drawn yet. It is opened
// by the first font (or by PreloadTextEngine on a thread of its own, once the window is open).
// clang-format off
#define FB_TTF_FUNCTIONS(X) \
    X(Init) \
    X(WasInit) \
    X(OpenFontRW) \
    X(CloseFont) \
    X(FontAscent) \
    X(FontDescent) \
    X(FontHeight) \
    X(FontLineSkip) \
    X(SetFontStyle) \
    X(SetFontKerning) \
    X(GlyphMetrics32) \
    X(GlyphIsProvided32) \
    X(SizeUTF8) \
    X(RenderUTF8_Blended)
// clang-format on

struct TtfApi {
// decltype only reads the function's type from the SDL_ttf header and never uses the function, so
// no link dependency arises. Fields and lookups expand from the same list: a function added there
// is both declared and resolved.
#define FB_DECLARE(_fn) decltype(&::TTF_##_fn) _fn = nullptr;
    FB_TTF_FUNCTIONS(FB_DECLARE)
#undef FB_DECLARE
    std::string error;  // why it could not be loaded; empty when it was
};

TtfApi LoadTtf() {
    TtfApi t;
    // Every SDL_ttf of SDL2 keeps this name.
    void* handle = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        t.error = e ? e : "libSDL2_ttf-2.0.so.0 cannot be opened";
        return t;
    }
// The first missing name is the one reported. One gap is enough for InitTtf to refuse the engine,
// so Get returns before a null pointer could be called.
#define FB_RESOLVE(_fn)                                                           \
    t._fn = reinterpret_cast<decltype(&::TTF_##_fn)>(dlsym(handle, "TTF_" #_fn)); \
    if (!t._fn && t.error.empty())                                                \
        t.error = "TTF_" #_fn " is missing from SDL_ttf";
    FB_TTF_FUNCTIONS(FB_RESOLVE)
#undef FB_RESOLVE
    return t;
}

// Opened once, by whichever thread asks first, and kept for the rest of the run.
const TtfApi& Ttf() {
    static const TtfApi api = LoadTtf();
    return api;
}

// The first outcome is final: after a failure, later calls return false without trying or logging
// again.
bool InitTtf() {
    static bool tried = false, ok = false;
    if (!tried) {
        tried = true;
        if (!Ttf().error.empty()) {
            Log::Error("Text engine unavailable: {}", Ttf().error);
            return false;
        }
        ok = Ttf().WasInit() || Ttf().Init() == 0;
        if (!ok)
            Log::Error("Text engine unavailable: {}", TTF_GetError());
    }
    return ok;
}

// Faces of one font file at different sizes share a single buffer, which this map holds for the
// rest of the run.
std::shared_ptr<std::vector<uint8_t>> FontBytes(const std::string& _resource) {
    static std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files;
    auto it = files.find(_resource);
    if (it != files.end())
        return it->second;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    if (auto file = ResourceStore::Resolve(_resource, ResourceKind::Font))
        if (auto data = Files::ReadBytes(*file))
            bytes = std::make_shared<std::vector<uint8_t>>(std::move(*data));
    files[_resource] = bytes;  // a miss is remembered too: the store does not change while we run
    return bytes;
}

const char* StyleSuffix(FontStyle _s) {
    switch (_s) {
        case FontStyle::Bold:
            return "Bold";
        case FontStyle::Italic:
            return "Italic";
        case FontStyle::BoldItalic:
            return "BoldItalic";
        default:
            return "";
    }
}

int TtfStyle(FontStyle _s) {
    switch (_s) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default:
            return TTF_STYLE_NORMAL;
    }
}

}  // namespace

struct FontFace::Impl {
    TTF_Font* font = nullptr;
    std::shared_ptr<std::vector<uint8_t>> bytes;  // TTF reads from them for the font's whole life
    // The body runs before the members are destroyed, so the font is closed while its bytes still
    // exist.
    ~Impl() {
        if (font)
            Ttf().CloseFont(font);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> _impl, int _size) : impl(std::move(_impl)), size(_size) {
    // Ids count up and are not reused, so a new face differs from a destroyed one even at the same
    // address.
    static uint64_t nextId = 1;
    faceId = nextId++;
    ascentPx = Ttf().FontAscent(impl->font);
    descentPx = Ttf().FontDescent(impl->font);
    heightPx = Ttf().FontHeight(impl->font);
    lineSkipPx = Ttf().FontLineSkip(impl->font);
}

FontFace::~FontFace() = default;

namespace {
using FaceKey = std::tuple<std::string, int, int>;
std::map<FaceKey, std::shared_ptr<FontFace>>& Faces() {
    static std::map<FaceKey, std::shared_ptr<FontFace>> faces;
    return faces;
}
}  // namespace

// Drops only the cache's own references: a face held elsewhere lives on, and the next Get for its
// key opens a second one with a new id. Font files and missing names remembered by FontBytes stay.
void FontFace::ClearCache() {
    Faces().clear();
}

std::shared_ptr<FontFace> FontFace::Get(const std::string& _name, FontStyle _style, int _pixelSize) {
    if (_pixelSize < 1)
        _pixelSize = 1;
    if (_pixelSize > 1000)
        _pixelSize = 1000;
    // The key is built from the clamped size, so requests for 0 and -3 share the entry for 1.
    FaceKey key{_name, int(_style), _pixelSize};
    auto& faces = Faces();
    auto it = faces.find(key);
    if (it != faces.end())
        return it->second;
    if (!InitTtf())
        return nullptr;

    // The style's own file first, then the plain file with a synthesised style, then the fallback.
    std::string styled = _name + StyleSuffix(_style);
    // "fonts/A" in Bold asks for "fonts/ABold" first. Normal adds no suffix, so a second lookup
    // would only repeat this one.
    auto bytes = FontBytes(styled);
    bool synthesise = false;
    if (!bytes && _style != FontStyle::Normal) {
        bytes = FontBytes(_name);
        synthesise = true;
    }
    if (!bytes) {
        // One line per name, however many sizes and styles are asked for.
        static std::set<std::string> reported;
        if (reported.insert(_name).second)
            Log::Error("Font \"{}\" not found in the resources", _name);
        // This test ends the recursion when the fallback font itself is missing. Otherwise the
        // fallback's result, null included, is stored under the requested key, so the search is
        // not repeated.
        if (_name != "fonts/Interface") {
            auto fallback = Get("fonts/Interface", _style, _pixelSize);
            faces[key] = fallback;
            return fallback;
        }
        faces[key] = nullptr;
        return nullptr;
    }
    // The stream reads the buffer in place, which is why Impl keeps a reference to it. The 1
    // passed to OpenFontRW hands the stream over to SDL_ttf for closing. An empty file yields no
    // stream and ends in the error branch below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* font = rw ? Ttf().OpenFontRW(rw, 1, _pixelSize) : nullptr;
    if (!font) {
        Log::Error("Font \"{}\" cannot be opened: {}", styled, TTF_GetError());
        faces[key] = nullptr;
        return nullptr;
    }
    if (synthesise)
        Ttf().SetFontStyle(font, TtfStyle(_style));
    Ttf().SetFontKerning(font, 1);
    auto impl = std::make_unique<Impl>();
    impl->font = font;
    impl->bytes = bytes;
    auto face = std::shared_ptr<FontFace>(new FontFace(std::move(impl), _pixelSize));
    // Many sizes come and go with window sizes: drop the faces nobody holds before growing further.
    if (faces.size() > 96)
        std::erase_if(faces, [](auto& kv) { return !kv.second || kv.second.use_count() == 1; });
    // Stored after the sweep, which also forgets failures, so those are tried again. Faces in use
    // survive it, so the map can grow past 96.
    faces[key] = face;
    return face;
}

float FontFace::Advance(char32_t _c) {
    if (_c < 128 && asciiKnown[_c])
        return asciiAdvance[_c];
    if (_c >= 128) {
        auto it = advances.find(_c);
        if (it != advances.end())
            return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A failed query counts as advance 0 and is cached like any other result.
    if (Ttf().GlyphMetrics32(impl->font, Uint32(_c), &minx, &maxx, &miny, &maxy, &adv) != 0)
        adv = 0;
    float a = float(adv);
    if (_c < 128) {
        asciiAdvance[_c] = a;
        asciiKnown[_c] = true;
    } else {
        advances[_c] = a;
    }
    return a;
}

bool FontFace::HasGlyph(char32_t _c) {
    return Ttf().GlyphIsProvided32(impl->font, Uint32(_c)) != 0;
}

float FontFace::Width(std::string_view _utf8) {
    if (_utf8.empty())
        return 0;
    auto it = widths.find(_utf8);
    if (it != widths.end())
        return it->second;
    // SDL_ttf needs a terminating zero, which a string_view does not promise; scratch supplies it.
    scratch.assign(_utf8);
    int w = 0, h = 0;
    float width;
    if (Ttf().SizeUTF8(impl->font, scratch.c_str(), &w, &h) == 0) {
        width = float(w);
    } else {
        width = 0;
        // When the whole line cannot be measured, its width is the sum of the single advances,
        // without kerning between pairs. Next moves i past each character.
        for (size_t i = 0; i < _utf8.size();) width += Advance(utf8::Next(_utf8, i));
    }
    if (widths.size() > 200000)
        widths.clear();
    // The line is inserted after a possible clear, so the width just measured is kept either way.
    widths.emplace(scratch, width);
    return width;
}

// On empty text or an SDL failure it returns false before _out is touched.
bool FontFace::Render(std::string_view _utf8, PixelBuffer& _out) {
    if (_utf8.empty())
        return false;
    scratch.assign(_utf8);
    SDL_Color white{255, 255, 255, 255};
    // Blended rendering puts the glyph's coverage into alpha, so white pixels can take any colour
    // by multiplication.
    SDL_Surface* s = Ttf().RenderUTF8_Blended(impl->font, scratch.c_str(), white);
    if (!s)
        return false;
    // RGBA32 means the byte order R, G, B, A on every platform, whatever its endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba)
        return false;
    _out.width = rgba->w;
    _out.height = rgba->h;
    _out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded while the output is packed, so rows are copied singly: at width 3
    // and pitch 16, 12 bytes of each 16 are taken.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(_out.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return _out.width > 0 && _out.height > 0;
}

// Only loads the library; TTF_Init is left to the first Get. A Get that arrives during the load
// waits for it, as C++ guarantees for a function's static.
void FontFace::PreloadTextEngine() {
    Ttf();
}

// The text layout's font backend.
std::shared_ptr<FontMetrics> OpenFontMetrics(const std::string& _name, FontStyle _style, int _pixelSize) {
    return FontFace::Get(_name, _style, _pixelSize);
}

}  // namespace fb
