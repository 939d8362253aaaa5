#!/usr/bin/env python3
"""The layer check on small trees of its own: what it lets through and what it stops."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                     "check_layers.py")

TABLE = """\
# bottom first
base:
forms: base
support: forms
meter: support
testing: meter
tests: base
app: meter
"""


class LayerCheck(unittest.TestCase):
    def tree(self, files, table=TABLE):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", root], check=True))
        with open(os.path.join(root, "layers.txt"), "w") as f:
            f.write(table)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    def run_check(self, root):
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stderr

    def test_includes_downwards_and_within_pass(self):
        root = self.tree({
            "base/numbers.h": "#pragma once\n#include <cstdint>\n",
            "forms/window.h": '#include "base/numbers.h"\n',
            "meter/frm.cpp": '#include "meter/frm.h"\n#include "base/numbers.h"\n'
                             '#include "forms/window.h"\n',
            "build/meter/generated.h": '#include "app/anything.h"\n',
        })
        self.assertEqual(self.run_check(root), (0, ""))

    def test_an_include_from_above_fails_naming_file_line_and_include(self):
        root = self.tree({
            "forms/window.cpp": '#include "forms/window.h"\n\n#include "support/numbers.h"\n',
        })
        code, err = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertIn('forms/window.cpp:3: "support/numbers.h": forms may include only base, '
                      'forms', err)

    def test_an_include_from_beside_fails(self):
        root = self.tree({"tests/e2e/driver.cpp": '#include "forms/window.h"\n'})
        code, err = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertIn('tests/e2e/driver.cpp:1: "forms/window.h"', err)

    def test_a_folders_tests_may_use_the_test_library_the_folder_may_not(self):
        root = self.tree({
            "forms/tests/window_test.cpp": '#include "testing/form.h"\n',
            "forms/window.cpp": '#include "testing/form.h"\n',
        })
        code, err = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertNotIn("forms/tests/window_test.cpp", err)
        self.assertIn('forms/window.cpp:1: "testing/form.h"', err)

    def test_an_include_of_a_file_beside_without_its_folder_fails(self):
        root = self.tree({
            "support/settings.h": "#pragma once\n",
            "support/settings.cpp": '#include "settings.h"\n',
        })
        code, err = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertIn('support/settings.cpp:1: "settings.h" names no folder', err)

    def test_a_generated_header_named_alone_passes(self):
        root = self.tree({"app/res/app.rc": '#include "app_version.h"\n'})
        self.assertEqual(self.run_check(root), (0, ""))

    def test_a_folder_missing_from_the_table_fails(self):
        root = self.tree({"extras/x.cpp": "int x;\n"})
        code, err = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertIn("extras/x.cpp: folder extras is not in layers.txt", err)

    def test_a_circle_in_the_table_fails(self):
        table = "base:\nforms: base support\nsupport: forms\n"
        code, err = self.run_check(self.tree({}, table))
        self.assertEqual(code, 1)
        self.assertIn("circle: forms -> support -> forms", err)

    def test_a_folder_standing_on_an_undeclared_one_fails(self):
        code, err = self.run_check(self.tree({}, "base:\nforms: bottom\n"))
        self.assertEqual(code, 1)
        self.assertIn("forms stands on bottom, which is not declared", err)


if __name__ == "__main__":
    unittest.main()
