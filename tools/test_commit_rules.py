"""The commit message rules on messages that break or keep each one."""

import importlib.util
import os
import unittest

_spec = importlib.util.spec_from_file_location(
    "commit_rules", os.path.join(os.path.dirname(os.path.abspath(__file__)), "commit-rules.py"))
commit_rules = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(commit_rules)


def rules(message):
    return [rule for rule, _ in commit_rules.problems(message)]


class CommitMessages(unittest.TestCase):
    def test_each_message_breaks_exactly_its_rules(self):
        table = [
            ("Keep assertions on\n\nCI runs only this build.\n", []),
            ("x" * 72 + "\n\nbody\n", []),
            ("x" * 73 + "\n\nbody\n", ["long-subject"]),
            ("Fix the reader\n", ["no-body"]),
            ("Fix the reader\n\n\n  \n", ["no-body"]),
            ("Fix the reader; add a bench\n\nbody\n", ["joined-subject"]),
            ("Reader: a; b; c and a subject much longer than seventy-two characters in all\n",
             ["long-subject", "joined-subject", "no-body"]),
            ("Escape ';' in names\n\nA semicolon without a space is no join.\n", []),
        ]
        for message, expected in table:
            with self.subTest(message=message):
                self.assertEqual(rules(message), expected)


if __name__ == "__main__":
    unittest.main()
