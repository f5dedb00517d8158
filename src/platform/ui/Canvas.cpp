/*
 * Lays out a tree of widgets, collects what it draws and finds the graphic under a point. Refresh
 * derives the pixel rectangle, scale and size that the coordinate conversions use, so it has to
 * run before them; InDrawOrder refreshes each canvas it returns. Drawing and raycasting walk the
 * same tree with the same placement, in opposite orders. Pass keeps the collected list between
 * frames and collects again when the root's change stamp, a moving picture or an unreported
 * graphic demands it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Picture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiKinds.h"

namespace fb {
namespace {

// localRect is in the node's own space; rect is the same area in canvas units after transform.
struct NodeState {
    WorldTransform transform;
    Rect localRect;
    Rect rect;
};

NodeState Place(const Object& _o, const WorldTransform& _parentWt, const Rect& _parentLocal) {
    NodeState s;
    Vec2 pos = _o.rect.LocalPosition(_parentLocal);
    s.transform = {_parentWt.Apply(pos),
                   _parentWt.scale * Vec2{_o.rect.localScale().x, _o.rect.localScale().y}};
    s.localRect = _o.rect.LocalRect(_parentLocal);
    s.rect = s.transform.Apply(s.localRect);
    return s;
}

// Both walks skip components that are disabled or destroyed but still in the list.
bool Usable(const Component& _c) {
    return _c.enabled() && !_c.IsDestroyed();
}

// Draws depth first, a node before its children, so children cover their parent. An inactive node
// hides its whole subtree.
void CollectNode(const Object& _o, const WorldTransform& _pwt, const Rect& _plocal, float _alpha,
                 DrawList& _out, int& _unreported) {
    if (!_o.activeSelf() || _o.IsDestroyed())
        return;
    float alpha = _alpha;
    bool mask = false;
    bool graphics = false;
    // A first pass over the components settles alpha and masking before anything is drawn, so a
    // receiver or mask listed after a graphic still affects it. Alphas multiply: 0.5 inside 0.5
    // gives 0.25.
    for (auto& c : _o.components()) {
        if (!Usable(*c))
            continue;
        uint8_t kind = UiKindOf(*c);
        if (kind & kUiInputReceiver)
            alpha *= static_cast<const InputReceiver*>(c.get())->alpha();
        if (kind & kUiRectMask)
            mask = true;
        if (kind & kUiGraphic)
            graphics = true;
    }
    // Leaves before PushClip, so pushes and pops stay paired.
    if (alpha <= 0)
        return;  // a fully faded region draws nothing
    NodeState s = Place(_o, _pwt, _plocal);
    // Pushed before the node's own graphics, so the mask clips them as well as the children.
    if (mask)
        _out.PushClip(s.rect);
    if (graphics) {
        GraphicContext ctx{s.transform, s.localRect, s.rect, alpha};
        for (auto& c : _o.components())
            if (Usable(*c) && (UiKindOf(*c) & kUiGraphic)) {
                auto* g = static_cast<Graphic*>(c.get());
                g->Populate(_out, ctx);
                // One such graphic is enough to stop Pass from reusing the list.
                if (!g->ReportsChanges())
                    ++_unreported;
            }
    }
    for (auto& k : _o.children()) CollectNode(*k, s.transform, s.localRect, alpha, _out, _unreported);
    if (mask)
        _out.PopClip();
}

// Returns the first hit in reverse drawing order, which is the top-most one. Unlike CollectNode it
// does not stop at alpha 0; alpha only reaches HitTest through the context.
Graphic* RaycastNode(const Object& _o, const WorldTransform& _pwt, const Rect& _plocal, float _alpha,
                     Vec2 _p) {
    if (!_o.activeSelf() || _o.IsDestroyed())
        return nullptr;
    float alpha = _alpha;
    bool mask = false;
    for (auto& c : _o.components()) {
        if (!Usable(*c))
            continue;
        uint8_t kind = UiKindOf(*c);
        if (kind & kUiInputReceiver) {
            auto* r = static_cast<const InputReceiver*>(c.get());
            // Gives up this node and everything below it; the search goes on with siblings and
            // parents behind it.
            if (!r->blocksRaycasts())
                return nullptr;  // the region lets taps through
            alpha *= r->alpha();
        }
        if (kind & kUiRectMask)
            mask = true;
    }
    NodeState s = Place(_o, _pwt, _plocal);
    // Children are skipped too, because drawing clips them to the same rectangle.
    if (mask && !s.rect.Contains(_p))
        return nullptr;
    // Later siblings are drawn over earlier ones, children over their parent: test in reverse.
    const auto& kids = _o.children();
    // Testing i before lowering it lets the unsigned index reach 0 without wrapping: three
    // children are tested as 2, 1, 0.
    for (size_t i = kids.size(); i-- > 0;)
        if (Graphic* g = RaycastNode(*kids[i], s.transform, s.localRect, alpha, _p))
            return g;
    GraphicContext ctx{s.transform, s.localRect, s.rect, alpha};
    const auto& comps = _o.components();
    for (size_t i = comps.size(); i-- > 0;) {
        if (!Usable(*comps[i]) || !(UiKindOf(*comps[i]) & kUiGraphic))
            continue;
        auto* g = static_cast<Graphic*>(comps[i].get());
        if (g->raycastTarget() && g->HitTest(_p, ctx))
            return g;
    }
    return nullptr;
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    return gameObject() && object().parent() == nullptr;
}

// Null also when the camera is gone or switched off; the canvas then covers the whole screen and
// sorts with the overlays.
Camera* Canvas::camera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera)
        return nullptr;
    Camera* c = worldCamera.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void Canvas::Refresh() {
    if (!IsRootCanvas())
        return;
    int sw = Device::ScreenWidth(), sh = Device::ScreenHeight();
    Camera* cam = camera();
    pixelRect = cam ? cam->PixelRect(sw, sh) : Rect{0, 0, float(sw), float(sh)};
    // The scaler is looked up only when the tree version differs, so the kept pointer relies on
    // that version changing when a scaler is added or removed.
    if (scalerVersion != object().world().treeVersionNow()) {
        scalerVersion = object().world().treeVersionNow();
        scalerFound = object().GetComponent<CanvasScaler>();
    }
    CanvasScaler* scaler = scalerFound;
    scale = (scaler && scaler->enabled()) ? scaler->ComputeScale({pixelRect.width, pixelRect.height}) : 1.f;
    // Keeps the divisions here and in ScreenToCanvas away from zero.
    if (scale <= 0)
        scale = 1;
    // A 3840 x 2160 pixel rectangle at scale 2 gives a canvas of 1920 x 1080 units.
    size = {pixelRect.width / scale, pixelRect.height / scale};
    object().SetRootRect({0, 0, size.x, size.y});
    // The canvas's own rectangle is driven: it is the whole canvas.
    object().rect.Stretch();
    object().rect.SetPivot({0.5f, 0.5f});
    object().rect.SetLocalScale({1, 1, 1});
}

Rect Canvas::PixelRect() const {
    return pixelRect;
}
float Canvas::ScaleFactor() const {
    return scale;
}
Vec2 Canvas::Size() const {
    return size;
}

// Flips y, then removes the rectangle's origin and the scale. On a screen 1080 high, with origin 0
// and scale 2, (200, 80) becomes (100, 500); CanvasToScreen turns it back.
Vec2 Canvas::ScreenToCanvas(Vec2 _p) const {
    float yUp = float(Device::ScreenHeight()) - _p.y;
    return {(_p.x - pixelRect.x) / scale, (yUp - pixelRect.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 _c) const {
    float x = pixelRect.x + _c.x * scale;
    float yUp = pixelRect.y + _c.y * scale;
    return {x, float(Device::ScreenHeight()) - yUp};
}

bool Canvas::ContainsScreenPoint(Vec2 _p) const {
    float yUp = float(Device::ScreenHeight()) - _p.y;
    return pixelRect.Contains({_p.x, yUp});
}

struct Canvas::Counts {
    bool check = false;
    unsigned long mismatches = 0;
    unsigned long reused = 0;
    unsigned long collected = 0;
};

// Appends to _out without clearing it, and leaves the cache alone.
void Canvas::Collect(DrawList& _out) {
    int unreported = 0;
    if (!IsRootCanvas())
        return;
    const Object& o = object();
    CollectNode(o, WorldTransform{}, o.ParentRect(), 1, _out, unreported);
}

// Clears first because the same pass is filled again and again; a canvas that is not a root ends
// with an empty list.
void Canvas::CollectInto(CanvasPass& _pass, int& _unreported) {
    _pass.list.Clear();
    _unreported = 0;
    if (!IsRootCanvas())
        return;
    const Object& o = object();
    CollectNode(o, WorldTransform{}, o.ParentRect(), 1, _pass.list, _unreported);
}

// The stamp covers changes marked in the tree. Pixel pictures can get a new frame without such a
// mark, so their versions are compared one by one.
bool Canvas::Reusable() const {
    if (!cache.valid || cache.unreported > 0 || cache.stamp != object().changeStamp())
        return false;
    for (auto& [picture, version] : cache.moving)
        if (picture->version() != version)
            return false;
    return true;
}

// Returns the cache's own pass, which a later call rewrites in place, so a holder sees the new
// contents.
std::shared_ptr<const CanvasPass> Canvas::Pass() {
    Counts& counts = object().world().Local<Counts>();
    if (!cache.pass)
        cache.pass = std::make_shared<CanvasPass>();
    CanvasPass& p = *cache.pass;
    if (Reusable()) {
        ++counts.reused;
        if (counts.check) {
            CanvasPass fresh;
            int unreported = 0;
            CollectInto(fresh, unreported);
            if (fresh.list.Hash() != p.list.Hash()) {
                ++counts.mismatches;
                Log::Error(
                    "Canvas \"{}\" was about to be drawn as before, but its tree has changed "
                    "without being marked",
                    object().name);
                p.list = std::move(fresh.list);
            }
        }
    } else {
        ++counts.collected;
        // Stamped before collecting: a change marked while it collects (a text laid out lazily)
        // leaves the list to be made again on the next frame.
        cache.stamp = object().changeStamp();
        CollectInto(p, cache.unreported);
        cache.moving.clear();
        // Only pictures with a pixel source are remembered, with the version that was just
        // collected.
        for (const DrawCommand& c : p.list.commands())
            if (c.kind == DrawCommand::Kind::Picture && c.picture &&
                c.picture->source() == Picture::Source::Pixels)
                cache.moving.emplace_back(c.picture.get(), c.picture->version());
        cache.valid = true;
    }
    // Set for a reused list too, since Refresh may have changed both after it was collected.
    p.pixelRect = pixelRect;
    p.scale = scale;
    return cache.pass;
}

void Canvas::SetCheckReuse(World& _world, bool _on) {
    _world.Local<Counts>().check = _on;
}
unsigned long Canvas::reuseMismatches(World& _world) {
    return _world.Local<Counts>().mismatches;
}
unsigned long Canvas::passesReused(World& _world) {
    return _world.Local<Counts>().reused;
}
unsigned long Canvas::passesCollected(World& _world) {
    return _world.Local<Counts>().collected;
}

// Takes canvas units, so screen positions go through ScreenToCanvas first.
Graphic* Canvas::Raycast(Vec2 _p) const {
    if (!IsRootCanvas())
        return nullptr;
    const Object& o = object();
    return RaycastNode(o, WorldTransform{}, o.ParentRect(), 1, _p);
}

namespace {
// The enabled canvases on active roots, in the order of the roots, while the tree keeps its shape.
struct RootCanvases {
    unsigned long version = 0;
    std::vector<Canvas*> list;
};
}  // namespace

std::vector<Canvas*> Canvas::InDrawOrder(World& _world) {
    auto& roots = _world.Local<RootCanvases>();
    // Active and enabled states are read only while rebuilding, so the kept list relies on the
    // tree version changing with them.
    if (roots.version != _world.treeVersionNow()) {
        roots.version = _world.treeVersionNow();
        roots.list.clear();
        for (Object* r : _world.AllRoots()) {
            if (r->IsDestroyed() || !r->activeSelf())
                continue;
            if (auto* c = r->GetComponent<Canvas>(); c && c->enabled())
                roots.list.push_back(c);
        }
    }
    // Sorts a copy, so the kept list stays in root order, which decides ties. Each canvas is
    // refreshed on every call because the screen can change while the tree does not.
    std::vector<Canvas*> out = roots.list;
    for (Canvas* c : out) c->Refresh();
    auto key = [](Canvas* _c) {
        Camera* cam = _c->camera();
        // Compares camera before overlay, then depth, then sortingOrder. Depth 1 with order 5
        // comes before depth 2 with order 0, and an overlay of order -1 comes after both.
        return std::make_tuple(cam ? 0 : 1, cam ? cam->depth : 0.f, _c->sortingOrder);
    };
    std::stable_sort(out.begin(), out.end(), [&](Canvas* _a, Canvas* _b) { return key(_a) < key(_b); });
    return out;
}

// Climbs to the very top, passing over canvases on the way; a top object without an enabled canvas
// gives null.
Canvas* Canvas::RootCanvasOf(const Object& _o) {
    const Object* r = &_o;
    while (r->parent()) r = r->parent();
    auto* c = r->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

void Canvas::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.ReadEnum(_p, "renderMode", renderMode,
                  {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    // Has an effect only in ScreenSpaceCamera mode, since camera() ignores it otherwise.
    _ctx.BindComponent(_p, "worldCamera", worldCamera);
    _ctx.Read(_p, "sortingOrder", sortingOrder);
}

}  // namespace fb
