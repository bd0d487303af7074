#pragma once
// References from authored fields to data assets (clips, materials, sprites, prefabs, item
// databases), written as a path below the assets folder. The asset is loaded on first use through
// AssetDatabase and shared by everyone who names the same path.
#include <memory>
#include <string>

namespace platform {

class AssetRefBase {
public:
    AssetRefBase() = default;
    // Movable, so that reordering a list of references (a sound set's clips) copies no paths.
    AssetRefBase(const AssetRefBase&) = default;
    AssetRefBase(AssetRefBase&&) noexcept = default;
    AssetRefBase& operator=(const AssetRefBase&) = default;
    AssetRefBase& operator=(AssetRefBase&&) noexcept = default;
    virtual ~AssetRefBase() = default;
    const std::string& path() const { return path_; }
    void SetPath(std::string path) {
        path_ = std::move(path);
        Reset();
    }
    bool empty() const { return path_.empty(); }
    // The asset kind, for messages and the inspector ("AudioClip", "Material", ...).
    virtual const char* assetType() const = 0;
    // Takes the other reference's path, and its loaded asset when it is of the same kind (cloning).
    virtual void CopyFrom(const AssetRefBase& other) { SetPath(other.path()); }

protected:
    virtual void Reset() = 0;

private:
    std::string path_;
};

// T provides `static const char* kAssetType` and
// `static std::shared_ptr<T> LoadAsset(const std::string& path, std::string& error)`.
template <class T>
class Asset final : public AssetRefBase {
public:
    Asset() = default;
    explicit Asset(std::string path) { SetPath(std::move(path)); }
    Asset(std::shared_ptr<T> loaded) : loaded_(std::move(loaded)) {}
    const char* assetType() const override { return T::kAssetType; }
    void CopyFrom(const AssetRefBase& other) override {
        SetPath(other.path());
        if (const auto* same = dynamic_cast<const Asset<T>*>(&other)) loaded_ = same->loaded_;
    }
    // nullptr when the path is empty or the asset could not be loaded (logged once).
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::shared_ptr<T>& shared() const {
        get();
        return loaded_;
    }

protected:
    void Reset() override { loaded_.reset(); }

private:
    mutable std::shared_ptr<T> loaded_;
};

}  // namespace platform

#include "platform/data/AssetDatabase.h"

template <class T>
T* platform::Asset<T>::get() const {
    if (!loaded_ && !path().empty()) loaded_ = AssetDatabase::Load<T>(path());
    return loaded_.get();
}
