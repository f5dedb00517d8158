#include "platform/particles/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleLayer.h"
#include "platform/particles/ParticlePictures.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesCamera.h"
#include "platform/ui/Canvas.h"

namespace fb {
namespace {

// Below this a particle's colour would round to nothing on screen.
constexpr float kInvisibleAlpha = 1.f / 255.f;
constexpr int kMaxStreakPieces = 12;
// Haze this large (canvas units, on average) and this faint goes to the reduced layer.
constexpr float kLayerMinSize = 150;
constexpr float kLayerMaxAlpha = 0.4f;

struct Drawer {
    DrawList& list;
    std::shared_ptr<Picture> picture;  // null: plain squares
    Rect uv;

    // One quad of the run this effect adds (and the effects before it of the same picture).
    void Quad(Vec2 _centre, float _w, float _h, Color _c) const {
        list.AddQuad({_centre.x - _w / 2, _centre.y - _h / 2, _w, _h}, _c, picture, uv);
    }

    // A streak of _thickness through _centre, _length long along the unit vector _dir.
    void Streak(Vec2 _centre, Vec2 _dir, float _length, float _thickness, Color _c) const {
        float along = _length * std::max(std::fabs(_dir.x), std::fabs(_dir.y));  // the dominant axis
        float across = _length * std::min(std::fabs(_dir.x), std::fabs(_dir.y));
        bool upright = std::fabs(_dir.y) >= std::fabs(_dir.x);
        // Enough pieces that the steps of the staircase stay within the streak's own width.
        int pieces =
            std::clamp(int(std::ceil(across / std::max(_thickness * 0.75f, 0.01f))), 1, kMaxStreakPieces);
        if (pieces == 1) {
            along = std::max(along, _thickness);
            upright ? Quad(_centre, _thickness, along, _c) : Quad(_centre, along, _thickness, _c);
            return;
        }
        // Evenly spaced along the streak, each a half longer than its share so that the soft ends
        // join without gaps.
        float pieceLen = std::max(1.5f * along / float(pieces), _thickness);
        for (int i = 0; i < pieces; ++i) {
            float f = (float(i) + 0.5f) / float(pieces) - 0.5f;
            Vec2 c = _centre + _dir * (_length * f);
            upright ? Quad(c, _thickness, pieceLen, _c) : Quad(c, pieceLen, _thickness, _c);
        }
    }
};

}  // namespace

bool UIParticles::Layered(const ParticleSystem& _ps, Color _tint, float _scale) const {
    if (!reducedLayer || sprite || look != Look::Haze || renderMode != RenderMode::Billboard)
        return false;
    double size = 0;
    float alpha = 0;
    for (const Particle& p : _ps.particles()) {
        size += p.size;
        alpha = std::max(alpha, p.color.a * _tint.a);
    }
    size = size / double(std::max<size_t>(1, _ps.particles().size())) * _scale;
    return size >= kLayerMinSize && alpha <= kLayerMaxAlpha;
}

ParticleSystem* UIParticles::system() const {
    return gameObject() ? object().GetComponent<ParticleSystem>() : nullptr;
}

void UIParticles::Populate(DrawList& _list, const GraphicContext& _ctx) {
    ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0 || !ParticlesCamera::ParticlesVisible(object().world()))
        return;
    Color tint = DrawColor(_ctx.alpha);
    if (tint.a <= 0)
        return;
    Drawer d{_list, nullptr, {0, 0, 1, 1}};
    if (sprite) {
        if (!sprite->valid())
            return;  // a picture that could not be found was reported when it was set
        d.picture = sprite->picture;
        d.uv = sprite->uv();
    } else if (look == Look::Soft) {
        d.picture = ParticlePictures::SoftSpot();
    } else if (look == Look::Haze) {
        d.picture = ParticlePictures::HazeSpot();
    }
    float heightRatio = aspect > 0 ? 1 / aspect : 1;
    // Local particles follow the object; world particles are in canvas space already.
    bool local = ps->main.simulationSpace == SimulationSpace::Local;
    WorldTransform t = local ? _ctx.transform : WorldTransform{};
    float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
    if (Canvas* canvas = Layered(*ps, tint, (sx + sy) / 2) ? Canvas::RootCanvasOf(object()) : nullptr) {
        const auto& cmds = _list.commands();
        ParticleLayer& layer = ParticleLayer::For(object().world(), canvas, _list);
        bool joined = !cmds.empty() && layer.picture() && cmds.back().kind == DrawCommand::Kind::Quads &&
                      cmds.back().picture == layer.picture();
        if (layer.Begin(canvas->Size())) {
            for (const Particle& p : ps->particles()) {
                Color c = Multiply(p.color, tint);
                c = {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                     std::clamp(c.a, 0.f, 1.f)};
                if (c.a < kInvisibleAlpha || p.size <= 0)
                    continue;
                layer.Splat(t.Apply(p.position), p.size * sx, p.size * sy * heightRatio, c);
            }
            layer.Finish();
        }
        if (!joined)
            _list.AddQuad(layer.canvasRect(), Color::White(), layer.picture(), {0, 0, 1, 1});
        return;
    }
    for (const Particle& p : ps->particles()) {
        Color c = Multiply(p.color, tint);
        c.a = std::clamp(c.a, 0.f, 1.f);
        if (c.a < kInvisibleAlpha || p.size <= 0)
            continue;
        c = {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), c.a};
        Vec2 centre = t.Apply(p.position);
        if (renderMode == RenderMode::Billboard) {
            d.Quad(centre, p.size * sx, p.size * sy * heightRatio, c);
            continue;
        }
        Vec2 v = p.drawnVelocity * t.scale;
        float speed = std::sqrt(v.x * v.x + v.y * v.y);
        float thickness = p.size * (sx + sy) / 2;
        float length = thickness * lengthScale + speed * speedScale;
        Vec2 dir = speed > 1e-4f ? v * (1 / speed) : Vec2{0, 1};
        d.Streak(centre, dir, std::max(length, thickness), thickness, c);
    }
}

void UIParticles::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    Graphic::ReadProperties(_p, _ctx);
    _ctx.ReadEnum(_p, "renderMode", renderMode,
                  {{"Billboard", RenderMode::Billboard}, {"Stretch", RenderMode::Stretch}});
    _ctx.ReadEnum(_p, "look", look, {{"Soft", Look::Soft}, {"Haze", Look::Haze}, {"Solid", Look::Solid}});
    _ctx.Read(_p, "aspect", aspect);
    _ctx.Read(_p, "reducedLayer", reducedLayer);
    _ctx.Read(_p, "lengthScale", lengthScale);
    _ctx.Read(_p, "speedScale", speedScale);
    std::string path;
    if (_ctx.Read(_p, "sprite", path) && !path.empty()) {
        auto s = Sprite::Load(path);
        if (!s) {
            // The effect still shows, with the soft spot, rather than vanishing over one picture.
            _ctx.Error("particle picture \"{}\" not found; the soft spot is drawn instead", path);
            sprite.reset();
        } else {
            sprite = *s;
        }
    }
}

}  // namespace fb
