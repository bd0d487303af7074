#pragma once
// What the world's hazard and fire tests share: authoring a component from JSON as a scene file
// would, and a target that notes every damage record it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actor/IDamageable.h"
#include "framework/player/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"

namespace worldtest {

inline void Author(platform::Component& component, const std::string& fields) {
    platform::JsonFieldReader reader(platform::ReferenceScope::World(), platform::FieldSource{});
    ASSERT_TRUE(reader.ReadComponent(component, platform::Json::parse(fields))) << reader.error();
}

// Takes damage with no health of its own, and notes every record.
class DamageRecorder : public platform::Component, public Varnholt::IDamageable {
    HM_COMPONENT(DamageRecorder)
public:
    std::vector<Varnholt::DamageInfo> hits;
    void TakeDamage(const Varnholt::DamageInfo& damage) override { hits.push_back(damage); }
};
inline const bool kDamageRecorderRegistered = platform::TypeRegistry::Add<DamageRecorder>().done();

}  // namespace worldtest
