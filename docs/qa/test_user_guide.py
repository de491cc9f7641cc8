"""The user guide's snippets, run in order and in one namespace against an office process
started for them (the guide's address of port 2002 replaced by the office's), as a reader would
run them. Each snippet's output is checked."""

import json
import os
import re
import subprocess
import sys
import unittest

from officeprocess import OfficeProcess

GUIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "USER-GUIDE.md")
PROGRAM_DIR = os.environ.get("QUOR_PROGRAM_DIR", "")
GUIDE_URL = "orv:socket,host=localhost,port=2002,tcpNoDelay=1;vrp;QuorOffice.ComponentContext"
RUN_SECONDS = 180  # a safety net against a hang, far above the normal run time
SNIPPET = re.compile(r"^```python\n(.*?)^```$", re.M | re.S)
MARK = "--- snippet "

# Runs the snippets (JSON on stdin) one after the other, marking where each one's output starts.
RUNNER = """if True:
    import json, sys
    namespace = {"__name__": "__guide__"}
    for number, code in enumerate(json.load(sys.stdin), 1):
        print("%s%d" % (MARK, number), flush=True)
        exec(compile(code, "USER-GUIDE.md, snippet %d" % number, "exec"), namespace)
""".replace("MARK", repr(MARK))

# What each snippet prints: a line, or a pattern the line must match.
EXPECTED = [
    [],
    ["a^2 + b^2 = c^2"],
    ["True"],
    ["a^2 + b^2 = c^2", "1 True"],
    ["('Fruit',)"],
    ["True", "1"],
    ["apple 3", "pear 5"],
    [re.compile(r"IllegalArgumentException http://example\.com/a\.odf: neither a file URL"),
     re.compile(r"IOException cannot load file:///.*/missing\.odf: no such file"),
     "0"],
]


def outputs(text):
    """Each snippet's lines of output, by the runner's marks."""
    parts = text.split(MARK)[1:]
    return [part.split("\n", 1)[1].splitlines() if "\n" in part else [] for part in parts]


class UserGuide(unittest.TestCase):
    def test_every_snippet_runs_and_prints_what_the_guide_says(self):
        with open(GUIDE, encoding="utf-8") as f:
            snippets = SNIPPET.findall(f.read())
        self.assertEqual(len(snippets), len(EXPECTED), "snippets in the guide")
        self.assertIn(GUIDE_URL, snippets[0])
        with OfficeProcess(PROGRAM_DIR) as office:
            code = [s.replace(GUIDE_URL, office.url) for s in snippets]
            run = subprocess.run([sys.executable, "-c", RUNNER], input=json.dumps(code),
                                 capture_output=True, text=True, timeout=RUN_SECONDS)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        printed = outputs(run.stdout)
        self.assertEqual(len(printed), len(EXPECTED), run.stdout)
        for number, (lines, expected) in enumerate(zip(printed, EXPECTED), 1):
            with self.subTest(snippet=number):
                self.assertEqual(len(lines), len(expected), lines)
                for line, want in zip(lines, expected):
                    if isinstance(want, str):
                        self.assertEqual(line, want)
                    else:
                        self.assertRegex(line, want)


if __name__ == "__main__":
    unittest.main()
