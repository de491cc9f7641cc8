#!/usr/bin/python3
"""Holds the commit message rules of docs/ARCHITECTURE.md over the history.

  long-subject   a subject line over MAX_SUBJECT characters
  no-body        nothing below the subject: the detail of a change goes in the body
  joined-subject a subject that joins several changes with "; ": one change per commit

Merge commits are not checked (their subjects are made by git). Commits made before
CUTOFF were written before the rule held and are left as they are; rewriting published
history would break every clone.

tools/commit-rules.py [RANGE]
  no argument    every commit reachable from HEAD (a shallow clone checks what it has)
  RANGE          a git revision range, e.g. main..wt-feature, to check a branch before merging
"""

import subprocess
import sys

MAX_SUBJECT = 72
# Commits with a committer date before this were made before the rule; an ISO date git reads.
CUTOFF = "2026-12-19T17:30:00Z"


def problems(message):
    """The rules a commit message breaks, as (rule, detail) pairs."""
    lines = message.rstrip("\n").split("\n")
    subject = lines[0].rstrip()
    found = []
    if len(subject) > MAX_SUBJECT:
        found.append(("long-subject", f"{len(subject)} characters, at most {MAX_SUBJECT}"))
    if "; " in subject:
        found.append(("joined-subject", "several changes joined with '; '"))
    if not any(line.strip() for line in lines[1:]):
        found.append(("no-body", "no body below the subject"))
    return found


def commits(revision_range):
    """(hash, message) of every non-merge commit in the range made since CUTOFF."""
    out = subprocess.run(
        ["git", "log", "--no-merges", f"--since={CUTOFF}", "--format=%H%x00%B%x01", revision_range],
        check=True, capture_output=True, text=True).stdout
    for record in out.split("\x01"):
        record = record.lstrip("\n")
        if record:
            sha, _, message = record.partition("\x00")
            yield sha, message


def main(argv):
    revision_range = argv[0] if argv else "HEAD"
    failures = 0
    for sha, message in commits(revision_range):
        for rule, detail in problems(message):
            subject = message.split("\n", 1)[0]
            print(f"{sha[:10]} {rule}: {detail}: {subject}")
            failures += 1
    if failures:
        print(f"{failures} commit message problem(s); reword them before they land "
              "(git rebase -i, 'reword')", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
