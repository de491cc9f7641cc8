#!/usr/bin/python3
"""Random input to the office's window, as a careless person gives it: the project's own test.

    monkey.py [--program DIR] [--seed S] [--actions N | --seconds T] [--keep DIR] DOCUMENT

Opens a copy of DOCUMENT with DIR/quoroffice (default: $QUOR_PROGRAM_DIR, else build/program)
on an X display of its own (tools/officewindow.py) and sends random keys (letters, Return,
Tab, Escape, Delete, arrows, function keys, Ctrl/Shift/Alt chords), typed text, clicks,
double and right clicks, drags and wheel turns inside the window. The keys that close a window
or quit are left out: a clean end is no finding here. Letters typed into an open menu choose its
items, Exit among them, so an office that ends with status 0 ends the run as survived. After every action the office must
answer a ping (it answers after handling what came before), so the action that kills or wedges
it is named. The run is bounded by the number of actions (default 600), or by --seconds for a
long run by hand; the same seed gives the same actions.

Exit status 0 when the office survived (it is then ended), 1 when it died or stopped
answering, 2 when it could not start. A failure prints the seed, the last actions and the
command that replays them.
"""
import argparse
import ast
import os
import random
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from officewindow import OfficeWindow, WindowError  # noqa: E402

KEYS = (["Return", "Tab", "shift+Tab", "Escape", "BackSpace", "Delete", "Insert", "space", "Home",
         "End", "Prior", "Next", "Left", "Right", "Up", "Down", "shift+Left", "shift+Right",
         "shift+Up", "shift+Down", "ctrl+Home", "ctrl+End", "ctrl+Left", "ctrl+Right", "Menu",
         "shift+F10"]
        + ["F%d" % i for i in range(1, 13)] + ["shift+F%d" % i for i in (2, 3, 5, 6, 7, 9, 10)]
        + ["ctrl+" + c for c in "azyxcvbiusfhpnoml"] + ["ctrl+shift+" + c for c in "zsvl"]
        + ["alt+" + c for c in "fevisotwh"] + ["ctrl+plus", "ctrl+minus", "ctrl+0"]
        + list("abcxyz019") + ["period", "comma", "minus", "Cyrillic_a", "eacute", "EuroSign"])
KINDS = ["key", "type", "click", "double", "right", "drag", "wheel"]
WEIGHTS = [50, 7, 18, 6, 4, 10, 5]
DEFAULT_ACTIONS = 600


def actions(rnd, width, height):
    """An endless stream of (description, function of the window) pairs."""
    while True:
        kind = rnd.choices(KINDS, WEIGHTS)[0]
        x, y = rnd.randrange(width), rnd.randrange(height)
        if kind == "key":
            key = rnd.choice(KEYS)
            yield "key " + key, lambda w, k=key: w.key(k)
        elif kind == "type":
            text = "".join(rnd.choice("abc xyz 123") for _ in range(rnd.randrange(1, 8)))
            yield "type %r" % text, lambda w, t=text: w.type(t)
        elif kind == "drag":
            x1, y1 = rnd.randrange(width), rnd.randrange(height)
            yield ("drag %d,%d -> %d,%d" % (x, y, x1, y1),
                   lambda w, a=(x, y, x1, y1): w.drag(*a))
        elif kind == "wheel":
            button, turns = rnd.choice((4, 5)), rnd.randrange(1, 4)
            yield ("wheel %s x%d at %d,%d" % ("up" if button == 4 else "down", turns, x, y),
                   lambda w, a=(x, y, button, turns): w.click(a[0], a[1], button=a[2], repeat=a[3]))
        else:
            button, repeat = {"click": (1, 1), "double": (1, 2), "right": (3, 1)}[kind]
            yield ("%s at %d,%d" % (kind, x, y),
                   lambda w, a=(x, y, button, repeat): w.click(a[0], a[1], button=a[2], repeat=a[3]))


def action(line):
    """The action a line of the log describes ("key ctrl+z", "drag 1,2 -> 3,4", ...)."""
    kind, _, rest = line.partition(" ")
    if kind == "key":
        return lambda w: w.key(rest)
    if kind == "type":
        text = ast.literal_eval(rest)
        return lambda w: w.type(text)
    if kind == "drag":
        a, b = rest.split(" -> ")
        (x0, y0), (x1, y1) = (map(int, p.split(",")) for p in (a, b))
        return lambda w: w.drag(x0, y0, x1, y1)
    if kind == "wheel":
        direction, turns, _, at = rest.split(" ")
        x, y = map(int, at.split(","))
        button = 4 if direction == "up" else 5
        return lambda w: w.click(x, y, button=button, repeat=int(turns[1:]))
    button, repeat = {"click": (1, 1), "double": (1, 2), "right": (3, 1)}[kind]
    x, y = map(int, rest.split(" ")[1].split(","))
    return lambda w: w.click(x, y, button=button, repeat=repeat)


def replay(window, lines):
    """Sends the logged actions in turn; the first after which the office does not answer
    raises WindowError naming it."""
    for line in lines:
        action(line)(window)
        try:
            window.sync()
        except WindowError as e:
            raise WindowError("after %r: %s" % (line, e))


def run(program, document, seed, count=None, seconds=None, keep=None, out=sys.stdout):
    """Runs one session; 0 when the office survived, 1 when it died or hung."""
    rnd = random.Random(seed)
    work = keep or None
    done = []
    window = OfficeWindow(program, [document])
    try:
        window.start()
    except WindowError as e:
        print("monkey: the office did not start: %s" % e, file=out)
        return 2
    try:
        _, _, width, height = window.geometry()
        end = time.monotonic() + seconds if seconds else None
        for what, act in actions(rnd, max(width, 50), max(height, 50)):
            sent = sum(1 for d in done if not d.startswith("("))
            if (count is not None and sent >= count) or (end and time.monotonic() > end):
                break
            done.append(what)
            try:
                act(window)
            except WindowError as e:
                # A tool that refuses an action (a key the keymap lacks) is no finding.
                if window.alive():
                    done.append("(not sent: %s)" % str(e).splitlines()[0])
            try:
                window.sync()
            except WindowError as e:
                if window.exit_status() == 0:
                    return ended(done, seed, out)
                return report(window, done, seed, document, program, str(e), out)
            if not window.alive():
                if window.exit_status() == 0:
                    return ended(done, seed, out)
                return report(window, done, seed, document, program, window.why_dead(), out)
        print("monkey: the office survived %d random actions (seed %d)" % (sent, seed), file=out)
        return 0
    finally:
        if work:
            os.makedirs(work, exist_ok=True)
            with open(os.path.join(work, "actions.log"), "w") as f:
                f.write("seed %d\n%s\n" % (seed, "\n".join(done)))
            with open(os.path.join(work, "office.stderr"), "w") as f:
                f.write(window.output() if window.process else "")
        window.stop()


def ended(done, seed, out):
    print("monkey: the input ended the office cleanly after %d actions (seed %d; last: %s)"
          % (len(done), seed, done[-1]), file=out)
    return 0


def report(window, done, seed, document, program, why, out):
    print("monkey: after %d actions (seed %d): %s" % (len(done), seed, why), file=out)
    print("the last actions:\n  " + "\n  ".join(done[-10:]), file=out)
    print("replay: %s --seed %d --actions %d --program %s %s" % (
        os.path.abspath(__file__), seed, len(done), program, document), file=out)
    return 1


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("document")
    ap.add_argument("--program", default=os.environ.get(
        "QUOR_PROGRAM_DIR", os.path.join(os.getcwd(), "build", "program")))
    ap.add_argument("--seed", type=int, default=None)
    group = ap.add_mutually_exclusive_group()
    group.add_argument("--actions", type=int, default=None)
    group.add_argument("--seconds", type=float, default=None)
    ap.add_argument("--keep", default=None, help="keep the actions and the office's output here")
    a = ap.parse_args()
    seed = a.seed if a.seed is not None else random.randrange(1 << 30)
    count = a.actions if a.actions is not None or a.seconds else DEFAULT_ACTIONS
    # The office may save into its document: it works on a copy.
    work = a.keep or None
    copy_dir = work or os.path.dirname(os.path.abspath(a.document))
    if work:
        os.makedirs(work, exist_ok=True)
        copy = os.path.join(copy_dir, os.path.basename(a.document))
        shutil.copy(a.document, copy)
    else:
        import tempfile
        tmp = tempfile.mkdtemp(prefix="monkey-")
        copy = os.path.join(tmp, os.path.basename(a.document))
        shutil.copy(a.document, copy)
    status = run(a.program, copy, seed, count=count, seconds=a.seconds, keep=work)
    if not work:
        shutil.rmtree(os.path.dirname(copy), ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
