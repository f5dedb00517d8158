/*
 * Decides for each frame whether its plan has to reach the backend, and keeps the counters that
 * describe the outcome. BeginFrame empties the plan at the target's current size, the caller fills
 * it, and DrawFrame hashes it and then paints, postpones or skips it. The plan stays in place
 * until the next BeginFrame, which is what lets SaveScreenshot paint it again.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/device/Log.h"

namespace fb {
namespace {

class NullRasteriser final : public Rasteriser {
public:
    // Sizes are raised to at least 1, here and in Resize: 0 x -5 becomes 1 x 1.
    NullRasteriser(int _w, int _h) : w(std::max(1, _w)), h(std::max(1, _h)) {}
    void TargetSize(int& _w, int& _h) override {
        _w = w;
        _h = h;
    }
    bool offscreen() const override { return true; }
    void Paint(const FramePlan&, unsigned long) override {}
    bool SavePng(const std::string& _path) override {
        Log::Error("Screenshot \"{}\": this run draws no pixels", _path);
        return false;
    }
    void Resize(int _w, int _h) override {
        w = std::max(1, _w);
        h = std::max(1, _h);
    }

private:
    int w, h;
};

}  // namespace

Renderer::Renderer(std::unique_ptr<Rasteriser> _backend, bool _drawOnDemand)
    : backend(std::move(_backend)), onDemand(_drawOnDemand) {
    UpdateSize();
}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateNull(int _w, int _h) {
    return std::make_unique<Renderer>(std::make_unique<NullRasteriser>(_w, _h), true);
}

void Renderer::UpdateSize() {
    int ow = 0, oh = 0;
    backend->TargetSize(ow, oh);
    if (ow != w || oh != h) {
        w = ow;
        h = oh;
        invalid = true;
    }
    Device::SetScreenSize(w, h);
}

FramePlan& Renderer::BeginFrame() {
    UpdateSize();
    plan.Reset(w, h);
    return plan;
}

void Renderer::DrawFrame() {
    uint64_t hash = plan.Hash();
    // picturesArrived() is asked last, and only when the three tests before it are false.
    redrawn = invalid || !hasDrawn || hash != lastHash || backend->picturesArrived();
    if (redrawn) {
        ++redraws;
        idleCalls = 0;
        // Several changed frames cost at most one paint: after three of them redraws is 3, and a
        // screenshot paints the third plan alone.
        if (onDemand && backend->offscreen()) {
            pendingRaster = true;
        } else {
            backend->Paint(plan, redraws);
            backend->Present();
        }
        lastHash = hash;
        hasDrawn = true;
        invalid = false;
    } else {
        ++idleCalls;
    }
    // Runs on skipped frames too, where redraws stands still and only idleCalls grows.
    backend->Evict(redraws, idleCalls, grace);
}

bool Renderer::SaveScreenshot(const std::string& _pngPath) {
    if (!hasDrawn) {
        Log::Error("Screenshot \"{}\": nothing has been drawn yet", _pngPath);
        return false;
    }
    // A window's back buffer is undefined after presenting: the last frame is painted again.
    if (pendingRaster || !backend->offscreen()) {
        // The repeated paint passes the count its frame was recorded under; redraws does not move.
        backend->Paint(plan, redraws);
        pendingRaster = false;
    }
    return backend->SavePng(_pngPath);
}

bool Renderer::PollWindowEvents() {
    if (backend->offscreen())
        return false;
    WindowInput r = backend->PollEvents();
    if (r.resized)
        UpdateSize();
    if (r.resized || r.exposed)
        invalid = true;
    return r.quit;
}

bool Renderer::picturesPending() const {
    return backend->picturesPending();
}

void Renderer::WaitForEvents(int _ms) {
    if (!backend->offscreen())
        backend->WaitForEvents(_ms);
}

void Renderer::Resize(int _w, int _h) {
    backend->Resize(std::max(1, _w), std::max(1, _h));
    invalid = true;
    UpdateSize();
}

bool Renderer::isOffscreen() const {
    return backend->offscreen();
}
size_t Renderer::textureCount() const {
    return backend->textureCount();
}
void Renderer::SetTextureGrace(int _frames) {
    grace = std::max(0, _frames);
}
void Renderer::SetDrawOnDemand(bool _onDemand) {
    onDemand = _onDemand;
    invalid = true;
}

}  // namespace fb
