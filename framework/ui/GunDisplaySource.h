#pragma once
#include <memory>

#include "framework/actor/Value.h"

namespace Varnholt::Items {
class Item;
}

namespace Varnholt::UserInterface {

// What the weapon display reads from a gun: the magazine and the reserve as one observable,
// the magazine size, whether it uses ammunition at all, and its item. A gun's equipment item
// implements it so that the display needs nothing else of it.
class GunDisplaySource {
public:
    struct AmmoInfo {
        int CurrentInMagazine = 0;
        int CurrentInStorage = 0;
        bool operator==(const AmmoInfo&) const = default;
    };

    virtual ~GunDisplaySource() = default;
    virtual Value<AmmoInfo>& CurrentAmmoInfo() = 0;
    virtual int MagazineSize() const = 0;
    virtual bool AmmoEnabled() const = 0;
    virtual std::shared_ptr<Items::Item> GunItem() const = 0;
};

}  // namespace Varnholt::UserInterface
