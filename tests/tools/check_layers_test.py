#!/usr/bin/env python3
"""The layer check on a fixture tree with planted violations: it must report each one, with its
file and line, and nothing else, and fail; the source tree itself must pass."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
CHECK = os.path.join(TOP, "tools", "check_layers.py")
FIXTURE = os.path.join(HERE, "fixtures", "layers", "src")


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
            "core/log.cpp:4: core includes game/frame_loop.h (game is above core)",
            "elsewhere/loose.h: file outside the layers (elsewhere/ is none of them)",
            "model/state.h:5: model header includes core/log.h "
            "(only model headers and core/containers.h)",
            "scene/objects.h:4: scene includes game/frame_loop.h (game is above scene)",
            "services/labels.h:4: services includes defs/reader.h (defs is above services)",
            "world/ambience.h:5: world includes elsewhere/loose.h, which is in no layer",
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
