/*
 * Loads equipment infos as the class their file asks for and names their fields for the visitor.
 * LoadAsset first reads the file just for its "type", then hands the path to the loader that
 * AddKind stored under it, or loads the plain class. A derived kind must therefore be registered
 * before its first file is loaded.
 */
#include "framework/equipment/EquipmentItemInfo.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/data/DataAssetFile.h"
#include "platform/data/JsonFile.h"

namespace Varnholt::Equipment {

namespace {
// Built on the first call, so an AddKind run by a static initialiser in another source file finds
// a finished map whatever the order.
std::map<std::string, EquipmentItemInfo::KindLoader, std::less<>>& Kinds() {
    static std::map<std::string, EquipmentItemInfo::KindLoader, std::less<>> kinds;
    return kinds;
}

// The derived kind a file declares, or "" for a plain or unreadable one (its load reports why).
std::string DeclaredKind(const std::string& path) {
    platform::Json document;
    std::string file, error;
    // The error is dropped because the real load reads the file again.
    if (!platform::JsonFile::ReadAsset(path, document, file, error) || !document.is_object()) return "";
    const auto type = document.find("type");
    return type != document.end() && type->is_string() ? type->get<std::string>() : "";
}
}  // namespace

// Registering a type twice keeps the later loader.
bool EquipmentItemInfo::AddKind(const std::string& type, KindLoader loader) {
    Kinds()[type] = loader;
    return true;
}

std::shared_ptr<EquipmentItemInfo> EquipmentItemInfo::LoadAsset(const std::string& path,
                                                                std::string& error) {
    const auto kind = Kinds().find(DeclaredKind(path));
    // A type without a registered loader also ends in the plain load below.
    if (kind != Kinds().end()) return kind->second(path, error);
    return platform::DataAssetFile::Load<EquipmentItemInfo>(path, error);
}

void EquipmentItemInfo::GeneralInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "UseWhileAirborne", UseWhileAirborne);
    Field(v, "UseWhileRunning", UseWhileRunning);
    Field(v, "CanStopReloading", CanStopReloading);
    Field(v, "CrosshairID", CrosshairID);
    Field(v, "StaminaTakePerUse", StaminaTakePerUse);
    Field(v, "MovementSpeedMod", MovementSpeedMod);
}

// Equipping and Unequipping share this layout, so a changed key affects both blocks.
void EquipmentItemInfo::ToggleWeaponStateModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "Duration", Duration);
    Field(v, "AnimationSpeed", AnimationSpeed);
    Field(v, "Audio", Audio);
    Field(v, "CameraForces", CameraForces);
}

void EquipmentItemInfo::AimingInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "AimThreshold", AimThreshold);
    Field(v, "AimCamHeadbobMod", AimCamHeadbobMod);
    Field(v, "AimMovementSpeedMod", AimMovementSpeedMod);
    Field(v, "AimWhileAirborne", AimWhileAirborne);
    Field(v, "UseAimBlur", UseAimBlur);
    Field(v, "AimSounds", AimSounds);
}

void EquipmentItemInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "General", General);
    Field(v, "Equipping", Equipping);
    Field(v, "Unequipping", Unequipping);
    Field(v, "Aiming", Aiming);
}

}  // namespace Varnholt::Equipment
