"""The bridge's log settings and call log, in a process of its own with its own pyorv.ini.

The module reads pyorv.ini beside itself, so each case copies pyorv.so and orv.py into a
temporary directory with the ini the case needs (component names still resolve in the office's
program directory)."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.environ.get("QUOR_PROGRAM_DIR", "")

SCRIPT = r'''
import sys, gc, __main__
import orv
ctx = orv.getComponentContext()
conv = ctx.ServiceManager.createInstanceWithContext("com.tav.quor.script.Converter", ctx)
conv.convertToType(5, orv.getTypeByName("string"))
del conv, ctx
del __main__.pyorv_runtime
gc.collect()
print("stdout still open")
sys.stdout.flush()
print("stderr still open", file=sys.stderr)
'''

STAMP = r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} \[CALL,tid \d+\]: "


class LogSettings(unittest.TestCase):
    def run_with(self, settings):
        with open(os.path.join(PROGRAM, "pyorv.ini")) as f:
            components = [line for line in f if line.startswith("ORV_COMPONENTS=")]
        directory = tempfile.mkdtemp(prefix="pyorvlog")
        self.addCleanup(shutil.rmtree, directory)
        for name in ("pyorv.so", "orv.py"):
            shutil.copy(os.path.join(PROGRAM, name), directory)
        with open(os.path.join(directory, "pyorv.ini"), "w") as f:
            f.writelines(components)
            for key, value in settings.items():
                f.write("%s=%s\n" % (key, value.replace("$DIR", directory)))
        done = subprocess.run(["/usr/bin/python3", "-c", SCRIPT], cwd=directory,
                              env=dict(os.environ, PYTHONPATH=directory),
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("stdout still open", done.stdout)
        self.assertIn("stderr still open", done.stderr)
        return directory, done

    def logLines(self, text):
        return [line for line in text.splitlines() if re.match(STAMP, line)]

    def test_call_level_logs_names_without_values(self):
        _, done = self.run_with({"PYORV_LOGLEVEL": "CALL", "PYORV_LOGTARGET": "stdout"})
        lines = self.logLines(done.stdout)
        self.assertTrue(lines[0].endswith("]: Instantiating pyorv bridge"), lines)
        self.assertTrue(any(re.search(r"try     py->orv\[0x[0-9a-f]+\]\.convertToType\(\)$", l)
                            for l in lines), lines)
        self.assertTrue(any(re.search(r"success py->orv\[0x[0-9a-f]+\]\.convertToType\(\)=$", l)
                            for l in lines), lines)

    def test_args_level_logs_values_in_their_short_form(self):
        _, done = self.run_with({"PYORV_LOGLEVEL": "ARGS", "PYORV_LOGTARGET": "stderr"})
        lines = self.logLines(done.stderr)
        self.assertTrue(any(l.endswith(".convertToType((byte)0x5, (type)string)") for l in lines),
                        lines)
        self.assertTrue(any(l.endswith('.convertToType()=(string)"5"') for l in lines), lines)
        self.assertEqual(self.logLines(done.stdout), [])

    def test_file_target_gets_the_process_id(self):
        directory, done = self.run_with({"PYORV_LOGLEVEL": "CALL",
                                         "PYORV_LOGTARGET": "file://$DIR/bridge.log"})
        logs = [n for n in os.listdir(directory) if n.startswith("bridge.log.")]
        self.assertEqual(len(logs), 1, os.listdir(directory))
        self.assertRegex(logs[0], r"^bridge\.log\.\d+$")
        with open(os.path.join(directory, logs[0])) as f:
            self.assertTrue(any("convertToType()" in l for l in self.logLines(f.read())))
        self.assertEqual(self.logLines(done.stdout), [])

    def test_unknown_or_none_level_logs_nothing(self):
        for level, complaint in (("call", "unknown loglevel call\n"), ("NONE", None)):
            with self.subTest(level=level):
                directory, done = self.run_with({"PYORV_LOGLEVEL": level,
                                                 "PYORV_LOGTARGET": "file://$DIR/x.log"})
                self.assertEqual(self.logLines(done.stdout), [])
                self.assertFalse([n for n in os.listdir(directory) if n.startswith("x.log")])
                if complaint:
                    self.assertIn(complaint, done.stderr)

    def test_log_file_that_cannot_be_created_turns_logging_off(self):
        _, done = self.run_with({"PYORV_LOGLEVEL": "CALL",
                                 "PYORV_LOGTARGET": "file:///nonexistent-dir/x.log"})
        self.assertIn("couldn't create file /nonexistent-dir/x.log.", done.stderr)
        self.assertEqual(self.logLines(done.stdout), [])


if __name__ == "__main__":
    unittest.main()
