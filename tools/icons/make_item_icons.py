#!/usr/bin/python3
"""Draws the item icons into assets/ui/icons/ (python3-pil).

    tools/icons/make_item_icons.py

One 128 x 128 PNG per item of assets/ItemDatabase.json, named after the item ("car key" ->
car_key.png): a flat picture with a dark outline on a transparent ground, drawn at 4x and scaled
down so that it reads at 64 px in the inventory's slots. The output is the same on every run.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui", "icons")
SIZE = 128
K = 4  # drawn at 4x, then scaled down for smooth edges
INK = (28, 24, 22, 255)
LINE = 5 * K // 2

GOLD, GOLD_DARK = (232, 184, 60, 255), (170, 120, 30, 255)
SILVER, STEEL, DARK = (214, 218, 224, 255), (150, 156, 166, 255), (58, 60, 66, 255)
WOOD, WOOD_DARK = (176, 118, 64, 255), (118, 74, 38, 255)
RED, GREEN, BLUE = (200, 58, 48, 255), (70, 150, 80, 255), (60, 120, 210, 255)
WHITE, PAPER, CREAM = (246, 246, 242, 255), (236, 230, 214, 255), (240, 226, 196, 255)


def P(*xy):
    """Points in icon units (0..32) to drawing pixels."""
    s = SIZE * K / 32
    return [(x * s, y * s) for x, y in zip(xy[::2], xy[1::2])]


class Icon:
    def __init__(self):
        self.im = Image.new("RGBA", (SIZE * K, SIZE * K), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    def poly(self, fill, *xy):
        self.d.polygon(P(*xy), fill=fill, outline=INK, width=LINE)

    def rect(self, fill, x0, y0, x1, y1, radius=0.0):
        (a, b), (c, d) = P(x0, y0, x1, y1)
        self.d.rounded_rectangle((a, b, c, d), radius=radius * SIZE * K / 32, fill=fill, outline=INK, width=LINE)

    def ellipse(self, fill, x0, y0, x1, y1, width=None):
        (a, b), (c, d) = P(x0, y0, x1, y1)
        self.d.ellipse((a, b, c, d), fill=fill, outline=INK, width=width or LINE)

    def line(self, colour, width, *xy):
        self.d.line(P(*xy), fill=colour, width=int(width * SIZE * K / 32), joint="curve")

    def save(self, name):
        small = self.im.resize((SIZE, SIZE), Image.LANCZOS)
        # a soft shadow under the picture lifts it off any panel colour
        alpha = small.getchannel("A").filter(ImageFilter.GaussianBlur(2))
        shadow = Image.new("RGBA", small.size, (0, 0, 0, 0))
        shadow.putalpha(alpha.point(lambda a: a * 0.45))
        out = Image.new("RGBA", small.size, (0, 0, 0, 0))
        out.alpha_composite(shadow, (2, 3))
        out.alpha_composite(small)
        os.makedirs(OUT, exist_ok=True)
        out.save(os.path.join(OUT, name.replace(" ", "_") + ".png"), optimize=True)


def clock(i):
    i.rect(WOOD, 8, 4, 24, 29, 2)
    i.ellipse(CREAM, 10, 6.5, 22, 18.5)
    i.line(INK, 1.2, 16, 12.5, 16, 8.5)
    i.line(INK, 1.2, 16, 12.5, 19, 14)
    i.rect(GOLD, 14.5, 21, 17.5, 27, 1)


def printer(i):
    i.rect(PAPER, 10, 4, 22, 12)
    i.rect(STEEL, 4, 11, 28, 23, 2)
    i.rect(DARK, 8, 19, 24, 23)
    i.rect(WHITE, 9, 21, 23, 29)
    i.ellipse(GREEN, 22.5, 13.5, 25, 16, width=K)


def laptop(i):
    i.poly(DARK, 7, 6, 25, 6, 25, 20, 7, 20)
    i.rect(BLUE, 9, 8, 23, 18)
    i.poly(STEEL, 7, 20, 25, 20, 29, 26, 3, 26)
    i.line(DARK, 0.8, 8, 23, 24, 23)


def jewellery(i):
    i.rect(RED, 4, 16, 28, 28, 2)
    i.poly(RED, 4, 16, 7, 9, 25, 9, 28, 16)
    i.ellipse(GOLD, 8, 5, 17, 14, width=LINE)
    i.ellipse((120, 200, 255, 255), 11, 3, 14, 6)
    i.line(GOLD, 1.2, 18, 8, 20, 12, 24, 12, 26, 8)


def watch(i):
    i.rect(WOOD_DARK, 12, 2, 20, 10, 1)
    i.rect(WOOD_DARK, 12, 22, 20, 30, 1)
    i.ellipse(GOLD, 7, 7, 25, 25)
    i.ellipse(WHITE, 9.5, 9.5, 22.5, 22.5)
    i.line(INK, 1.2, 16, 16, 16, 11.5)
    i.line(INK, 1.2, 16, 16, 19.5, 17.5)
    i.rect(GOLD, 25, 14.5, 27, 17.5)


def tv(i):
    i.rect(DARK, 2, 6, 30, 24, 1.5)
    i.rect((70, 110, 160, 255), 4, 8, 28, 22)
    i.line((150, 190, 240, 255), 1.2, 7, 19, 12, 11)
    i.poly(DARK, 13, 24, 19, 24, 21, 29, 11, 29)


def speaker(i):
    i.rect(DARK, 8, 2, 24, 30, 2)
    i.ellipse(STEEL, 12.5, 5, 19.5, 12)
    i.ellipse(STEEL, 10, 14, 22, 26)
    i.ellipse(DARK, 14, 18, 18, 22)


def cash(i):
    i.rect((110, 170, 100, 255), 3, 10, 27, 24, 1)
    i.rect((130, 190, 118, 255), 5, 7, 29, 21, 1)
    i.ellipse((200, 230, 180, 255), 13, 9.5, 21, 18.5)
    i.rect(RED, 15, 6, 19, 22)


def vase(i):  # porcelain with a blue glaze
    i.poly(WHITE, 12, 3, 20, 3, 19, 8, 25, 15, 23, 27, 9, 27, 7, 15, 13, 8)
    i.line(BLUE, 1.6, 8.5, 17, 23.5, 17)
    i.line(BLUE, 1, 10, 22, 22, 22)
    i.rect(WHITE, 10, 27, 22, 29)


def gold_vase(i):
    i.poly(GOLD, 11, 3, 21, 3, 18, 9, 26, 17, 22, 27, 10, 27, 6, 17, 14, 9)
    i.line((255, 236, 150, 255), 1.4, 10, 16, 13, 21)
    i.rect(GOLD_DARK, 10, 27, 22, 29)


def silver(i):
    i.rect(WOOD_DARK, 2, 8, 30, 26, 2)
    i.rect((120, 30, 40, 255), 4, 10, 28, 24, 1)
    for x in (9, 16, 23):
        i.line(SILVER, 2, x, 12, x, 22)
    i.ellipse(SILVER, 7.5, 11, 10.5, 15, width=K)
    i.poly(SILVER, 14.5, 11, 17.5, 11, 17, 15, 15, 15)


def painting(i):
    i.rect(GOLD, 2, 4, 30, 28, 1)
    i.rect((140, 190, 230, 255), 5, 7, 27, 25)
    i.poly((90, 150, 80, 255), 5, 25, 5, 19, 12, 13, 18, 19, 22, 15, 27, 20, 27, 25)
    i.ellipse((250, 220, 110, 255), 20, 9, 24, 13, width=K)


def car_key(i):
    i.rect(DARK, 3, 8, 15, 24, 4)
    i.ellipse(RED, 7, 13, 11, 17, width=K)
    i.rect(SILVER, 15, 14, 28, 18)
    i.poly(SILVER, 21, 18, 24, 18, 24, 21, 21, 21)
    i.poly(SILVER, 25, 18, 28, 18, 28, 22, 25, 22)


def knife(i):
    i.poly(SILVER, 3, 28, 18, 11, 22, 10, 21, 14, 6, 29)
    i.rect(DARK, 19, 5, 23, 16, 1)
    i.poly(WOOD_DARK, 20, 12, 29, 3, 31, 5, 22, 14)


def bat(i):
    i.poly(WOOD, 4, 27, 23, 5, 27, 4, 29, 6, 28, 10, 7, 30)
    i.ellipse(WOOD_DARK, 2, 26, 7, 31)
    i.line(DARK, 1.4, 6, 26.5, 8.5, 29)


def crowbar(i):
    i.line(INK, 4, 6, 28, 24, 6, 27, 4, 29, 6)
    i.line(RED, 2.4, 6, 28, 24, 6, 27, 4, 29, 6)
    i.line(INK, 4, 6, 28, 3.5, 26.5)
    i.line(RED, 2.4, 6, 28, 3.5, 26.5)


def pistol(i):
    i.poly(DARK, 3, 9, 27, 9, 27, 15, 15, 15, 13, 17, 11, 27, 5, 27, 8, 15, 3, 15)
    i.line(STEEL, 1, 5, 11, 25, 11)
    i.poly(DARK, 11, 15, 15, 15, 14, 19, 12, 19)


def revolver(i):
    i.rect(STEEL, 2, 9, 18, 13)
    i.ellipse(STEEL, 14, 7, 23, 16)
    i.poly(WOOD_DARK, 20, 10, 27, 11, 30, 26, 24, 27, 21, 16)
    i.poly(STEEL, 17, 16, 20, 16, 20, 20, 17, 18)


def shotgun(i):
    i.line(INK, 3.4, 2, 12, 20, 12)
    i.line(STEEL, 2, 2, 12, 20, 12)
    i.line(INK, 3.4, 2, 15, 20, 15)
    i.line(STEEL, 2, 2, 15, 20, 15)
    i.poly(WOOD, 17, 10, 23, 10, 31, 18, 30, 24, 24, 23, 20, 18, 17, 17)
    i.rect(WOOD_DARK, 7, 16, 14, 19, 1)


def crossbow(i):
    # Seen from above, pointing up: the prod across the top, the string drawn back to the nut.
    i.line(INK, 2.2, 4, 13, 16, 7, 28, 13)
    i.line(STEEL, 1, 4, 13, 16, 7, 28, 13)
    i.line(DARK, 0.6, 4, 13, 16, 17, 28, 13)
    i.poly(WOOD, 14.5, 6, 17.5, 6, 18, 22, 20, 30, 12, 30, 14, 22)
    i.line(INK, 2, 16, 3, 16, 18)
    i.line(SILVER, 1, 16, 3, 16, 18)


def bolts(i):
    for x in (10, 16, 22):
        i.line(INK, 2.4, x, 8, x, 29)
        i.line(WOOD, 1.2, x, 8, x, 29)
        i.poly(STEEL, x - 1.8, 8, x + 1.8, 8, x, 3)
        i.poly(RED, x - 2.4, 29, x + 2.4, 29, x, 23)


def grenade(i):
    i.ellipse((90, 110, 60, 255), 7, 9, 25, 30)
    i.line((60, 76, 40, 255), 1, 10, 19.5, 22, 19.5)
    i.line((60, 76, 40, 255), 1, 16, 10, 16, 29)
    i.rect(STEEL, 12, 5, 20, 11, 1)
    i.ellipse(None, 19, 2, 26, 9, width=K * 2)


def ammo(colour, tip, count, long=False):
    def draw(i):
        for k in range(count):
            x = 6 + k * (20 / max(1, count - 1)) if count > 1 else 16
            i.rect(colour, x - 2.6, 13 if not long else 10, x + 2.6, 28, 0.5)
            i.poly(tip, x - 2.6, 13 if not long else 10, x + 2.6, 13 if not long else 10, x, 6 if not long else 4)
    return draw


def shells(i):
    for k, x in enumerate((8, 16, 24)):
        i.rect(RED, x - 3.2, 6, x + 3.2, 23, 0.8)
        i.rect(GOLD, x - 3.2, 22, x + 3.2, 28, 0.5)


def bandage(i):
    i.ellipse(WHITE, 4, 6, 24, 26)
    i.ellipse(PAPER, 10, 12, 18, 20)
    i.poly(WHITE, 14, 24, 28, 20, 29, 26, 15, 29)


def medkit(i):
    i.rect(WHITE, 3, 8, 29, 28, 2)
    i.rect(DARK, 12, 4, 20, 9, 1)
    i.rect(RED, 14, 11, 18, 25)
    i.rect(RED, 9, 16, 23, 20)


def flashlight(i):
    i.poly(DARK, 4, 13, 18, 13, 22, 9, 22, 23, 18, 19, 4, 19)
    i.rect((255, 236, 150, 255), 22, 9, 24, 23)
    i.poly((255, 236, 150, 120), 24, 9, 31, 4, 31, 28, 24, 23)
    i.rect(STEEL, 9, 14.5, 12, 17.5)


def lockpick(i):
    i.line(INK, 2.6, 4, 26, 24, 8, 27, 8, 29, 6)
    i.line(SILVER, 1.4, 4, 26, 24, 8, 27, 8, 29, 6)
    i.line(INK, 2.6, 8, 28, 26, 14, 26, 11)
    i.line(STEEL, 1.4, 8, 28, 26, 14, 26, 11)
    i.rect(RED, 2, 24, 8, 30, 1.5)


ICONS = {
    "clock": clock, "printer": printer, "laptop": laptop, "jewellery": jewellery, "watch": watch, "tv": tv,
    "speaker": speaker, "cash": cash, "vase": vase, "gold vase": gold_vase, "silver": silver,
    "painting": painting, "car key": car_key, "knife": knife, "bat": bat, "crowbar": crowbar,
    "pistol": pistol, "revolver": revolver, "shotgun": shotgun, "crossbow": crossbow, "grenade": grenade,
    "pistol ammo": ammo(GOLD, STEEL, 4), "revolver ammo": ammo((200, 150, 70, 255), (190, 120, 80, 255), 3),
    "shotgun shells": shells, "crossbow bolts": bolts, "bandage": bandage, "medkit": medkit, "flashlight": flashlight,
    "lockpick": lockpick,
}


def main():
    for name, draw in ICONS.items():
        icon = Icon()
        draw(icon)
        icon.save(name)


if __name__ == "__main__":
    main()
