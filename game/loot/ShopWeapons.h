#pragma once
#include <string>

// What the save code needs of the weapon shop: its entries in shop order, each an item name and
// a bought flag. The shop component implements it; the data handler finds it in the scene.
class ShopWeapons {
public:
    virtual ~ShopWeapons() = default;
    virtual int WeaponCount() const = 0;
    virtual std::string WeaponName(int index) const = 0;  // the entry's NameP
    virtual bool WeaponLocked(int index) const = 0;       // the entry's LockItem
    // Copies a saved weapon record's flags onto the entry at `index`.
    virtual void ApplySavedWeapon(int index, bool locked, bool gamePlay) = 0;
    // Places the models of bought weapons that lie in the world; run after a saved game is read.
    virtual void LoadAllData() {}
};
