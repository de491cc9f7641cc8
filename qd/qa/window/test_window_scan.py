"""Insert > Scan > Request as a person chooses it on an X display of the test's own, with SANE's
own test backend as the only scanner (a private SANE configuration): the scanned picture comes
onto the slide at its own size, centred, and shows on the screen."""

import json
import os
import stat
import subprocess
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
PRESENTATION_WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                   "testsupport", "odppresentation.py")
SCANIMAGE = "/usr/bin/scanimage"
GRAPHIC = "com.tav.quor.drawing.GraphicObjectShape"
# The test backend's colour pattern at 100 dots per inch: 60 mm x 40 mm.
SETTINGS = ("number_of_devices 1\nmode Color\ndepth 8\ntest-picture \"Color pattern\"\n"
            "resolution 100.0\ntl_x 0.0\ntl_y 0.0\nbr_x 60.0\nbr_y 40.0\n")


# A stand-in for the scan helper, told what to do by the file STAND_IN_CONFIG at every request:
# it holds the request "hold" names until a line comes through the pipe its gate names (then a
# scan answers "cancelled"), answers the request "fail" names as failed with a reason, lists the
# devices "devices" gives; others it answers at once.
STAND_IN = """#!/usr/bin/python3
import json, os, struct, sys
what = sys.argv[1]
with open(os.environ["STAND_IN_CONFIG"]) as f:
    config = json.load(f)
with open(os.environ["STAND_IN_LOG"], "a") as log:
    log.write(what + "\\n")
answer = config.get("devices", "stand-in\\n").encode() if what == "devices" else b""
result = 0
if what == config.get("hold"):
    with open(os.environ["STAND_IN_GATE"]) as gate:
        gate.readline()
    result = 1 if what == "scan" else 0
if what == config.get("fail"):
    result, answer = 2, ("the stand-in refused to " + what).encode()
sys.stdout.buffer.write(struct.pack("=IQ", result, len(answer)) + answer)
"""


class WindowScan(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.exists(SCANIMAGE), "install sane-utils (scanimage)")
        self.dir = tempfile.TemporaryDirectory(prefix="windowscan-")
        self.sane = os.path.join(self.dir.name, "sane")
        os.mkdir(self.sane)
        self.configure(True)
        self.doc = os.path.join(self.dir.name, "talk.odp")
        done = subprocess.run(["/usr/bin/python3", PRESENTATION_WRITER, self.doc, "Scans"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, "python3-odf could not write the presentation "
                         "(apt-get install python3-odf): " + done.stderr)

    def tearDown(self):
        self.release()
        self.dir.cleanup()

    def release(self):
        """Lets a stand-in waiting at its gate go on (and end); none waiting: nothing."""
        try:
            end = os.open(os.path.join(self.dir.name, "gate"), os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            return
        os.write(end, b"end\n")
        os.close(end)

    def configure(self, with_scanner):
        with open(os.path.join(self.sane, "dll.conf"), "w") as f:
            f.write("test\n" if with_scanner else "")
        with open(os.path.join(self.sane, "test.conf"), "w") as f:
            f.write(SETTINGS)

    def page(self, window):
        ctx = window.bridge()
        desktop = ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", ctx)
        return desktop.getFrames().getByIndex(0).getController().getCurrentPage()

    def graphics(self, page):
        return [page.getByIndex(i) for i in range(page.getCount())
                if page.getByIndex(i).getShapeType() == GRAPHIC]

    def test_the_scanned_picture_comes_onto_the_slide_from_the_source_picked(self):
        # What scanimage makes of the same settings: the picture's size in pixels.
        done = subprocess.run([SCANIMAGE, "-d", "test", "--format=pnm"], capture_output=True,
                              env=dict(os.environ, SANE_CONFIG_DIR=self.sane))
        self.assertEqual(done.returncode, 0, done.stderr)
        words = done.stdout.split(b"\n")
        width, height = (int(n) for n in [w for w in words[1:] if not w.startswith(b"#")][0]
                         .split())
        with OfficeWindow(PROGRAM, [self.doc], accept=True,
                          env={"SANE_CONFIG_DIR": self.sane}) as window:
            window.focus()
            window.sync()
            page = self.page(window)
            self.assertEqual(self.graphics(page), [])
            before = window.screenshot(os.path.join(self.dir.name, "before.png"))
            window.key("alt+i")
            window.key("a")
            window.key("r")
            wait_until(lambda: (window.sync(), len(self.graphics(page)))[1] == 1,
                       what="the scanned picture on the slide")
            shape = self.graphics(page)[0]
            size, pos = shape.getSize(), shape.getPosition()
            # At its own size (pixels at 100 dots per inch), centred on the slide.
            self.assertAlmostEqual(size.Width, width * 2540 / 100, delta=30)
            self.assertAlmostEqual(size.Height, height * 2540 / 100, delta=30)
            slide_width = page.getPropertyValue("Width")
            self.assertAlmostEqual(pos.X + size.Width / 2, slide_width / 2, delta=30)
            window.sync()
            after = window.screenshot(os.path.join(self.dir.name, "after.png"))
            # The colour pattern adds colours the slide did not have.
            self.assertGreater(window.colour_count(after), window.colour_count(before) + 8)

            # Select Source with two devices: the dialog lists them with the one scans go to
            # selected; Down and Return pick the second, which is the selected one the next
            # time, and Escape leaves the choice as it was.
            with open(os.path.join(self.sane, "test.conf"), "w") as f:
                f.write(SETTINGS.replace("number_of_devices 1", "number_of_devices 2"))
            shots = []
            for what, keys in (("picked", ("Down", "Return")), ("cancelled", ("Up", "Escape")),
                               ("kept", ("Escape",))):
                window.focus()
                window.key("alt+i")
                window.key("a")
                window.key("s")
                dialog = window.wait_for_window("^Select Source$")
                window.focus(dialog)
                window.sync(dialog)
                shots.append(window.screenshot(os.path.join(self.dir.name, what + ".png"),
                                               dialog))
                for key in keys:
                    window.key(key)
                wait_until(lambda: not window.windows("^Select Source$"),
                           what="the dialog closed: " + what)
            self.assertNotEqual(open(shots[0], "rb").read(), open(shots[1], "rb").read(),
                                "the second device is selected after it was picked")
            self.assertEqual(open(shots[1], "rb").read(), open(shots[2], "rb").read(),
                             "a cancelled choice changes nothing")
            # The picked device scans.
            window.focus()
            window.key("alt+i")
            window.key("a")
            window.key("r")
            wait_until(lambda: (window.sync(), len(self.graphics(page)))[1] == 2,
                       what="the second scanned picture on the slide")

            self.assertTrue(window.alive(), window.why_dead())

    def tell_stand_in(self, **config):
        with open(os.path.join(self.dir.name, "standin.json"), "w") as f:
            json.dump(config, f)

    def stand_in(self, hold):
        """The office's environment for the stand-in holding `hold`, and what it was asked."""
        helper = os.path.join(self.dir.name, "standin")
        with open(helper, "w") as f:
            f.write(STAND_IN)
        os.chmod(helper, stat.S_IRWXU)
        gate, log = os.path.join(self.dir.name, "gate"), os.path.join(self.dir.name, "log")
        os.mkfifo(gate)
        self.tell_stand_in(hold=hold)

        def asked():
            if not os.path.exists(log):
                return []
            with open(log) as f:
                return f.read().split()
        return ({"QUOR_SCAN_HELPER": helper, "STAND_IN_GATE": gate, "STAND_IN_LOG": log,
                 "STAND_IN_CONFIG": os.path.join(self.dir.name, "standin.json")}, asked)

    def told(self, window, text):
        """The scanner's message box is up and says `text` (also on stderr); Return closes it."""
        box = window.wait_for_window("^Scanner$")
        wait_until(lambda: "twainscan: " + text in window.output(), what="told: " + text)
        window.focus(box)
        window.key("Return")
        wait_until(lambda: not window.windows("^Scanner$"), what="the message closed")

    def test_the_office_answers_while_the_helper_sets_up_and_says_what_failed(self):
        env, asked = self.stand_in("init")
        self.tell_stand_in(hold="init", fail="scan")
        with OfficeWindow(PROGRAM, [self.doc], accept=True, env=env) as window:
            window.focus()
            window.sync()
            page = self.page(window)
            window.key("alt+i")
            window.key("a")
            window.key("r")
            wait_until(lambda: "init" in asked(), what="the helper asked to set up")
            # The office answers while the helper holds its set-up, long before its bound.
            window.sync()
            self.assertEqual(len(self.graphics(page)), 0)
            self.assertNotIn('no answer to "init"', window.output())
            self.release()
            self.told(window, "The scan failed: the stand-in refused to scan")
            self.assertEqual(asked(), ["init", "devices", "scan"])

            # Select Source with no scanner says so.
            self.tell_stand_in(devices="")
            window.focus()
            window.key("alt+i")
            window.key("a")
            window.key("s")
            self.told(window, "There is no scanner.")

            # A helper that does not answer its set-up is given up after the office's bound
            # (the wait here is a hang guard only), and the person is told.
            self.tell_stand_in(hold="init")
            window.focus()
            window.key("alt+i")
            window.key("a")
            window.key("r")
            wait_until(lambda: 'no answer to "init" in time' in window.output(), 120,
                       "the silent helper given up")
            self.told(window, "The scanner cannot be used: the scan helper ")
            self.assertEqual(self.graphics(page), [])
            self.assertEqual(asked()[-3:], ["init", "devices", "init"],
                             "nothing more is asked of a silent helper")
            window.focus()
            window.key("ctrl+w")
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())

    def test_the_document_stays_open_while_a_scan_runs(self):
        env, asked = self.stand_in("scan")
        with OfficeWindow(PROGRAM, [self.doc], accept=True, env=env) as window:
            window.focus()
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            model = desktop.getFrames().getByIndex(0).getController().getModel()
            window.key("alt+i")
            window.key("a")
            window.key("r")
            wait_until(lambda: "scan" in asked(), what="the scan started")
            try:
                # The window manager's close and a close through the office's interface are
                # refused while the scan runs.
                window.close()
                wait_until(lambda: "the window stays open" in window.output(),
                           what="the close refused")
                window.sync()
                self.assertEqual(len(window.windows("talk")), 1, "the window closed")
                # Handed over, the close is the scan's to do once it has ended.
                for ownership in (False, True):
                    with self.assertRaises(Exception) as refused:
                        model.close(ownership)
                    self.assertIn("CloseVetoException", type(refused.exception).__name__)
                window.sync()
                self.assertEqual(len(window.windows("talk")), 1, "the window closed")
            finally:
                self.release()
            # The scan ended: the window closes (the document was not modified), the last one.
            self.assertEqual(window.wait_for_exit(), 0, window.why_dead())


if __name__ == "__main__":
    unittest.main()
