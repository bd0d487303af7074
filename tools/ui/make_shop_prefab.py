#!/usr/bin/env python3
"""Writes assets/prefabs/game/Shop.json, the weapons face of the inventory screen (Python standard
library only; the same on every run).

    tools/ui/make_shop_prefab.py

The face has its own canvas above the HUD and lies exactly over the inventory screen's lists (the
screen's tabs and close button stay visible above it). Laid out in the HUD's 1920x1080 canvas
units; the screen is centred, so it keeps clear of the safe-area edges at every aspect ratio.
The entries, their names, prices and texts are the table ENTRIES below.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "game",
                   "Shop.json")

# (NameP, title, description, price, icon colour). The first weapon is the tutorial's. Prices
# follow a new career's 1000 and the jobs' pay: the crowbar within the first job's pay (the second
# job's tutorial buys it), the pistol by the third job (its minder), the flashlight for the first
# night job, then a dearer gun about every second job.
LAPTOP = ("Laptop", "Laptop", "Jobs arrive on it as e-mails. Carry it home and set it down.", 500, "#3A8DFF")
ENTRIES = [
    ("crowbar", "Crowbar", "Opens crates, and people who get in the way.", 300, "#C2553A"),
    ("bat", "Baseball bat", "Long reach, heavy swing.", 400, "#D08A1E"),
    ("knife", "Knife", "Quick and quiet.", 200, "#A9B4C8"),
    ("pistol", "Pistol", "A sidearm with a full magazine.", 1200, "#2E9E5B"),
    ("revolver", "Revolver", "Six heavy rounds.", 2400, "#2E9E5B"),
    ("shotgun", "Shotgun", "Clears a room.", 3600, "#2E9E5B"),
    ("flashlight", "Flashlight", "Lights up dark houses.", 150, "#FFBB00"),
    # Saves match their weapon records to the entries by position: a new entry goes at the end.
    ("crossbow", "Crossbow", "Silent at range, one bolt at a time.", 900, "#2E9E5B"),
]

FONT_WHITE = "#FFFFFF"
FONT_SOFT = "#A9B4C8"
GOLD = "#FFBB00"
SPRITE = "ui/panel_rounded.sprite.json"
CELL = (320, 360)  # five to a row, two rows


def rect(**fields):
    return {"type": "RectTransform", "fields": fields}


def image(color, sprite=SPRITE, ray=True, sliced=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
        if sliced:
            fields["type"] = "Sliced"
    if not ray:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size, color=FONT_WHITE, align="MiddleCenter", bold=True, smallest=None):
    fields = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    if smallest:  # a long text shrinks to fit its box, down to this size
        fields.update(resizeTextForBestFit=True, resizeTextMinSize=smallest, resizeTextMaxSize=size)
    return {"type": "Text", "fields": fields}


def label(value, size, color=FONT_WHITE, smallest=None):
    return {"name": "Text", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                           text(value, size, color, smallest=smallest)]}


def button(name, caption, color, calls, **placement):
    return {"name": name, "components": [rect(**placement), image(color),
                                         {"type": "Button", "fields": {"onClick": calls}}],
            "children": [label(caption, 30)]}


def call(method, entry_path=None):
    # The prefab's references stay inside it: its root's ShopControls hands the presses on to the
    # inventory screen.
    binding = {"target": {"path": "Shop"}, "method": "ShopControls." + method}
    if entry_path:
        binding["argument"] = {"path": entry_path}
    return [binding]


def entry(name_p, title, description, price, colour, laptop=False):
    obj = "Entry-" + name_p
    path = "Shop/WeaponsFace/Entries/" + obj
    buy = "PurchaseLaptop" if laptop else "PurchaseWeapon"
    equip_caption = "Carry home" if laptop else "Equip"
    equip = "PlaceLaptop" if laptop else "EquipButton"
    bottom = dict(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 18], sizeDelta=[-36, 72])
    if laptop:
        equipped = {"name": "Carried", "active": False, "components": [
            rect(**bottom), image("#1B2538"), {"type": "Button", "fields": {"interactable": False}}],
            "children": [label("Carried: set it down at home", 30, FONT_SOFT)]}
    else:
        equipped = {"name": "Equipped", "active": False, "components": [
            rect(**bottom), image("#00000000", sprite=None, ray=False), {"type": "Button"}], "children": [
            button("PutAway", "Put away", "#3A4760", call("UnEQuip", path),
                   anchorMin=[0, 0], anchorMax=[0.5, 1], pivot=[0, 0.5], sizeDelta=[-6, 0]),
            button("DropIt", "Drop", "#C2553A", call("DropButton", path),
                   anchorMin=[0.5, 0], anchorMax=[1, 1], pivot=[1, 0.5], sizeDelta=[-6, 0])]}
    return {"name": obj, "components": [
        rect(sizeDelta=list(CELL)),
        image("#FFFFFF", sprite="ui/shop_entry.sprite.json"),
        {"type": "WeaPonItem", "fields": {
            "Name": {"path": path + "/Name"}, "Description": {"path": path + "/Description"},
            "PriceText": {"path": path + "/Price"}, "Equip": {"path": path + "/Equip"},
            "Drop": {"path": path + "/" + equipped["name"]}, "Lock": {"path": path + "/Buy"},
            "WeaponSprite": {"path": path + "/Icon"}, "NameP": name_p, "Price": price}}
    ], "children": [
        {"name": "Icon", "components": [
            rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[16, -20], sizeDelta=[80, 80]),
            image(colour, sprite="ui/circle.png", ray=False, sliced=False)],
         "children": [label(title[0], 40)]},
        {"name": "Name", "components": [
            rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[108, -18], sizeDelta=[-122, 50]),
            text(title, 30, align="MiddleLeft")]},
        {"name": "Price", "components": [
            rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[108, -64], sizeDelta=[-122, 44]),
            text("$" + str(price), 30, GOLD, align="MiddleLeft")]},
        {"name": "Description", "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -132],
                 sizeDelta=[-32, -232]),
            text(description, 30, FONT_SOFT, align="UpperLeft", bold=False)]},
        button("Buy", "Buy", "#2E9E5B", call(buy, path), **bottom),
        dict(button("Equip", equip_caption, "#3A8DFF", call(equip, path), **bottom), active=False),
        equipped,
    ]}


def pointing_hand(name, caption, **placement):
    """A tip with an arrow pointing up at what to press next, its caption below the arrow."""
    return {"name": name, "active": False, "components": [rect(**placement)], "children": [
        {"name": "Arrow", "components": [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], sizeDelta=[56, 56]),
            image(GOLD, sprite="ui/arrow_up.png", ray=False, sliced=False)]},
        {"name": "Bubble", "components": [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -60], sizeDelta=[420, 76]),
            image(GOLD, ray=False)], "children": [label(caption, 30, "#1B1300")]}]}


def compact(node, indent=0, width=150):
    """JSON with every value that fits on one line written on one line."""
    flat = json.dumps(node)
    if len(flat) + indent <= width or not isinstance(node, (dict, list)) or not node:
        return flat
    pad = " " * (indent + 2)
    if isinstance(node, list):
        items = [pad + compact(v, indent + 2, width) for v in node]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in node.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    entries = [entry(*LAPTOP, laptop=True)] + [entry(*e) for e in ENTRIES]
    face = {"name": "WeaponsFace", "active": False, "components": [rect(sizeDelta=[1760, 940])], "children": [
        {"name": "Panel", "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, -49], sizeDelta=[-56, -154]),
            image("#141C2B")]},
        {"name": "Entries", "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, -49], sizeDelta=[-56, -154]),
            {"type": "GridLayoutGroup", "fields": {
                "cellSize": list(CELL), "spacing": [16, 16], "constraint": "FixedColumnCount", "constraintCount": 5,
                "padding": {"left": 18, "right": 18, "top": 18, "bottom": 18}}}
        ], "children": entries},
        # The first purchase: the hand points at the laptop's buy button.
        pointing_hand("Hand", "Buy the laptop first",
                      anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0.5, 1], anchoredPosition=[232, -490],
                      sizeDelta=[420, 140]),
        # The balance, in the tab row beside the screen's own tabs.
        {"name": "Cash", "components": [
            rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-240, -26], sizeDelta=[420, 60])],
         "children": [
            {"name": "Coin", "components": [
                rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[0, 0], sizeDelta=[44, 44]),
                image(GOLD, sprite="ui/circle.png", ray=False, sliced=False)]},
            {"name": "Amount", "components": [
                rect(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[30, 0], sizeDelta=[-60, 0]),
                text("$0", 34, GOLD, align="MiddleLeft")]}]},
    ]}
    tutorial = {"name": "Tutorial", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
                "children": [
        {"name": "BG", "active": False, "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]), image("#000000B0", sprite=None, ray=False)]},
        pointing_hand("HandTutorail", "Open Tools on the laptop",
                      anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 1], anchoredPosition=[180, -205],
                      sizeDelta=[420, 140]),
        # Under the first weapon's equip button: the grid's first cell, the laptop being placed by then.
        pointing_hand("Hand2", "Equip your first weapon",
                      anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 1], anchoredPosition=[-632, -20],
                      sizeDelta=[420, 140]),
        {"name": "Hand3", "active": False, "components": [
            rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 220], sizeDelta=[760, 96]),
            image(GOLD), {"type": "Button", "fields": {"onClick": call("OffTutorialHand")}}],
         "children": [label("It is in your hands now. Tap to go on.", 30, "#1B1300")]},
    ]}
    short = {"name": "NotEnoughCash", "active": False, "components": [
        {"type": "FullScreenUi"}, rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        image("#000000B8", sprite=None)], "children": [
        {"name": "Card", "components": [rect(sizeDelta=[900, 520]), image("#0B111C")], "children": [
            {"name": "Title", "components": [
                rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -36], sizeDelta=[-80, 60]),
                text("Not enough cash", 40)]},
            {"name": "Body", "components": [
                rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -110], sizeDelta=[-100, 90]),
                text("This costs more than you have. Take a top-up from the fence to keep going:", 30, FONT_SOFT,
                     bold=False)]},
            {"name": "RvValue", "components": [
                rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -210], sizeDelta=[-80, 110]),
                text("+400", 84, GOLD)]},
            button("TakeTopUp", "Take it", "#2E9E5B", call("TakeTopUp"),
                   anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[1, 0], anchoredPosition=[-12, 40], sizeDelta=[330, 96]),
            button("NotNow", "Not now", "#3A4760", call("CloseNotEnoughCash"),
                   anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0, 0], anchoredPosition=[12, 40], sizeDelta=[330, 96]),
        ]}]}
    # The button the laptop shop zone runs: the shop, whatever the laptop's tools button shows.
    open_shop = {"name": "OpenShop", "active": False, "components": [
        {"type": "Button", "fields": {"onClick": call("OpenShop")}}]}
    deduction = {"name": "Deduction", "active": False, "components": [
        {"type": "CashReward", "fields": {"deduction": True}}]}
    prefab = {
        "name": "Shop",
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 5}},
            {"type": "ShopControls", "fields": {"CashText": {"path": "Shop/WeaponsFace/Cash/Amount"}}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}}],
        "children": [face, tutorial, short, deduction, open_shop]}
    # Drop keys the generator marks as unset.
    def clean(node):
        if isinstance(node, dict):
            return {k: clean(v) for k, v in node.items() if v is not None}
        if isinstance(node, list):
            return [clean(v) for v in node]
        return node
    header = ("// The weapons face of the inventory screen: the shop's entries, the laptop's, the short-cash\n"
              "// panel and the tutorial's hints. Written by tools/ui/make_shop_prefab.py; edit the table there.\n")
    with open(OUT, "w") as out:
        out.write(header + compact(clean(prefab)) + "\n")
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
