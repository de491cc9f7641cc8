"""The shipped examples, run as a user runs them: against an office process started for them."""

import os
import subprocess
import sys
import unittest

from officeprocess import OfficeProcess

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PROGRAM_DIR = os.environ.get("QUOR_PROGRAM_DIR", "")
RUN_SECONDS = 120  # a safety net against a hang, far above the normal run time


class DbaseQueryExample(unittest.TestCase):
    def test_prints_the_rows_and_the_services_of_the_office(self):
        with OfficeProcess(PROGRAM_DIR) as office:
            run = subprocess.run(
                [sys.executable, os.path.join(EXAMPLES, "dbase_query.py"), office.url],
                capture_output=True, text=True, timeout=RUN_SECONDS)
        self.assertEqual(run.returncode, 0, run.stderr)
        lines = run.stdout.splitlines()
        self.assertEqual(lines[:4], ["apple   12", "pear     3", "plum     7",
                                     "services of the office:"], run.stdout)
        services = [line.strip() for line in lines[4:]]
        self.assertEqual(services, sorted(services))
        for name in ("com.tav.quor.qdbc.DriverManager", "com.tav.quor.bridge.OrvUrlResolver"):
            self.assertIn(name, services)


if __name__ == "__main__":
    unittest.main()
