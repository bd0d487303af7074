#pragma once
// Data assets written as JSON: {"type": "SurfaceInfo", "fields": {...}}, the fields being those the
// asset type declares in Reflect. An asset type loads itself with
//   static std::shared_ptr<SurfaceInfo> LoadAsset(const std::string& path, std::string& error) {
//       return platform::DataAssetFile::Load<SurfaceInfo>(path, error);
//   }
#include <memory>
#include <string>

#include "platform/data/FieldVisitor.h"

namespace platform {

class DataAssetFile {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, std::string& error) {
        auto asset = std::make_shared<T>();
        detail::MemberRecord<T> record(*asset);
        if (!Read(path, T::kAssetType, record, error)) return nullptr;
        return asset;
    }
    // Reads the file's fields into `record`; false with `error` naming the file, the JSON location
    // and the field.
    static bool Read(const std::string& path, const std::string& type, RecordAccess& record,
                     std::string& error);
};

}  // namespace platform
