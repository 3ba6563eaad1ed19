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


def run(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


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
        # The owners' own writes, the reset in model/, reads, const references, comments and
        # texts pass; direct writes, container changes and writes through a reference or a
        # pointer taken from the instance do not.
        code, lines = run(OWNERS_FIXTURE)
        self.assertEqual(code, 1)
        prefix = OWNERS_FIXTURE + "/"
        self.assertEqual([line[len(prefix):] if line.startswith(prefix) else line
                          for line in lines], [
            "model/loose.h:7: loose names no owner",
            "model/loose.h:9: the owner nowhere/ of lost is no folder or file",
            "game/control.cpp:5: game writes hero, owned by actors/ (hero.x =)",
            "game/control.cpp:6: game writes hero, owned by actors/ (hero.things.Clear()",
            "game/control.cpp:12: game writes hero, owned by actors/ (gun->life -=)",
            "ui/panel.cpp:4: ui writes hero, owned by actors/ (thing.life =)",
            "ui/panel.cpp:5: ui writes race, owned by world/race (race.laps--)",
            "world/race.cpp:6: world writes hero, owned by actors/ (h.count =)",
        ])

    def test_the_source_tree_follows_the_rule(self):
        code, lines = run(os.path.join(TOP, "src"))
        self.assertEqual(lines, [])
        self.assertEqual(code, 0)

    def test_a_missing_tree_is_an_error_of_its_own(self):
        code, lines = run(os.path.join(FIXTURE, "no_such_folder"))
        self.assertEqual((code, lines), (2, []))


if __name__ == "__main__":
    unittest.main()
