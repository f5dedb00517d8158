/*
 * Fills a particle system's settings from the JSON of its template entry. ReadSystem takes the
 * entry module by module: Module picks out the nested object, and a reader for that module copies
 * its plain values through the TemplateContext and its varying values through ReadCurve,
 * ReadStartColor or ReadGradient. Those three build the new value aside and assign it only when
 * the whole of it is well formed, so a bad one leaves what the system already had. Problems are
 * reported as warnings and reading goes on with the next setting; limits are applied after a value
 * has been read.
 */
#include "platform/particles/ParticleJson.h"

#include <initializer_list>
#include <string_view>

#include "platform/object/TemplateContext.h"
#include "platform/particles/ParticleSystem.h"

namespace fb {
namespace {

using Json = nlohmann::ordered_json;

// Keys an author may write in a module; anything else is most likely a typo that would otherwise
// leave a setting at its default without a word.
void WarnUnknown(const Json& _module, const char* _name, std::initializer_list<std::string_view> _known,
                 TemplateContext& _ctx) {
    // This only reports; it does not stop the known settings from being read. A setting added to a
    // reader must be added to its list of names too, or correct effects would get this warning.
    for (auto it = _module.begin(); it != _module.end(); ++it) {
        bool found = false;
        for (auto k : _known)
            if (it.key() == k)
                found = true;
        if (!found)
            _ctx.Warn("\"{}\" has no setting \"{}\"", _name, it.key());
    }
}

// The module's object, or null (with a warning when it is there but not an object).
const Json* Module(const Json& _props, const char* _name, TemplateContext& _ctx) {
    // A module left out is normal and passes in silence, while "main": 5 or "main": null gets the
    // warning below. The caller treats both alike and leaves that module's settings alone.
    auto it = _props.find(_name);
    if (it == _props.end())
        return nullptr;
    if (!it->is_object()) {
        _ctx.Warn("\"{}\" should be an object of settings, not {}", _name, it->dump());
        return nullptr;
    }
    // Points into _props rather than at a copy, so it must not outlive the entry.
    return &*it;
}

// Reads a list such as [[0, 0.8], [1, 1.2]] into two keys. One malformed pair refuses the whole
// list, and so does an empty list. It gives no warning itself, because the caller knows the
// setting's name and its other accepted forms.
bool ParseKeys(const Json& _v, Curve& _out) {
    if (!_v.is_array() || _v.empty())
        return false;
    Curve c;
    for (auto& k : _v) {
        if (!k.is_array() || k.size() != 2 || !TemplateContext::IsNumber(k[0]) ||
            !TemplateContext::IsNumber(k[1]))
            return false;
        c.keys.push_back({TemplateContext::Float(k[0]), TemplateContext::Float(k[1])});
    }
    c.Sort();
    // Assigned only now, after every key has passed, so a failure part way leaves _out untouched.
    _out = std::move(c);
    return true;
}

bool ParseColor(const Json& _v, Color& _out, TemplateContext& _ctx, const char* _key) {
    // The context's colour reader knows the accepted forms; it reads from an object by key.
    Json holder = Json::object();
    // The wrapper object uses the caller's key, so that the context reads the colour under the
    // setting's real name.
    holder[_key] = _v;
    return _ctx.Read(holder, _key, _out);
}

void ReadMain(MainModule& _m, const Json& _j, TemplateContext& _ctx) {
    WarnUnknown(_j, "main",
                {"duration", "loop", "prewarm", "startDelay", "playOnAwake", "startLifetime", "startSpeed",
                 "startSize", "startRotation", "startColor", "gravityModifier", "simulationSpace",
                 "simulationSpeed", "maxParticles"},
                _ctx);
    // Each setting that is absent keeps the value already in _m, which is why the limits further
    // down can test the fields without asking whether they were written.
    _ctx.Read(_j, "duration", _m.duration);
    _ctx.Read(_j, "loop", _m.loop);
    _ctx.Read(_j, "prewarm", _m.prewarm);
    _ctx.Read(_j, "startDelay", _m.startDelay);
    _ctx.Read(_j, "playOnAwake", _m.playOnAwake);
    ParticleJson::ReadCurve(_j, "startLifetime", _m.startLifetime, _ctx);
    ParticleJson::ReadCurve(_j, "startSpeed", _m.startSpeed, _ctx);
    ParticleJson::ReadCurve(_j, "startSize", _m.startSize, _ctx);
    ParticleJson::ReadCurve(_j, "startRotation", _m.startRotation, _ctx);
    ParticleJson::ReadStartColor(_j, "startColor", _m.startColor, _ctx);
    ParticleJson::ReadCurve(_j, "gravityModifier", _m.gravityModifier, _ctx);
    _ctx.ReadEnum(_j, "simulationSpace", _m.simulationSpace,
                  {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    _ctx.Read(_j, "simulationSpeed", _m.simulationSpeed);
    _ctx.Read(_j, "maxParticles", _m.maxParticles);
    // The warning comes before the assignment so that it shows the author's number: a duration of
    // 0 is reported as 0 and becomes 5, one of 7200 is reported as 7200 and becomes 3600.
    if (_m.duration <= 0) {
        _ctx.Warn("\"main\": duration {} is not positive; 5 seconds used", _m.duration);
        _m.duration = 5;
    }
    if (_m.duration > ParticleJson::kMaxDuration) {
        _ctx.Warn("\"main\": duration {} is over the limit; {} seconds used", _m.duration,
                  ParticleJson::kMaxDuration);
        _m.duration = float(ParticleJson::kMaxDuration);
    }
    if (_m.startDelay > ParticleJson::kMaxDuration) {
        _ctx.Warn("\"main\": startDelay {} is over the limit; {} seconds used", _m.startDelay,
                  ParticleJson::kMaxDuration);
        _m.startDelay = float(ParticleJson::kMaxDuration);
    }
    // A negative count becomes 0 without a warning; only the upper limit is reported.
    if (_m.maxParticles < 0)
        _m.maxParticles = 0;
    if (_m.maxParticles > ParticleJson::kMaxParticles) {
        _ctx.Warn("\"main\": maxParticles {} is over the limit; {} used", _m.maxParticles,
                  ParticleJson::kMaxParticles);
        _m.maxParticles = ParticleJson::kMaxParticles;
    }
}

// A burst's count, brought within 0..ParticleJson::kMaxParticles (no more can be alive at once anyway).
int BurstCount(const Json& _v, TemplateContext& _ctx) {
    // The caller must have checked IsNumber, since the result is used without a test. The limit is
    // compared as a double because converting a number too large for an int is undefined. So 2.9
    // gives 2, -3 gives 0 and 1e12 gives 10000.
    double d = *TemplateContext::Number(_v);
    if (d > ParticleJson::kMaxParticles) {
        _ctx.Warn("\"emission\": a burst's count {} is over the limit; {} used", d,
                  ParticleJson::kMaxParticles);
        return ParticleJson::kMaxParticles;
    }
    return d < 0 ? 0 : int(d);
}

void ReadBursts(EmissionModule& _e, const Json& _list, TemplateContext& _ctx) {
    if (!_list.is_array()) {
        _ctx.Warn("\"emission\": \"bursts\" should be a list, not {}", _list.dump());
        return;
    }
    // Cleared only once the value is known to be a list: a wrong form keeps the bursts that were
    // there, a list replaces them all, and an empty list removes them.
    _e.bursts.clear();
    for (auto& b : _list) {
        if (!b.is_object()) {
            _ctx.Warn("\"emission\": a burst should be an object, not {}", b.dump());
            // One bad entry is dropped and the rest of the list still counts.
            continue;
        }
        WarnUnknown(b, "burst", {"time", "count", "cycles", "interval", "probability"}, _ctx);
        ParticleBurst burst;
        _ctx.Read(b, "time", burst.time);
        // A count of 5 sets both ends to 5, and [3, 8] sets 3 and 8. With no count, or one of
        // another form, both stay 0, yet the burst is still added.
        auto c = b.find("count");
        if (c != b.end() && TemplateContext::IsNumber(*c)) {
            burst.minCount = burst.maxCount = BurstCount(*c, _ctx);
        } else if (c != b.end() && c->is_array() && c->size() == 2 && TemplateContext::IsNumber((*c)[0]) &&
                   TemplateContext::IsNumber((*c)[1])) {
            burst.minCount = BurstCount((*c)[0], _ctx);
            burst.maxCount = BurstCount((*c)[1], _ctx);
        } else if (c != b.end()) {
            _ctx.Warn("\"emission\": a burst's count should be a number or [min, max], not {}", c->dump());
        }
        _ctx.Read(b, "cycles", burst.cycles);
        // Only the upper end is limited, so 0 passes through with its own meaning of repeating
        // until the cycle ends.
        if (burst.cycles > ParticleJson::kMaxBurstCycles) {
            _ctx.Warn("\"emission\": a burst's cycles {} is over the limit; {} used", burst.cycles,
                      ParticleJson::kMaxBurstCycles);
            burst.cycles = ParticleJson::kMaxBurstCycles;
        }
        _ctx.Read(b, "interval", burst.repeatInterval);
        _ctx.Read(b, "probability", burst.probability);
        _e.bursts.push_back(burst);
    }
}

void ReadEmission(EmissionModule& _e, const Json& _j, TemplateContext& _ctx) {
    WarnUnknown(_j, "emission", {"enabled", "rateOverTime", "bursts"}, _ctx);
    // Emission is on by default, so unlike the modules after "shape" it needs no switching on
    // before this read.
    _ctx.Read(_j, "enabled", _e.enabled);
    ParticleJson::ReadCurve(_j, "rateOverTime", _e.rateOverTime, _ctx);
    // The test has to come first: on a const object, operator[] with a missing key is undefined.
    if (_j.contains("bursts"))
        ReadBursts(_e, _j["bursts"], _ctx);
}

void ReadShape(ShapeModule& _s, const Json& _j, TemplateContext& _ctx) {
    WarnUnknown(_j, "shape",
                {"enabled", "shapeType", "radius", "radiusThickness", "arc", "position", "rotation", "scale",
                 "spread"},
                _ctx);
    _ctx.Read(_j, "enabled", _s.enabled);
    _ctx.ReadEnum(_j, "shapeType", _s.shapeType,
                  {{"Box", ShapeModule::Type::Box},
                   {"Circle", ShapeModule::Type::Circle},
                   {"Edge", ShapeModule::Type::Edge}});
    // All of these are read whatever the shapeType, so a radius written for a Box is accepted
    // without a warning.
    _ctx.Read(_j, "radius", _s.radius);
    _ctx.Read(_j, "radiusThickness", _s.radiusThickness);
    _ctx.Read(_j, "arc", _s.arc);
    _ctx.Read(_j, "position", _s.position);
    _ctx.Read(_j, "rotation", _s.rotation);
    _ctx.Read(_j, "scale", _s.scale);
    _ctx.Read(_j, "spread", _s.spread);
}

}  // namespace

// Tries the accepted forms from the simplest on and returns at the first that fits. An absent key
// returns false without a warning, and _out changes only together with a true result.
bool ParticleJson::ReadCurve(const Json& _obj, const char* _key, MinMaxCurve& _out, TemplateContext& _ctx) {
    auto it = _obj.find(_key);
    if (it == _obj.end())
        return false;
    const Json& v = *it;
    if (TemplateContext::IsNumber(v)) {
        _out = MinMaxCurve::Constant(TemplateContext::Float(v));
        return true;
    }
    // Two plain numbers are always a range, so [10, 14] means anywhere between the two. Curve keys
    // therefore have to sit inside an object, where they cannot be mistaken for one.
    if (v.is_array() && v.size() == 2 && TemplateContext::IsNumber(v[0]) && TemplateContext::IsNumber(v[1])) {
        _out = MinMaxCurve::Range(TemplateContext::Float(v[0]), TemplateContext::Float(v[1]));
        return true;
    }
    if (v.is_object()) {
        Curve a, b;
        // The exact size refuses mixtures: an object with both "curve" and "min" matches neither
        // form and ends at the warning, instead of having one half ignored.
        if (v.size() == 1 && v.contains("curve") && ParseKeys(v["curve"], a)) {
            _out = MinMaxCurve::OfCurve(std::move(a));
            return true;
        }
        if (v.size() == 2 && v.contains("min") && v.contains("max") && ParseKeys(v["min"], a) &&
            ParseKeys(v["max"], b)) {
            _out = MinMaxCurve::Between(std::move(a), std::move(b));
            return true;
        }
    }
    // Every present but unusable value arrives here, including an object whose keys failed to
    // parse. The doubled braces are the formatter's way of writing a single one.
    _ctx.Warn(
        "\"{}\" should be a number, [min, max], {{\"curve\": [[t, v], ...]}} or {{\"min\": [[t, v], ...], "
        "\"max\": [[t, v], ...]}}, not {}",
        _key, v.dump());
    return false;
}

bool ParticleJson::ReadStartColor(const Json& _obj, const char* _key, MinMaxGradient& _out,
                                  TemplateContext& _ctx) {
    auto it = _obj.find(_key);
    if (it == _obj.end())
        return false;
    Color a, b;
    // No single colour is taken as an object, so an object can only mean the "min" and "max" pair;
    // a string or a list goes on to the colour reader below.
    if (it->is_object()) {
        if (it->size() == 2 && it->contains("min") && it->contains("max") &&
            ParseColor((*it)["min"], a, _ctx, _key) && ParseColor((*it)["max"], b, _ctx, _key)) {
            _out = MinMaxGradient::Between(a, b);
            return true;
        }
        _ctx.Warn("\"{}\" should be a colour or {{\"min\": colour, \"max\": colour}}, not {}", _key,
                  it->dump());
        return false;
    }
    if (!ParseColor(*it, a, _ctx, _key))
        return false;
    _out = MinMaxGradient::Single(a);
    return true;
}

// Both key lists are optional, and an empty object gives a gradient without keys. A single bad key
// refuses the whole gradient, so a fade is never half replaced.
bool ParticleJson::ReadGradient(const Json& _obj, const char* _key, Gradient& _out, TemplateContext& _ctx) {
    auto it = _obj.find(_key);
    if (it == _obj.end())
        return false;
    if (!it->is_object()) {
        _ctx.Warn(
            "\"{}\" should be {{\"colorKeys\": [[t, colour], ...], \"alphaKeys\": [[t, a], ...]}}, not {}",
            _key, it->dump());
        return false;
    }
    WarnUnknown(*it, _key, {"colorKeys", "alphaKeys"}, _ctx);
    Gradient g;
    bool ok = true;
    if (it->contains("colorKeys")) {
        const Json& keys = (*it)["colorKeys"];
        ok = keys.is_array();
        // Testing ok in the loop condition stops at the first bad key, and also keeps the loop
        // from running at all when keys is not a list.
        for (size_t i = 0; ok && i < keys.size(); ++i) {
            const Json& k = keys[i];
            Color c;
            // The order of the tests matters: k[0] and k[1] may be touched only after the size is
            // known to be 2.
            ok = k.is_array() && k.size() == 2 && TemplateContext::IsNumber(k[0]) &&
                 ParseColor(k[1], c, _ctx, "colorKeys");
            if (ok)
                g.colorKeys.push_back({TemplateContext::Float(k[0]), c});
        }
    }
    if (ok && it->contains("alphaKeys")) {
        const Json& keys = (*it)["alphaKeys"];
        ok = keys.is_array();
        for (size_t i = 0; ok && i < keys.size(); ++i) {
            const Json& k = keys[i];
            ok = k.is_array() && k.size() == 2 && TemplateContext::IsNumber(k[0]) &&
                 TemplateContext::IsNumber(k[1]);
            if (ok)
                g.alphaKeys.push_back({TemplateContext::Float(k[0]), TemplateContext::Float(k[1])});
        }
    }
    if (!ok) {
        _ctx.Warn("\"{}\": keys should be [time, colour] and [time, alpha], not {}", _key, it->dump());
        return false;
    }
    g.Sort();
    _out = std::move(g);
    return true;
}

void ParticleJson::ReadSystem(ParticleSystem& _s, const Json& _p, TemplateContext& _ctx) {
    WarnUnknown(_p, "ParticleSystem",
                {"type", "enabled", "main", "emission", "shape", "velocityOverLifetime", "forceOverLifetime",
                 "colorOverLifetime", "sizeOverLifetime", "noise"},
                _ctx);
    // Modules do not depend on each other, so their order here is free. "type" and "enabled" are
    // accepted above but not read in this method.
    if (const Json* j = Module(_p, "main", _ctx))
        ReadMain(_s.main, *j, _ctx);
    if (const Json* j = Module(_p, "emission", _ctx))
        ReadEmission(_s.emission, *j, _ctx);
    if (const Json* j = Module(_p, "shape", _ctx))
        ReadShape(_s.shape, *j, _ctx);
    if (const Json* j = Module(_p, "velocityOverLifetime", _ctx)) {
        auto& m = _s.velocityOverLifetime;
        WarnUnknown(*j, "velocityOverLifetime", {"enabled", "x", "y", "z", "radial", "speedModifier"}, _ctx);
        // Switched on before "enabled" is read, so that an author's false still wins; the other
        // way round it would be overwritten. The modules below do the same.
        m.enabled = true;
        _ctx.Read(*j, "enabled", m.enabled);
        // Curves left out keep values that change nothing: 0 for the velocities and 1 for
        // speedModifier. An effect can write "x" alone.
        ReadCurve(*j, "x", m.x, _ctx);
        ReadCurve(*j, "y", m.y, _ctx);
        ReadCurve(*j, "z", m.z, _ctx);
        ReadCurve(*j, "radial", m.radial, _ctx);
        ReadCurve(*j, "speedModifier", m.speedModifier, _ctx);
    }
    if (const Json* j = Module(_p, "forceOverLifetime", _ctx)) {
        auto& m = _s.forceOverLifetime;
        WarnUnknown(*j, "forceOverLifetime", {"enabled", "x", "y", "z"}, _ctx);
        m.enabled = true;
        _ctx.Read(*j, "enabled", m.enabled);
        ReadCurve(*j, "x", m.x, _ctx);
        ReadCurve(*j, "y", m.y, _ctx);
        ReadCurve(*j, "z", m.z, _ctx);
    }
    if (const Json* j = Module(_p, "colorOverLifetime", _ctx)) {
        auto& m = _s.colorOverLifetime;
        WarnUnknown(*j, "colorOverLifetime", {"enabled", "color"}, _ctx);
        m.enabled = true;
        _ctx.Read(*j, "enabled", m.enabled);
        // A gradient that is refused does not switch the module off again; it stays on with the
        // gradient it had.
        ReadGradient(*j, "color", m.color, _ctx);
    }
    if (const Json* j = Module(_p, "sizeOverLifetime", _ctx)) {
        auto& m = _s.sizeOverLifetime;
        WarnUnknown(*j, "sizeOverLifetime", {"enabled", "size"}, _ctx);
        m.enabled = true;
        _ctx.Read(*j, "enabled", m.enabled);
        ReadCurve(*j, "size", m.size, _ctx);
    }
    if (const Json* j = Module(_p, "noise", _ctx)) {
        auto& m = _s.noise;
        WarnUnknown(*j, "noise", {"enabled", "strength", "frequency"}, _ctx);
        m.enabled = true;
        _ctx.Read(*j, "enabled", m.enabled);
        // Strength and frequency are single numbers, not curves. Strength starts at 0, so a module
        // giving only a frequency is on but moves nothing.
        _ctx.Read(*j, "strength", m.strength);
        _ctx.Read(*j, "frequency", m.frequency);
    }
}

}  // namespace fb
