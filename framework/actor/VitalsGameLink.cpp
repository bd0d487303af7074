#include "framework/actor/VitalsGameLink.h"

#include "platform/core/Log.h"

namespace Varnholt {

namespace {

// Stands in while the game has registered nothing.
class UnlinkedGame final : public VitalsGameLink {
public:
    bool DeductTargetHealth(platform::Transform&, int) override {
        Missing();
        return false;
    }
    void SetPlayerDead() override { Missing(); }
    bool FailRunningJob() override {
        Missing();
        return false;
    }
    void Save() override { Missing(); }

private:
    void Missing() {
        // One flag serves all four calls, so whichever comes first logs the warning and the rest
        // stay quiet.
        if (told_) return;
        told_ = true;
        platform::Log::Warning(
            "vitals: no game link registered; deaths fail no job and save nothing, targets take no damage");
    }
    bool told_ = false;
};

UnlinkedGame& StandIn() {
    static UnlinkedGame standIn;
    return standIn;
}

VitalsGameLink*& Registered() {
    // A local static is set up on first use, so Register also works during static initialisation.
    static VitalsGameLink* registered = nullptr;
    return registered;
}

}  // namespace

void VitalsGameLink::Register(VitalsGameLink* link) {
    Registered() = link;
}

VitalsGameLink& VitalsGameLink::Current() {
    VitalsGameLink* link = Registered();
    return link ? *link : StandIn();
}

}  // namespace Varnholt
