#pragma once
// Draws the particles of the ParticleSystem on its object into the canvas, at the object's place in
// the tree: whatever comes later in the tree (the picture layers in front of an effect) draws over
// them, and whatever comes earlier lies under them. Each particle is a round spot made in code (look
// "Soft", with a body, or "Haze", a rimless bell for fog and smoke), a plain square ("Solid"), or a
// picture of the store (sprite), tinted by the particle's colour times the graphic's colour and the
// alpha of the regions above it. The particles go into the draw list as one run of quads, which
// the rasteriser paints in one pass. Particles never take taps.
//
// Billboard draws a particle as its size wide and size / aspect high. Stretch draws a streak along its motion
// (rain, gusts): as wide as the particle and size x lengthScale + speed x speedScale long. The
// canvas draws upright quads only, so a slanted streak is laid as a few overlapping upright pieces.
//
// Large faint haze (fog banks, smoke: Billboard, look Haze, particles 150 canvas units or more on
// average, none above 0.4 alpha) is drawn into a reduced layer instead (ParticleLayer.h), unless
// reducedLayer is off.
#include <optional>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace fb {

class ParticleSystem;

class UIParticles : public Graphic {
public:
    enum class RenderMode { Billboard, Stretch };
    enum class Look { Soft, Haze, Solid };

    RenderMode renderMode = RenderMode::Billboard;
    Look look = Look::Soft;
    float aspect = 1;  // Billboard: width over height
    float lengthScale = 1;
    float speedScale = 0;
    std::optional<Sprite> sprite;  // in place of the soft spot
    bool reducedLayer = true;

    UIParticles() { SetRaycastTarget(false); }

    // The system drawn: the one on the same object.
    ParticleSystem* system() const;

    void Populate(DrawList& _list, const GraphicContext& _ctx) override;
    bool HitTest(Vec2, const GraphicContext&) const override { return false; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "UIParticles"; }

private:
    // Whether this frame's particles go to the reduced layer (_scale: canvas units per local unit).
    bool Layered(const ParticleSystem& _ps, Color _tint, float _scale) const;
};

}  // namespace fb
