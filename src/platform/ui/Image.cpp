/*
 * Draws a single rectangle, with a picture or, when no sprite is set, a solid colour. Populate
 * narrows the rectangle and its uv in turn, aspect before fill, so the fill amount applies to the
 * fitted picture rather than to the whole rectangle.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"

namespace fb {

void Image::SetSprite(const Sprite& _s) {
    // A sprite is its picture and the part shown of it: the same two draw the same.
    if (shown && shown->picture == _s.picture && shown->rect == _s.rect) {
        // The name is not drawn, so it is updated without marking a change.
        shown->name = _s.name;
        return;
    }
    shown = _s;
    Changed();
}

void Image::ClearSprite() {
    if (!shown)
        return;
    shown.reset();
    Changed();
}

void Image::SetSpritePath(const std::string& _path) {
    auto s = Sprite::Load(_path);
    // A failed load still stores a sprite, because having none would make Populate draw a solid
    // rectangle.
    SetSprite(s ? *s : Sprite::Missing(_path));
}

void Image::SetNativeSize() {
    if (!shown || !shown->valid())
        return;
    Vec2 s = shown->size();
    Object& o = object();
    Rect pr = o.ParentRect();
    o.rect.SetSizeWithCurrentAnchors(0, s.x, pr);
    o.rect.SetSizeWithCurrentAnchors(1, s.y, pr);
}

void Image::Populate(DrawList& _list, const GraphicContext& _ctx) {
    Color c = DrawColor(_ctx.alpha);
    if (c.a <= 0)
        return;
    Rect r = _ctx.rect;
    if (r.width <= 0 || r.height <= 0)
        return;
    Rect uv{0, 0, 1, 1};
    if (shown) {
        if (!shown->valid())
            return;  // a missing picture stays transparent
        uv = shown->uv();
        if (keepAspect) {
            Vec2 s = shown->size();
            float ratio = s.x / s.y;
            // Fit inside and keep the pivot's point where it was.
            Vec2 pivot = object().rect.pivot();
            // A square sprite in a 200x100 rectangle has ratio 1 against 2, so the width shrinks
            // to 100; with pivot 0.5 the left edge moves by 50 and the picture is centred.
            if (r.width / r.height > ratio) {
                float w = r.height * ratio;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                float h = r.width / ratio;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    if (imageType == Type::Filled) {
        float f = std::clamp(amount, 0.f, 1.f);
        if (f <= 0)
            return;
        if (method == FillMethod::Horizontal) {
            float w = r.width * f;
            float du = uv.width * f;
            // Rectangle and uv shrink together, so the picture is cut, not squeezed. At width 200
            // and amount 0.25, origin 1 shows the right 50 units with the last quarter of the uv;
            // other values fill from the left.
            if (origin == 1) {
                r.x += r.width - w;
                uv.x += uv.width - du;
            }
            r.width = w;
            uv.width = du;
        } else {
            // v runs down the picture while y runs up the screen: the bottom part has the larger v.
            float h = r.height * f;
            float dv = uv.height * f;
            if (origin == 1) {
                r.y += r.height - h;
            } else {
                uv.y += uv.height - dv;
            }
            r.height = h;
            uv.height = dv;
        }
    }
    if (shown)
        _list.AddPicture(r, c, shown->picture, uv);
    else
        _list.AddSolid(r, c);
}

void Image::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    Graphic::ReadProperties(_p, _ctx);
    std::string path;
    // A missing or empty path leaves the current sprite in place.
    if (_ctx.Read(_p, "sprite", path) && !path.empty()) {
        auto s = Sprite::Load(path);
        if (!s)
            _ctx.Error("picture \"{}\" not found", path);
        SetSprite(s ? *s : Sprite::Missing(path));
    }
    _ctx.Read(_p, "preserveAspect", keepAspect);
    _ctx.ReadEnum(_p, "imageType", imageType, {{"Simple", Type::Simple}, {"Filled", Type::Filled}});
    _ctx.ReadEnum(_p, "fillMethod", method,
                  {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    _ctx.Read(_p, "fillOrigin", origin);
    _ctx.Read(_p, "fillAmount", amount);
    // The fields above are read directly, without Assign, so the change is marked here once for
    // all of them.
    Changed();
}

}  // namespace fb
