#!/usr/bin/env python3
"""The layer check on fixture trees with planted violations (upward includes, and writes to the
global state from outside its owner): it must report each one, with its file and line, and nothing
else, and fail; the source tree itself must pass."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
CHECK = os.path.join(TOP, "tools", "check_layers.py")
FIXTURE = os.path.join(HERE, "fixtures", "layers", "src")
OWNERS_FIXTURE = os.path.join(HERE, "fixtures", "owners", "src")
RESET_FIXTURE = os.path.join(HERE, "fixtures", "reset", "src")


def run(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


def run_relative(root):
    """The exit code and the lines, with the paths relative to the root."""
    code, lines = run(root)
    prefix = root + "/"
    return code, [line[len(prefix):] if line.startswith(prefix) else line for line in lines]


class LayerCheckTest(unittest.TestCase):
    def test_every_planted_violation_is_reported_with_its_file_and_line(self):
        code, lines = run(FIXTURE)
        self.assertEqual(code, 1)
        prefix = FIXTURE + "/"
        self.assertEqual([line[len(prefix):] if line.startswith(prefix) else line
                          for line in lines], [
            "battle/units.cpp:3: battle includes ui/panel.h (screens are leaves: only ui/, game/ "
            "and main include them)",
            "core/log.cpp:4: core includes game/frame_loop.h (game is above core)",
            "elsewhere/loose.h: file outside the layers (elsewhere/ is none of them)",
            "model/state.h:5: model header includes core/log.h "
            "(only model headers and core/containers.h, core/vec3.h)",
            "scene/objects.h:4: scene includes game/frame_loop.h (game is above scene)",
            "services/labels.h:4: services includes defs/reader.h (defs is above services)",
            "world/ambience.h:5: world includes elsewhere/loose.h, which is in no layer",
        ])

    def test_every_write_from_outside_the_owner_is_reported_with_its_file_and_line(self):
        # The owners' own writes, the reset in model/, reads, const references, value copies,
        # locals, pointers bound anew, comments and texts pass. Direct writes, whole assignments,
        # increments, container changes, writes through a reference or a pointer taken from the
        # instance, through a non-const parameter of a record type, through what a procedure
        # hands out, swaps and writes split over lines do not; nor does a procedure outside the
        # owner that hands out a mutable record. blind_spots.cpp plants the less plain forms of a
        # write beside look-alikes on locals, copies and const that pass.
        code, lines = run(OWNERS_FIXTURE)
        self.assertEqual(code, 1)
        prefix = OWNERS_FIXTURE + "/"
        self.assertEqual([line[len(prefix):] if line.startswith(prefix) else line
                          for line in lines], [
            "model/loose.h:7: loose names no owner",
            "model/loose.h:9: the owner nowhere/ of lost is no folder or file",
            "game/blind_spots.cpp:8: game hands out a mutable part of hero, owned by actors/ "
            "(float& HeroX())",
            # A pointer to a field.
            "game/blind_spots.cpp:20: game writes hero, owned by actors/ (*x =)",
            "game/blind_spots.cpp:21: game writes hero, owned by actors/ (*x =)",
            "game/blind_spots.cpp:22: game writes hero, owned by actors/ "
            "(hero.things.try_emplace()",
            # A field handed to an out parameter of a plain type, directly or by an accessor.
            "game/blind_spots.cpp:23: game writes hero, owned by actors/ (Bump(hero.x, 1.0f))",
            "game/blind_spots.cpp:24: game writes hero, owned by actors/ (Bump(HeroX(), 1.0f))",
            # What the owner's accessor of a field hands out.
            "game/blind_spots.cpp:25: game writes hero, owned by actors/ (HeroCount() =)",
            "game/blind_spots.cpp:27: game writes hero, owned by actors/ (++count)",
            "game/blind_spots.cpp:28: game writes hero, owned by actors/ "
            "(std::memset(&hero, 0, sizeof hero))",
            # A structured binding.
            "game/blind_spots.cpp:30: game writes hero, owned by actors/ (hcount =)",
            "game/blind_spots.cpp:31: game casts const away, which hides a write from this check "
            "(const_cast<HeroState&>)",
            # An aggregate's reference member, of a local and of a parameter.
            "game/blind_spots.cpp:33: game writes a Hold of hero, owned by actors/ "
            "(hold.thing.life =)",
            "game/blind_spots.cpp:34: game writes a Hold of hero, owned by actors/ "
            "(held.thing.life =)",
            "game/blind_spots.cpp:35: game writes hero, owned by actors/ "
            "(std::exchange(hero.count, 8))",
            # A reference bound through a conditional.
            "game/blind_spots.cpp:38: game writes hero, owned by actors/ (either.count =)",
            "game/control.cpp:5: game writes hero, owned by actors/ (hero.x =)",
            "game/control.cpp:6: game writes hero, owned by actors/ (hero.things.Clear()",
            "game/control.cpp:12: game writes hero, owned by actors/ (gun->life -=)",
            "game/hero_help.cpp:4: game hands out a mutable Thing of hero, owned by actors/ "
            "(Thing* FirstThing())",
            "game/hero_help.cpp:6: game writes a Thing of hero, owned by actors/ (thing.life -=)",
            "game/hero_help.cpp:10: game writes a Thing of hero, owned by actors/ (gun.life =)",
            "game/hero_help.cpp:11: game writes a Thing of hero, owned by actors/ (Gun().life +=)",
            "game/hero_help.cpp:12: game writes hero, owned by actors/ (std::swap(hero.x, x))",
            "game/hero_help.cpp:14: game writes hero, owned by actors/ (.Swap(hero.things))",
            "game/hero_help.cpp:17: game writes hero, owned by actors/ (hero.count =)",
            "game/hero_help.cpp:19: game writes hero, owned by actors/ (hero.things .Clear()",
            "game/hero_help.cpp:21: game writes a Thing of hero, owned by actors/ "
            "(FirstThing() ->life =)",
            "game/hero_help.cpp:47: game writes race, owned by world/race (race =)",
            "game/hero_help.cpp:48: game writes a Thing of hero, owned by actors/ (thing =)",
            "ui/panel.cpp:4: ui writes hero, owned by actors/ (thing.life =)",
            "ui/panel.cpp:5: ui writes race, owned by world/race (race.laps--)",
            "world/race.cpp:6: world writes hero, owned by actors/ (h.count =)",
        ])

    def test_an_instance_the_reset_leaves_out_or_names_twice_is_reported(self):
        # Comments, texts, designated fields and other procedures name no instance.
        self.assertEqual(run_relative(RESET_FIXTURE), (1, [
            "model/game_state.cpp:3: ResetGameState does not reset town (model/hero.h:20)",
            "model/game_state.cpp:8: ResetGameState resets race again (first at line 5)",
        ]))

    def test_the_source_tree_follows_the_rule(self):
        code, lines = run(os.path.join(TOP, "src"))
        self.assertEqual(lines, [])
        self.assertEqual(code, 0)

    def test_a_missing_tree_is_an_error_of_its_own(self):
        code, lines = run(os.path.join(FIXTURE, "no_such_folder"))
        self.assertEqual((code, lines), (2, []))


if __name__ == "__main__":
    unittest.main()
