#!/usr/bin/python3
"""The monkey's random input to one database designer's own window: the project's test of the
designers, as tools/monkey.py is of the document windows.

    monkey_designer.py [--program DIR] [--seed S] [--seconds T] KIND

KIND is TableDesign, QueryDesign or RelationDesign. The office opens a new embedded database
of two related tables in its window, and the designer on it in a top frame of its own (as the
database windows' launchers do, over the office's bridge); the monkey's actions go to the
designer for T seconds (default 300). A designer the input closes is opened again. Exit status
0 when the office survived, 1 when it died or stopped answering, 2 when it could not start.
"""
import argparse
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monkey  # noqa: E402
from dbdocument import register_database  # noqa: E402
from officewindow import OfficeWindow, WindowError, wait_until  # noqa: E402

TABLES = ("CREATE TABLE A (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))",
          "CREATE TABLE B (ID INTEGER PRIMARY KEY, AID INTEGER, "
          "FOREIGN KEY (AID) REFERENCES A (ID))",
          "INSERT INTO A VALUES (1, 'x')")


def designers(window):
    return [w for w in window.windows() if (window.title(w) or "").startswith("design.odb : ")]


def open_designer(window, ctx, kind):
    from com.tav.quor.beans import NamedValue, PropertyValue  # importable once the bridge is up
    before = designers(window)
    creator = ctx.getServiceManager().createInstanceWithContext(
        "com.tav.quor.frame.TaskCreator", ctx)
    frame = creator.createInstanceWithArguments((NamedValue("TopWindow", True),))
    frame.loadComponentFromURL(".component:DB/" + kind, "_self", 0,
                               (PropertyValue("DataSourceName", 0, "Design", 0),))
    designer = wait_until(lambda: [w for w in designers(window) if w not in before],
                          what="the designer")[-1]
    window.window = designer
    window.focus(designer)
    window.sync(designer)
    return designer


def run(program, kind, seed, seconds, out=sys.stdout):
    rnd = random.Random(seed)
    root = tempfile.mkdtemp(prefix="monkeydesigner-")
    user = register_database(root, "Design", "qdbc:embedded:hsqldb", program)
    # The embedded database's Java machine reports any crash of the process; its report names the
    # native frames, so it goes where a failed run keeps it.
    window = OfficeWindow(program, [os.path.join(root, "design.odb")],
                          env={"QUOR_USER_DIR": user,
                               "JAVA_TOOL_OPTIONS": "-XX:ErrorFile=%s/hs_err_%%p.log" % root},
                          accept=True)
    done = []
    keep = False
    try:
        try:
            window.start()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            application = wait_until(lambda: desktop.getFrames().getCount() and
                                     desktop.getFrames().getByIndex(0).getController(),
                                     what="the database window")
            application.connect()
            statement = application.getActiveConnection().createStatement()
            for sql in TABLES:
                statement.executeUpdate(sql)
            designer = open_designer(window, ctx, kind)
        except WindowError as e:
            print("monkey_designer: the designer did not open: %s" % e, file=out)
            return 2
        sessions = 1
        _, _, width, height = window.geometry()
        end = time.monotonic() + seconds
        for what, act in monkey.actions(rnd, max(width, 50), max(height, 50)):
            if time.monotonic() > end:
                break
            if designer not in window.windows() and window.alive():
                done.append("(the designer closed: opened again)")
                designer = open_designer(window, ctx, kind)
                sessions += 1
            done.append(what)
            try:
                act(window)
            except WindowError as e:
                if window.alive():
                    done.append("(not sent: %s)" % str(e).splitlines()[0])
            try:
                window.sync()
            except WindowError as e:
                if window.alive() and designer not in window.windows():
                    continue
                keep = True
                return failed(window, done, seed, kind, str(e), out, root)
            if not window.alive():
                keep = True
                return failed(window, done, seed, kind, window.why_dead(), out, root)
        print("monkey_designer: %s survived %d random actions in %d sessions (seed %d)"
              % (kind, len(done), sessions, seed), file=out)
        return 0
    finally:
        window.stop()
        if not keep:
            shutil.rmtree(root, ignore_errors=True)


def failed(window, done, seed, kind, why, out, root):
    print("monkey_designer: %s after %d actions (seed %d): %s" % (kind, len(done), seed, why),
          file=out)
    print("the last actions:\n  " + "\n  ".join(done[-12:]), file=out)
    print("the office's last output:\n" + window.output()[-3000:], file=out)
    print("kept for a look: %s" % root, file=out)
    return 1


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("kind", choices=("TableDesign", "QueryDesign", "RelationDesign"))
    ap.add_argument("--program", default=os.environ.get(
        "QUOR_PROGRAM_DIR", os.path.join(os.getcwd(), "build", "program")))
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--seconds", type=float, default=300)
    a = ap.parse_args()
    seed = a.seed if a.seed is not None else random.randrange(1 << 30)
    return run(os.path.abspath(a.program), a.kind, seed, a.seconds)


if __name__ == "__main__":
    sys.exit(main())
