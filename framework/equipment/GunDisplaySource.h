#pragma once
#include <memory>
#include <string>

#include "framework/actor/Value.h"

namespace Varnholt::Items {
class Item;
}

namespace Varnholt::Equipment {

// The magazine and reserve counts of a gun, as shown to others.
struct GunAmmoInfo {
    int CurrentInMagazine = 0;
    int CurrentInStorage = 0;
    bool operator==(const GunAmmoInfo&) const = default;
    std::string ToString() const;
};

// What the weapon display reads from a gun: the counts as one observable, the magazine size,
// whether it uses ammunition at all, and its item. Guns implement it, so the display needs nothing
// else of them (and its tests can stand in for one).
class GunDisplaySource {
public:
    using AmmoInfo = GunAmmoInfo;

    virtual ~GunDisplaySource() = default;
    virtual Value<AmmoInfo>& AmmoCounts() = 0;
    virtual int MagazineCapacity() const = 0;
    virtual bool UsesAmmunition() const = 0;
    virtual std::shared_ptr<Items::Item> GunItem() const = 0;
};

}  // namespace Varnholt::Equipment
