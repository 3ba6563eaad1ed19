#!/usr/bin/env python3
"""Draws the demo location's textures into game/resources/textures/ as small PNG files.

Each texture is a simple procedural pattern (planks, bricks, panels, stripes, noise) in the colours
of what it covers; animation frames, glows and decals carry an alpha channel. Deterministic: the
noise comes from a fixed seed. Standard library only (zlib and struct for the PNG writer).

Run: python3 tools/make_textures.py
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "resources",
                   "textures")


def png(path, width, height, pixels, alpha):
    """pixels: rows of (r, g, b[, a]) tuples."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(int(max(0, min(255, round(c)))) for c in p[:channels])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def draw(size, shader, alpha=False):
    rng = random.Random(size * 7919)
    noise = [[rng.random() for _ in range(size)] for _ in range(size)]
    return [[shader(x, y, noise[y][x]) for x in range(size)] for y in range(size)]


def shade(colour, k):
    return tuple(c * k for c in colour)


# --- patterns ---------------------------------------------------------------------------------

def plain(colour, grain=0.12):
    return lambda x, y, n: shade(colour, 1 - grain / 2 + grain * n)


def planks(colour, width=16):
    def s(x, y, n):
        k = 0.85 + 0.1 * math.sin(y * 0.7 + (x // width) * 1.7) + 0.08 * n
        if x % width == 0 or (y + (x // width) * 23) % 64 == 0:
            k = 0.55
        return shade(colour, k)
    return s


def bricks(colour, mortar=(150, 145, 135)):
    def s(x, y, n):
        row = y // 8
        if y % 8 == 0 or (x + (row % 2) * 8) % 16 == 0:
            return shade(mortar, 0.9 + 0.1 * n)
        return shade(colour, 0.85 + 0.2 * n)
    return s


def panels(colour, cell=32):
    def s(x, y, n):
        if x % cell in (0, cell - 1) or y % cell in (0, cell - 1):
            return shade(colour, 0.6)
        if (x % cell in (3, cell - 4)) and (y % cell in (3, cell - 4)):
            return shade(colour, 1.3)  # rivets
        return shade(colour, 0.9 + 0.1 * n)
    return s


def stripes(colour, other, width=8):
    return lambda x, y, n: shade(colour if ((x + y) // width) % 2 == 0 else other,
                                 0.92 + 0.08 * n)


def ground(colour):
    def s(x, y, n):
        k = 0.8 + 0.15 * math.sin(x * 0.21) * math.cos(y * 0.17) + 0.15 * n
        return shade(colour, k)
    return s


def checker(a, b, cell=8):
    return lambda x, y, n: a if ((x // cell) + (y // cell)) % 2 == 0 else b


def glow(colour, size, power=1.5):
    c = (size - 1) / 2

    def s(x, y, n):
        d = min(1.0, math.hypot(x - c, y - c) / c)
        return (*colour, 255 * (1 - d) ** power)
    return s


def flame(size, phase):
    c = (size - 1) / 2

    def s(x, y, n):
        # A flame tongue: wide at the bottom, flickering with the phase.
        t = y / (size - 1)
        half = c * (0.25 + 0.6 * t) * (0.9 + 0.1 * math.sin(phase * 1.9 + t * 6))
        dx = abs(x - c - math.sin(phase + t * 4) * 3 * (1 - t))
        a = max(0.0, 1 - dx / max(half, 1)) * min(1.0, t * 3) * (0.85 + 0.15 * n)
        # Drawn additively, which ignores alpha: the colour itself fades out with the tongue.
        return (255 * a, (120 + 130 * (1 - t)) * a, (30 + 60 * (1 - t)) * a, 255 * a)
    return s


def beacon_light(size, phase):
    c = (size - 1) / 2

    def s(x, y, n):
        d = min(1.0, math.hypot(x - c, y - c) / c)
        k = (0.4, 0.7, 1.0)[phase]
        return (255, 60, 40, 255 * k * (1 - d))
    return s


def decal(colour, size):
    c = (size - 1) / 2

    def s(x, y, n):
        d = math.hypot(x - c, y - c) / c
        return (*colour, 230 * max(0.0, 1 - d) * (0.6 + 0.4 * n))
    return s


def dirt(size):
    return lambda x, y, n: (70, 55, 40, 160 * max(0.0, n - 0.55) / 0.45 * (y / size))


def label(colour, text_colour):
    def s(x, y, n):
        if 8 <= y < 56 and 6 <= x < 58 and (y // 6) % 2 == 1 and x % 9 < 6:
            return text_colour
        return shade(colour, 0.9 + 0.1 * n)
    return s


def sky(top, horizon, size):
    # A sky dome's texture: v runs from the zenith (row 0) down to below the horizon.
    def s(x, y, n):
        t = min(1.0, y / (size * 0.5))
        return tuple(a + (b - a) * t for a, b in zip(top, horizon))
    return s


def water(colour, size):
    def s(x, y, n):
        k = 0.85 + 0.12 * math.sin((x + 2 * y) * 2 * math.pi / size * 3) * math.cos(
            (x - y) * 2 * math.pi / size * 2) + 0.05 * n
        return shade(colour, k)
    return s


# Flare pictures carry their shape in the colour as well as in the alpha, so that they show the
# same whether a material blends them by alpha or adds them.
def ring(colour, size, radius, width):
    c = (size - 1) / 2

    def s(x, y, n):
        d = abs(math.hypot(x - c, y - c) / c - radius)
        k = max(0.0, 1 - d / width)
        return (*shade(colour, k), 255 * k)
    return s


def burst(colour, size, rays):
    c = (size - 1) / 2

    def s(x, y, n):
        d = min(1.0, math.hypot(x - c, y - c) / c)
        a = math.atan2(y - c, x - c)
        k = min(1.0, 1.6 * (1 - d) ** 2 * (0.55 + 0.45 * abs(math.cos(a * rays / 2))))
        return (*shade(colour, k), 255 * k)
    return s


def soft(colour, size, power):
    c = (size - 1) / 2

    def s(x, y, n):
        k = (1 - min(1.0, math.hypot(x - c, y - c) / c)) ** power
        return (*shade(colour, k), 255 * k)
    return s


def neon(colour, size, lit):
    def s(x, y, n):
        on = 4 <= y < size - 4 and (x // 8) % 2 == 0 and x // 8 < lit * 2 + 1
        return (*(colour if on else shade(colour, 0.25)), 255 if on else 90)
    return s


def chevrons(colour, other, size):
    return lambda x, y, n: shade(colour if ((x + abs(y - size // 2)) // 8) % 2 == 0 else other,
                                 0.95 + 0.05 * n)


STEEL, DARK, WOOD, BRASS = (150, 155, 165), (70, 72, 80), (150, 105, 60), (200, 160, 70)
RED, GREEN, BLUE, SAND = (170, 50, 40), (70, 120, 60), (60, 90, 160), (190, 170, 120)

# name: (size, shader, alpha)
TEXTURES = {
    # world
    "ground.png": (128, ground((110, 125, 80)), False),
    "ground_detail.png": (64, plain((200, 200, 200), 0.5), False),
    "wall.png": (64, bricks((150, 90, 70)), False),
    "wall_dirt.png": (64, dirt(64), True),
    "house.png": (64, planks((180, 160, 130), 32), False),
    "sun.png": (32, plain((255, 240, 200), 0.05), False),
    "error.png": (16, checker((255, 0, 255), (0, 0, 0), 4), False),
    # props
    "crate.png": (64, planks(WOOD), False),
    "door.png": (64, planks((120, 80, 50), 21), False),
    "door_open.png": (64, planks((90, 60, 40), 21), False),
    "gate.png": (64, panels(DARK, 16), False),
    "gate_key.png": (32, plain(BRASS), False),
    "lamp_post.png": (32, plain(DARK), False),
    "lamp_head.png": (32, plain((255, 230, 180), 0.05), False),
    "campfire.png": (64, plain((110, 100, 95), 0.4), False),
    "beacon.png": (32, stripes(RED, (230, 230, 230)), False),
    "sign.png": (64, label((210, 200, 170), (40, 40, 40)), False),
    "alarm_box.png": (32, plain(RED), False),
    "repair_kit.png": (32, stripes((220, 220, 220), RED, 16), False),
    "battery.png": (32, stripes(BLUE, (220, 220, 220), 16), False),
    "grenade_box.png": (32, planks(GREEN, 8), False),
    "grenade.png": (32, plain(GREEN), False),
    "artefact.png": (32, plain((120, 255, 160), 0.3), False),
    "brass.png": (16, plain(BRASS), False),
    "rocket.png": (32, stripes((220, 220, 220), RED, 16), False),
    "scorch.png": (64, decal((20, 15, 10), 64), True),
    "shield.png": (64, glow((120, 190, 255), 64, 0.7), True),
    # turrets, droids and wrecks
    "turret.png": (64, panels(STEEL), False),
    "wreck.png": (64, plain((60, 50, 45), 0.5), False),
    "townsman.png": (32, plain((90, 110, 150), 0.2), False),
    "townswoman.png": (32, plain((160, 80, 90), 0.2), False),
    "elder.png": (32, plain((120, 110, 95), 0.2), False),
    "hero_droid_body.png": (64, panels((200, 180, 60)), False),
    "hero_droid_legs.png": (32, plain(DARK), False),
    "guard_droid_body.png": (64, panels(RED), False),
    "scout_droid_body.png": (64, panels(GREEN), False),
    "rocket_walker_body.png": (64, panels((140, 120, 90)), False),
    "rocket_walker_legs.png": (32, plain(DARK), False),
    "race_flyer_body.png": (64, stripes((230, 230, 230), BLUE, 16), False),
    "raider_body.png": (64, panels(SAND), False),
    "raider_turret.png": (32, plain(SAND), False),
    "raider_barrel.png": (16, plain(DARK), False),
    "raider_wheel.png": (32, plain((40, 40, 40), 0.3), False),
    "heavy_body.png": (64, panels((100, 110, 80)), False),
    "heavy_turret.png": (32, plain((100, 110, 80)), False),
    "heavy_track.png": (32, stripes((40, 40, 40), (70, 70, 70), 4), False),
    "sniper_body.png": (64, panels((90, 100, 120)), False),
    "sniper_turret.png": (32, plain((90, 100, 120)), False),
    "grenader_body.png": (64, panels((130, 90, 60)), False),
    "grenader_turret.png": (32, plain((130, 90, 60)), False),
    "emi_body.png": (64, panels((80, 140, 150)), False),
    "emi_dish.png": (32, plain((180, 200, 210)), False),
    "komander_body.png": (64, panels((160, 160, 170)), False),
    "komander_antenna.png": (16, plain(DARK), False),
    # droid-battle markers
    "btl_grid.png": (16, plain((230, 235, 240), 0.05), False),
    "btl_frame_red.png": (16, plain((230, 40, 30), 0.05), False),
    "btl_selframe.png": (16, plain((80, 230, 90), 0.05), False),
    "btl_frame_attack.png": (16, plain((255, 120, 20), 0.05), False),
    "btl_arrow.png": (16, plain((255, 255, 255), 0.0), False),
    # effects: fog, billboards
    "mist.png": (64, glow((220, 225, 230), 64, 2.0), True),
    "smoke.png": (64, glow((255, 255, 255), 64, 1.5), True),
    "glow.png": (64, glow((255, 220, 160), 64, 2.0), True),
    # the sky, water, the fountain and torches; lens flares, neon frames, spray and sparks
    "sky_day.png": (64, sky((70, 120, 200), (190, 215, 240), 64), False),
    "sky_dusk.png": (64, sky((20, 25, 50), (90, 80, 100), 64), False),
    "water.png": (64, water((50, 110, 160), 64), False),
    "stone.png": (64, bricks((150, 150, 145), (110, 110, 105)), False),
    "torch.png": (32, planks((100, 70, 40), 8), False),
    "track_arrow.png": (64, chevrons((240, 200, 40), (40, 40, 40), 64), False),
    "flare_halo.png": (64, ring((255, 240, 200), 64, 0.7, 0.25), True),
    "flare_circle.png": (64, soft((255, 200, 120), 64, 1.0), True),
    "flare_burst.png": (64, burst((255, 250, 230), 64, 8), True),
    "drop.png": (16, soft((200, 225, 255), 16, 1.2), True),
    "spark.png": (16, soft((255, 200, 90), 16, 2.5), True),
}
for i in range(4):
    TEXTURES["fire_%d.png" % (i + 1)] = (32, flame(32, i * 1.6), True)
for i in range(3):
    TEXTURES["beacon_%d.png" % (i + 1)] = (32, beacon_light(32, i), True)
    TEXTURES["neon_%d.png" % (i + 1)] = (32, neon((80, 200, 255), 32, i + 1), True)


def flash(colour, size, power, reach=0.27):
    """A glow that fades out within reach x size of the middle."""
    c = (size - 1) / 2
    r = reach * size

    def s(x, y, n):
        k = (1 - min(1.0, math.hypot(x - c, y - c) / r)) ** power
        return (*shade(colour, k), 255 * k)
    return s


# The muzzle flashes of the actors' guns. Their materials add them, which ignores alpha: the
# glow fades in the colour as well, or a flash shows as a square of its full colour. Each frame
# it shows, a flash's texture is turned about its middle by a random angle; the turned corners
# of the square reach 0.71 of the width from the middle, past the texture's edge, where the
# texture repeats: a glow that filled the texture would show its neighbours there as hard-edged
# bits of light along the flash's edges. Kept within 0.27 of the width (the neighbours' glows
# start 1 - 0.71 = 0.29 away), only the glow itself shows; the ammunition's shot_flash_size
# gives the flash plane room for it.
TEXTURES.update({
    "flash_red.png": (64, flash((255, 90, 60), 64, 1.2), True),
    "flash_yellow.png": (64, flash((255, 220, 120), 64, 1.2), True),
    "flash_blue.png": (64, flash((110, 170, 255), 64, 1.2), True),
})


def bar_frame(colour, size):
    """A health-bar frame: a dark band across the middle with a light rim, clear above and below."""
    top, bottom = size * 3 // 8, size * 5 // 8

    def s(x, y, n):
        if y < top - 1 or y > bottom or x == 0 or x == size - 1:
            return (0, 0, 0, 0)
        if y in (top - 1, bottom) or x in (1, size - 2):
            return (*colour, 255)
        return (20, 20, 24, 140)
    return s


# The health bars of turrets.
TEXTURES["turret_health_bar.png"] = (32, bar_frame((200, 200, 210), 32), True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(TEXTURES):
        size, shader, alpha = TEXTURES[name]
        png(os.path.join(OUT, name), size, size, draw(size, shader), alpha)
    print("%d textures written to %s" % (len(TEXTURES), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
