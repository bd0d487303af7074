/*
 * Settings components enter one shared list when enabled and leave it when disabled, so the list
 * stays in the order of enabling. The front one is in force; when it is disabled, the next oldest
 * takes over.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<RenderSettings>().done();

// Built on first use, so it exists however early a component asks for it.
std::vector<RenderSettings*>& live() {
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

void RenderSettings::Reflect(FieldVisitor& v) {
    Field(v, "ambientSky", ambientSky);
    Field(v, "ambientGround", ambientGround);
    Field(v, "ambientIntensity", ambientIntensity);
    Field(v, "fog", fog);
    Field(v, "fogMode", fogMode);
    Field(v, "fogColor", fogColor);
    Field(v, "fogStart", fogStart);
    Field(v, "fogEnd", fogEnd);
    Field(v, "fogDensity", fogDensity);
    Field(v, "skyZenith", skyZenith);
    Field(v, "skyHorizon", skyHorizon);
    Field(v, "saturation", saturation);
}

void RenderSettings::OnEnable() {
    live().push_back(this);
}
void RenderSettings::OnDisable() {
    std::erase(live(), this);
}

RenderSettings* RenderSettings::Find() {
    return live().empty() ? nullptr : live().front();
}

const RenderSettings& RenderSettings::Active() {
    // Lives until the program ends, so the returned reference stays valid.
    static const RenderSettings defaults;
    const RenderSettings* found = Find();
    return found ? *found : defaults;
}

}  // namespace platform
