#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/<target>/corpus/) from the demo location and
the test fixtures. Run it again after a demo file changes much; the corpora are committed.

The definitions target takes its loader from the first byte of an input: the seeds carry the index
of their file's loader in the start-up order (fuzz/definitions/definitions.cpp, kLoaders).
The mesh seeds include three of the demo's binary meshes, which the build makes: build first.
The scripts target reads any file as a material, particle or compositor script."""
import os
import shutil
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "game", "data")
RES = os.path.join(ROOT, "game", "resources")
FIXTURES = os.path.join(ROOT, "tests")

DEFINITIONS = [
    ["object types/def_obj_types.dat"],
    ["object_types.cfg"],
    ["snd_cfg.dat"],
    ["light_types.dat"],
    ["object types/obj_groups.dat"],
    ["object types/world.dat", "object types/props.dat", "object types/units.dat"],
    ["object types/act_types.dat"],
    ["fog_group_types.dat"],
    ["move_types.dat"],
    ["actor_types.dat"],
    ["turret_types.dat"],
    ["turret_anim.dat"],
    ["gun_ammo.dat"],
    ["spec_types.dat"],
    ["object types/pieces_group_types.dat"],
    ["obj_destr_types.dat"],
    ["drd_enc_props.dat"],
    ["loot.dat"],
    ["clip_types.dat"],
    ["combat_droid_types.dat"],
    ["kmndsklls.dat"],
    ["weather.dat"],
    ["town/npc_types.dat"],
    ["town/qst_txt_1.dat"],
    ["town/qst_dat.dat"],
    ["town/trade_item.dat"],
    ["town/rnd_phrases.dat"],
    ["town/relations.dat"],
]

COPIES = {
    "data_file": [os.path.join(DATA, f) for f in
                  ["start.cfg", "config.cfg", "resources.cfg", "move_types.dat", "loot.dat",
                   "town/trade_item.dat"]],
    "scene": [os.path.join(DATA, "scene", f) for f in sorted(os.listdir(os.path.join(DATA, "scene")))] +
             [os.path.join(FIXTURES, "integration/fixtures/minimal/data/scene/town.scn"),
              os.path.join(FIXTURES, "game/fixtures/wrong_lines.scn")],
    "settings": [os.path.join(DATA, "config.cfg"),
                 os.path.join(FIXTURES, "integration/fixtures/minimal/data/config.cfg")],
    "engine_config": [os.path.join(DATA, "torvex3d.cfg"),
                      os.path.join(FIXTURES, "integration/fixtures/minimal/data/torvex3d.cfg")],
    "saved_game": [os.path.join(DATA, "auto_save.dat")],
    "mesh": [os.path.join(FIXTURES, "platform/engine/fixtures/fixture_box.mesh"),
             os.path.join(FIXTURES, "platform/engine/fixtures/fixture_box.skeleton")] +
            [os.path.join(RES, "meshes", m) for m in
             ["crate.mesh", "lamp_post.mesh", "hero_droid_body.mesh"]],
    "picture": [os.path.join(FIXTURES, "platform/media/fixtures/alpha.png"),
                os.path.join(FIXTURES, "platform/media/fixtures/blocks.jpg"),
                os.path.join(RES, "sprites", "digit_0.png"),
                os.path.join(RES, "sprites", "load_fon_new_game.jpg"),
                os.path.join(RES, "textures", "crate.png")],
    "input_script": [os.path.join(FIXTURES, "integration/fixtures", f) for f in
                     ["dungeon_fight.input", "editor_session.input", "race_flight.input"]],
    "scripts": [os.path.join(RES, "textures", "demo.material"),
                os.path.join(RES, "textures", "demo.particle"),
                os.path.join(RES, "compositors", "kestrov_effects.material"),
                os.path.join(RES, "compositors", "kestrov_effects.compositor")],
    "sound": [os.path.join(FIXTURES, "platform/media/fixtures/tone.wav"),
              os.path.join(FIXTURES, "platform/media/fixtures/tone.ogg"),
              os.path.join(RES, "sounds", "button_click.wav")],
}


def le(value, size):
    return value.to_bytes(size, "little")


def write_picture_seeds(out):
    """Small whole pictures of the formats the engine reads that the demo has no file of: an 8 x 8
    DXT1 DDS with its four mip levels, a 4 x 4 24-bit BMP and a 4 x 4 32-bit TGA."""
    dds = (b"DDS " + le(124, 4) + le(0x1 | 0x2 | 0x4 | 0x1000 | 0x20000, 4) + le(8, 4) + le(8, 4) +
           le(0, 4) + le(0, 4) + le(4, 4) + bytes(44) + le(32, 4) + le(4, 4) + b"DXT1" + bytes(20) +
           le(0x1000, 4) + bytes(16) + (le(0xF800, 2) + le(0x1F, 2) + le(0x55555555, 4)) * 7)
    pixels = b"\x20\x80\xF0" * 16
    bmp = (b"BM" + le(54 + len(pixels), 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(4, 4) +
           le(4, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(len(pixels), 4) + le(2835, 4) +
           le(2835, 4) + le(0, 4) + le(0, 4) + pixels)
    tga = b"\0\0\x02" + bytes(9) + le(4, 2) + le(4, 2) + b"\x20\x28" + b"\x20\xD0\x40\xFF" * 16
    for name, data in [("generated.dds", dds), ("generated.bmp", bmp), ("generated.tga", tga)]:
        with open(os.path.join(out, name), "wb") as target:
            target.write(data)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered_row(kind, row, above, bpp):
    """The row as a PNG encoder writes it with filter kind (0 None, 1 Sub, 2 Up, 3 Average,
    4 Paeth), above the row before it (zeros for the first)."""
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = above[i]
        c = above[i - bpp] if i >= bpp else 0
        predicted = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((x - predicted) & 0xFF)
    return bytes(out)


def png_seed(width, height, bpp, filters, parts=1):
    """A PNG of 8-bit RGB (bpp 3) or RGBA (bpp 4) pixels, a gradient with some noise, whose row y
    uses filters[y % len(filters)]; its stream cut into parts IDAT chunks. Every checksum is right,
    so the decoder's plain path takes it."""
    rows, above = [], bytes(width * bpp)
    for y in range(height):
        row = bytes(((x * 37 + y * 11 + c * 71 + (x * y) % 7) & 0xFF)
                    for x in range(width) for c in range(bpp))
        rows.append(filtered_row(filters[y % len(filters)], row, above, bpp))
        above = row
    stream = zlib.compress(b"".join(rows), 9)
    step = (len(stream) + parts - 1) // parts
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if bpp == 4 else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            b"".join(png_chunk(b"IDAT", stream[i:i + step]) for i in range(0, len(stream), step)) +
            png_chunk(b"IEND", b""))


def write_png_filter_seeds(out):
    """PNGs whose rows use each filter alone and all five in turn, RGB and RGBA, one of them in
    several IDAT chunks: the row filters of the fast path are reached from the seeds."""
    names = ["none", "sub", "up", "average", "paeth"]
    for bpp in (3, 4):
        for kind, name in enumerate(names):
            with open(os.path.join(out, "generated_%s_%d.png" % (name, bpp)), "wb") as target:
                target.write(png_seed(9, 7, bpp, [kind]))
        with open(os.path.join(out, "generated_all_filters_%d.png" % bpp), "wb") as target:
            target.write(png_seed(13, 11, bpp, [4, 0, 1, 2, 3], parts=3 if bpp == 4 else 1))


def write_font_seeds(out):
    """Inputs of the fonts target: face, size, style, x, y and colour bytes, then the text."""
    seeds = [
        bytes([0, 12, 0, 2, 4, 0xFF, 0xFF, 0xFF]) + b"Shield Solid",
        bytes([1, 24, 1, 0xF0, 10, 0x20, 0x80, 0x40]) + b"SKIP AUTO 0123456789",
        bytes([2, 9, 2, 40, 0xF8, 0, 0, 0xFF]) + "Grüße, naïve café".encode(),
        bytes([3, 70, 3, 0, 0, 1, 2, 3]) + b"Wide\tand\nbroken \xff\xfe text",
        bytes([4, 16, 0, 5, 5, 9, 9, 9]) + b"no face named",
    ]
    for i, data in enumerate(seeds):
        with open(os.path.join(out, "generated_%d.txt" % i), "wb") as target:
            target.write(data)


def write_input_script_seeds(out):
    """Scripts of every event the --input reader knows, and lines it refuses."""
    seeds = {
        "generated_every_event.input": "1 key_down W\n2 key_up W\n2 key_down Left Shift\n"
                                       "3 mouse_move 10 -4\n4 mouse_at 320 240\n5 mouse_down 1\n"
                                       "6 mouse_up 1\n7 wheel -3\n8 key_down 57\n9 key_up 57\n"
                                       "10 key_up Left Shift\n",
        "generated_comments_and_blanks.input": "# a session\n\n  3   key_down   Space  \r\n"
                                               "4 key_up Space\r\n; done\n",
        "generated_refused.input": "0 key_down W\n2 mouse_down 4\n3 wheel 99999999999\n"
                                   "x key_up W\n5 fly away\n",
    }
    for name, text in seeds.items():
        with open(os.path.join(out, name), "w") as target:
            target.write(text)


# Lines of the keywords no demo scene uses, on the dungeon's objects: with the demo's scenes the
# seeds then hold every keyword.
EXTRA_SCENE_LINES = """
entity_resize_rate=1.5
elapsed_physic_time=2
camera_max_range=4000
actor_camera_range_min=0.7
camera_scene_limit_x=-50,60
camera_scene_limit_y=-5,40
camera_scene_limit_z=-60,50
sound_hear_dist_koef=1.5
start_message=Into the vault|mind the mine|255,0,0|300
create_mirror=256,128,1,2,3,0,90,0,40,20,1,2,-10
billboard_plane=crate.png,30,20,1,2,3,alpha
attach_object=west_door:east_gate,1,2,3
set_rnd_state=vault_switch
set_states_off=vault_lift
set_state_link_act=vault_switch:west_door
check_stat_obj_list_auto=vault_switch:vault_lift,1
link_spot_to_act_object=vault_switch:vault_lift,0,1.5,0
"""


# Scripts with each fault the script checks know, one an entry among whole ones.
SCRIPT_SEEDS = {
    "generated_emitters.particle": """particle_system ring
{
    material Demo/Flame
    quota 40
    renderer billboard
    iteration_interval 0.01
    emitter Ring
    {
        inner_width 0.5
        inner_height 0.5
        emission_rate 10
    }
    emitter HollowEllipsoid
    {
        inner_width 2
    }
    affector ColourImage
    {
        image missing.png
    }
    affector Pont
    {
    }
}
particle_system "quoted name"
{
    renderer no_such_renderer
    iteration_interval 1e-38
}
""",
    "generated_nesting.material": """// nested blocks, a stray brace, an open quote
material Nested/Whole
{
    technique
    {
        pass
        {
            texture_unit
            {
                anim_texture fire_2.png 8 0.5
                anim_texture a.png b.png c.png 1
            }
        }
    }
}
material Nested/TooMany : Nested/Whole
{
    technique { pass { texture_unit { anim_texture fire_2.png 1000000 0.001 } } }
}
}
{ {{{{{{{{{{{{{{{{{{ } }
material "Nested/Open
{
}
""",
    "generated_scaled.compositor": """compositor Scaled
{
    technique
    {
        texture scene target_width_scaled 1000 target_height_scaled 1000 PF_A8R8G8B8
        texture small 64 64 PF_A8R8G8B8
        target_output
        {
            input previous
        }
    }
}
""",
}


def write_script_seeds(out):
    for name, text in SCRIPT_SEEDS.items():
        with open(os.path.join(out, name), "w") as target:
            target.write(text)


# Places, turns and sizes beyond the float range on every line that places something, written out
# in digits as the number reader takes them (it stops at an "e"): 1e39, 3e38 (finite, but not once
# scaled) and 5e37 (infinite once times the world scale).
FAR = ["1" + "0" * 39, "3" + "0" * 38, "5" + "0" * 37]


def far_scene_lines():
    lines = []
    for n in FAR:
        lines += [
            "hero_position=%s,0.9,0,%s,0,0" % (n, n),
            "object=crate,%s,0,0,0,0,0,1,1,1,1" % n,
            "object=crate,0,0,0,0,%s,0,1,1,1,1" % n,
            "object=crate,0,0,0,0,0,0,1,%s,1,1" % n,
            "entity_resize_rate=%s" % n,
            "object_group=crate_stack,%s,0,2,0,%s,0,1,%s,1,1" % (n, n, n),
            "actor=far_guard,guard_droid,vault_guards,%s,0.8,-14" % n,
            "actor_path=hall_guard:%s,0.8,-14;4,0.8,-%s" % (n, n),
            "turret=far_gun,laser_turret,vault_guards,0,%s,0" % n,
            "add_npc=Elder Ruun,%s,0,22,0,%s,0" % (n, n),
            "din_light=torch_fire,%s,1.5,-18" % n,
            "light_point=%s,2,3,255,0,0,%s,0.5,1" % (n, n),
            "light_directional=%s,300,200,150,145,135,0,%s,0,1" % (n, n),
            "light_spot=0,%s,-20,255,60,40,300,0.5,20,40,0,-%s,0,1" % (n, n),
            "create_mirror=256,128,%s,2,3,0,%s,0,40,%s,1,2,-10" % (n, n, n),
            "particle_emitter=sparks,%s,1.5,-16" % n,
            "particle_effect=smoke_small,20,%s,-18,120,none" % n,
            "effect_area=-16,0.5,%s,2,1,%s,60,40,sparks" % (n, n),
            "billboard_plane=crate.png,%s,20,1,2,%s,alpha" % (n, n),
            "sfx_bilboard=far_sign,neon_sign,0,%s,-17.6" % n,
            "water_plane=fountain_water,%s,0.42,14,water.png,2,%s,200,0.02,0.01" % (n, n),
            "fog_group=ground_smoke,0,%s,-150" % n,
            "fog_group_area=ground_smoke,4,0,8,0,%s,4,180" % n,
            "sound_amb=fire_hiss,%s,1.6,-3,25,1," % n,
            "room_set=far_room:position_in,%s,0.9,-20,0,0,0" % n,
            "room_set=far_room:light_direct,3,%s,-15,255,220,180,0,0,-22,1" % n,
            "attach_object=west_door:east_gate,%s,2,3" % n,
            "add_obj_point=vault_lift:0,%s,0" % n,
            "link_particle_to_act_object=vault_supply_crate:crate_glint,0,%s,0" % n,
            "link_spot_to_act_object=vault_switch:vault_lift,0,%s,0" % n,
        ]
    return "\n".join(lines) + "\n"


def write_scene_seeds(out):
    with open(os.path.join(DATA, "scene", "dungeon.scn"), "rb") as source:
        dungeon = source.read()
    with open(os.path.join(out, "generated_dungeon_every_keyword.scn"), "wb") as target:
        target.write(dungeon + EXTRA_SCENE_LINES.encode())
    with open(os.path.join(out, "generated_dungeon_numbers_beyond_float.scn"), "wb") as target:
        target.write(dungeon + far_scene_lines().encode())


def unique_name(source):
    """The source's path below the repository, as one file name: seeds of the same name from
    different folders (two config.cfg) stay apart."""
    return os.path.relpath(source, ROOT).replace(os.sep, "_").replace(" ", "_")


def corpus(target):
    path = os.path.join(ROOT, "fuzz", target, "corpus")
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def main():
    out = corpus("definitions")
    for index, files in enumerate(DEFINITIONS):
        for name in files:
            with open(os.path.join(DATA, name), "rb") as source:
                seed = bytes([index]) + source.read()
            seed_name = "%02d_%s" % (index, os.path.basename(name).replace(" ", "_"))
            with open(os.path.join(out, seed_name), "wb") as target:
                target.write(seed)
    for target, files in COPIES.items():
        out = corpus(target)
        for source in files:
            if not os.path.exists(source):
                print("missing (build first?): " + source)
                continue
            shutil.copyfile(source, os.path.join(out, unique_name(source)))
    write_picture_seeds(os.path.join(ROOT, "fuzz", "picture", "corpus"))
    write_png_filter_seeds(os.path.join(ROOT, "fuzz", "picture", "corpus"))
    write_font_seeds(corpus("fonts"))
    write_input_script_seeds(os.path.join(ROOT, "fuzz", "input_script", "corpus"))
    write_scene_seeds(os.path.join(ROOT, "fuzz", "scene", "corpus"))
    write_script_seeds(os.path.join(ROOT, "fuzz", "scripts", "corpus"))
    print("corpora written under fuzz/")


if __name__ == "__main__":
    main()
