#include "platform/ui/UiTextures.h"

namespace platform {
namespace {
UiTextures::Resolver& resolver() {
    static UiTextures::Resolver installed;
    return installed;
}
}  // namespace

void UiTextures::SetResolver(Resolver value) { resolver() = std::move(value); }
void* UiTextures::Resolve(const std::string& assetPath) { return resolver() ? resolver()(assetPath) : nullptr; }
bool UiTextures::hasResolver() { return static_cast<bool>(resolver()); }

}  // namespace platform
