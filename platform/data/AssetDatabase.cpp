#include "platform/data/AssetDatabase.h"

namespace platform {

std::map<AssetDatabase::Key, std::shared_ptr<void>>& AssetDatabase::cache() {
    static std::map<Key, std::shared_ptr<void>> loaded;
    return loaded;
}

void AssetDatabase::Clear() { cache().clear(); }

}  // namespace platform
