/*
 * Loads a crosshair asset and binds its nested settings to string keys. LoadAsset hands the path
 * to the platform's data asset loader, and the Reflect methods walk the object for a visitor: the
 * outer one offers the two groups, and each group offers its own members. The key strings, not the
 * C++ member names, are what the visitor sees.
 */
#include "framework/ui/UI_CrosshairInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::UserInterface {

using platform::Field;

std::shared_ptr<UI_CrosshairInfo> UI_CrosshairInfo::LoadAsset(const std::string& path, std::string& error) {
    // The error string is passed straight through, so the loader alone decides what it holds.
    return platform::DataAssetFile::Load<UI_CrosshairInfo>(path, error);
}

void UI_CrosshairInfo::SpriteSetup::Reflect(platform::FieldVisitor& v) {
    Field(v, "Sprite", Sprite);
    Field(v, "Size", Size);
}

void UI_CrosshairInfo::GraphicsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "NormalColor", NormalColor);
    Field(v, "OnEntityColor", OnEntityColor);
    Field(v, "UnusableColor", UnusableColor);
    Field(v, "ShowWhenAiming", ShowWhenAiming);
    Field(v, "PivotRotation", PivotRotation);
    Field(v, "LeftSprite", LeftSprite);
    Field(v, "RightSprite", RightSprite);
    Field(v, "CenterSprite", CenterSprite);
    Field(v, "TopSprite", TopSprite);
    Field(v, "BottomSprite", BottomSprite);
}

void UI_CrosshairInfo::ScaleInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "ScaleSpringData", ScaleSpringData);
    Field(v, "ItemUseScaleForce", ItemUseScaleForce);
    Field(v, "ScaleMultiplier", ScaleMultiplier);
    Field(v, "IdleScale", IdleScale);
    Field(v, "CrouchScale", CrouchScale);
    Field(v, "ProneScale", ProneScale);
    Field(v, "WalkScale", WalkScale);
    Field(v, "RunScale", RunScale);
    Field(v, "AirborneMultiplier", AirborneMultiplier);
    Field(v, "AimScaleMultiplier", AimScaleMultiplier);
}

void UI_CrosshairInfo::Reflect(platform::FieldVisitor& v) {
    // The keys name the nested types while the members are called Graphics and Scale, so renaming
    // a member leaves the key unchanged.
    Field(v, "GraphicsInfo", Graphics);
    Field(v, "ScaleInfo", Scale);
}

}  // namespace Varnholt::UserInterface
