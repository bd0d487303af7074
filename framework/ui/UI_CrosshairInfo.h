/*
 * Holds the settings that describe one crosshair as plain data, split into a look group and a
 * spread group. UI_CrosshairManager picks an instance by the held item's crosshair id, takes its
 * colours from the first group and multiplies factors from the second. Nearly all defaults are
 * neutral, so an untouched asset spreads by a factor of 1.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/ui/UI_Spring.h"
#include "framework/ui/UI_SpringForce.h"
#include "platform/data/AssetRef.h"
#include "platform/ui/Sprite.h"

namespace Varnholt::UserInterface {

// One crosshair: its five pieces and colours, and how it spreads with the player's movement.
class UI_CrosshairInfo {
public:
    static constexpr const char* kAssetType = "UI_CrosshairInfo";
    static std::shared_ptr<UI_CrosshairInfo> LoadAsset(const std::string& path, std::string& error);

    struct SpriteSetup {
        platform::Asset<platform::Sprite> Sprite;
        platform::Vector2 Size{0};
        void Reflect(platform::FieldVisitor& v);
    };
    struct GraphicsInfo {
        platform::Color NormalColor{1, 1, 1, 1};
        platform::Color OnEntityColor{1, 0, 0, 1};
        platform::Color UnusableColor{0.5f, 0.5f, 0.5f, 1};
        // False hides the crosshair when aiming starts; true leaves it as it is.
        bool ShowWhenAiming = false;
        float PivotRotation = 0;  // degrees
        SpriteSetup LeftSprite, RightSprite, CenterSprite, TopSprite, BottomSprite;
        void Reflect(platform::FieldVisitor& v);
    };
    struct ScaleInfo {
        UI_Spring::Data ScaleSpringData;
        // Added once for each item use, on top of the steady movement force.
        UI_SpringForce ItemUseScaleForce;
        float ScaleMultiplier = 1;
        // Only one of the five stance scales applies at a time; the multipliers stack on it.
        float IdleScale = 1;
        float CrouchScale = 1;
        float ProneScale = 1;
        float WalkScale = 1;
        float RunScale = 1;
        float AirborneMultiplier = 1;
        float AimScaleMultiplier = 1;
        void Reflect(platform::FieldVisitor& v);
    };

    GraphicsInfo Graphics;
    ScaleInfo Scale;

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::UserInterface
