"""The office in a window on a private X display, driven as a person drives it.

``OfficeWindow`` (a context manager) starts Xvfb on a display number the server picks itself,
opens documents with ``quoroffice`` there, and gives the test the top-level window: keys and
typed text through XTEST (xdotool), clicks and drags through XTEST from the test's own
connection, the clipboard (xclip), screenshots and the office's life. Input goes to the window
that has the X focus, exactly as a person's keys do; no event is posted into the office from
inside.

Nothing waits for a fixed time: ``wait_until`` polls a condition with a generous bound that only
turns a hang into a failure, so a loaded machine makes a test slower, never wrong.
``sync()`` is the barrier between input and checks: it pings the window (the window manager's
_NET_WM_PING) and returns when the office answers, which it does once its loop is idle: every
event sent before was handled, and so were the commands and painting those events posted. It
waits on the display's connection for the answer, not by polling.

The offices a test process starts one after another share an Xvfb per screen size (started
with the first, ended when the process ends), as they would share a person's display: each
office finds it as a fresh server leaves it (no window of an earlier office, no button held,
the pointer in the middle). Offices that run at the same time get a display each, and
``own_display=True`` gives an office a server of its own. ``end_display()`` ends the office's
display; the next office starts a new one.

Without a window manager a new top window (a show, a dialog) does not get the X focus by
itself: ``focus(window)`` gives it, as a person turning to it would. ``close()`` asks the window
to close as a window manager does (WM_DELETE_WINDOW). ``stop()`` ends the office with SIGTERM
and removes the recovery copies that makes it write.
With ``accept=True`` the office also serves on a loopback socket and ``bridge()`` gives its
component context (pyorv's ``orv``, found beside the program), so a test reaches the desktop's
frames and their controllers while it drives the window.
Needs Debian's xvfb, xdotool, x11-utils, xclip, imagemagick, python3-xlib and python3-pil (run by
/usr/bin/python3); a missing one raises ``WindowError`` naming the package.
"""

import atexit
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, display as xdisplay, error as xerror, protocol as xprotocol
    from Xlib.ext import xtest
except ImportError:  # reported when a window is started, with the package to install
    xdisplay = None
try:
    from PIL import Image
except ImportError:  # reported when a window is started, with the package to install
    Image = None

# Bounds that turn a hang into a failure; a loaded machine may need most of them.
START_BOUND = 120
COMMAND_BOUND = 30
STOP_BOUND = 30
POLL_SECONDS = 0.05
# A press this near the previous one and this soon after it is the next click of a multi-click
# for the office (its double-click bounds, with room to spare).
MULTI_CLICK_SECONDS = 0.6
MULTI_CLICK_PIXELS = 4

# The acceptor of an office started with accept=True: loopback only, the system picks the port.
ACCEPT = "socket,host=localhost,port=0,tcpNoDelay=1;vrp;"

TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "xprop": "x11-utils", "xclip": "xclip",
         "import": "imagemagick", "setpriv": "util-linux"}
# The display and the office end with the test that started them, even when it is killed and
# cannot stop them (a run's time bound): the kernel signals them when their parent goes. The
# parent is the thread that started them, and the tests start them from their main thread.
ENDS_WITH_TEST = ["setpriv", "--pdeathsig", "KILL"]


class WindowError(RuntimeError):
    """The display, a tool or the office did not do what the test needs; the message says why."""


def wait_until(condition, bound=COMMAND_BOUND, what="the condition"):
    """Polls ``condition()`` until it is true (and returns its value) or raises after ``bound``."""
    end = time.monotonic() + bound
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise WindowError("%s did not hold within %d s" % (what, bound))
        time.sleep(POLL_SECONDS)


class _Display:
    """An Xvfb the test process's offices share: one per screen size for offices that run one
    after another (two offices at once get a display each, as before)."""
    free = {}
    started = []

    def __init__(self, screen):
        self.screen = screen
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ENDS_WITH_TEST + ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                              "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.started.append(self)
        os.close(write_end)
        number = b""
        end = time.monotonic() + START_BOUND
        while b"\n" not in number and time.monotonic() < end:
            chunk = os.read(read_end, 32)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if b"\n" not in number:
            self.end()
            raise WindowError("Xvfb did not start or did not report its display number")
        self.name = ":" + number.split(b"\n")[0].decode()

    @classmethod
    def take(cls, screen):
        """A display no office uses now: a free shared one, else a new one."""
        free = cls.free.setdefault(screen, [])
        while free:
            display = free.pop()
            if display.alive():
                return display
        return cls(screen)

    def give_back(self):
        if self.alive():
            self.free.setdefault(self.screen, []).append(self)

    def alive(self):
        return self.process.poll() is None

    def end(self):
        if self in self.free.get(self.screen, []):
            self.free[self.screen].remove(self)
        if self in self.started:
            self.started.remove(self)
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(STOP_BOUND)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    @classmethod
    def end_all(cls):
        for display in list(cls.started):
            display.end()


atexit.register(_Display.end_all)


class OfficeWindow:
    """One office process with its own user directory, showing documents on an Xvfb."""

    def __init__(self, program_dir, documents, screen="1280x1024x24", extra_args=(), env=None,
                 accept=False, launcher=(), own_display=False):
        """launcher: a command that runs the office as its last arguments and becomes it (exec),
        so the process is the office's (setpriv to drop capabilities). own_display: a display
        of this office's own, not the one the process's offices share."""
        self.program_dir = os.path.abspath(program_dir)
        self.launcher = list(launcher)
        self.accept = accept
        self._context = None
        self.documents = list(documents)
        self.screen = screen
        self.extra_args = list(extra_args)
        self.extra_env = dict(env or {})
        self.display = None
        self.process = None
        self.window = None
        self.work = None
        self.own_display = own_display
        self._xvfb = None
        self._stderr = None
        self._x = None
        self._offers = []
        self._last_press = None

    # -- life --------------------------------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        for tool, package in TOOLS.items():
            if not shutil.which(tool):
                raise WindowError("%s is missing: apt-get install %s" % (tool, package))
        if xdisplay is None:
            raise WindowError("python3-xlib is missing: apt-get install python3-xlib "
                              "(and run the test with /usr/bin/python3)")
        if Image is None:
            raise WindowError("python3-pil is missing: apt-get install python3-pil "
                              "(and run the test with /usr/bin/python3)")
        office = os.path.join(self.program_dir, "quoroffice")
        if not os.access(office, os.X_OK):
            raise WindowError("no office program at %s: build the project first" % office)
        self.work = tempfile.mkdtemp(prefix="officewindow-")
        self._start_xvfb()
        env = dict(os.environ, DISPLAY=self.display, QUOR_USER_DIR=os.path.join(self.work, "user"))
        env.update(self.extra_env)
        self._own_configuration(env["QUOR_USER_DIR"])
        self._stderr = open(os.path.join(self.work, "office.stderr"), "w+")
        serve = ["--accept=" + ACCEPT, "--address-file", self._address_file()] if self.accept else []
        command = ENDS_WITH_TEST + self.launcher + [office] + serve + self.extra_args
        self.process = subprocess.Popen(command + self.documents, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self._stderr,
                                        stderr=subprocess.STDOUT, cwd=self.work)
        self.window = self.wait_for_window()
        self.focus()
        return self

    def _own_configuration(self, user):
        """The office reads the program's configuration defaults through the user's folder, so
        that the changes it writes stay in that folder: beside the program's defaults they
        would reach every later test's office."""
        defaults = os.path.join(user, "config", "defaults")
        shipped = os.path.abspath(os.path.join(self.program_dir, "..", "config", "defaults"))
        if not os.path.lexists(defaults) and os.path.isdir(shipped):
            os.makedirs(os.path.dirname(defaults), exist_ok=True)
            os.symlink(shipped, defaults)

    def _address_file(self):
        return os.path.join(self.work, "address")

    def bridge(self, bound=START_BOUND):
        """The office's component context over its acceptor (the office runs with accept=True)."""
        if self._context is not None:
            return self._context
        if not self.accept:
            raise WindowError("the office serves no bridge: start it with accept=True")
        path = self._address_file()

        def address():
            if not self.alive():
                raise WindowError("no acceptor: " + self.why_dead())
            with open(path) if os.path.exists(path) else open(os.devnull) as f:
                return f.read().strip()
        line = wait_until(address, bound, "the office's acceptor")
        connection, protocol = line[len("accepting "):].rstrip(";").split(";", 1)
        if self.program_dir not in sys.path:
            sys.path.insert(0, self.program_dir)
        import orv  # pyorv, built beside the program
        self._context = orv.connect("orv:%s,tcpNoDelay=1;%s;QuorOffice.ComponentContext"
                                    % (connection, protocol))
        return self._context

    def _start_xvfb(self):
        if self.own_display:
            self._xvfb = _Display(self.screen)
        else:
            self._xvfb = _Display.take(self.screen)
            self._as_fresh()
        self.display = self._xvfb.name

    def _as_fresh(self):
        """A shared display as a new server shows itself: no button held (a test that failed
        while dragging), the pointer in the middle of the screen, the keyboard's focus
        following the pointer (an earlier office's focused window took the focus along)."""
        d = xdisplay.Display(self._xvfb.name)
        try:
            root = d.screen().root
            held = root.query_pointer().mask
            for button, mask in enumerate((X.Button1Mask, X.Button2Mask, X.Button3Mask), 1):
                if held & mask:
                    subprocess.run(["xdotool", "mouseup", str(button)], check=False,
                                   env=dict(os.environ, DISPLAY=self._xvfb.name),
                                   timeout=COMMAND_BOUND)
            root.warp_pointer(d.screen().width_in_pixels // 2, d.screen().height_in_pixels // 2)
            d.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
            d.sync()
        finally:
            d.close()

    def stop(self):
        """Ends the office (SIGTERM, then SIGKILL past the bound) and the display."""
        self._context = None
        if self.process and self.process.poll() is None:
            told = len(self.output())
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(STOP_BOUND)
            except subprocess.TimeoutExpired:
                sys.stderr.write("officewindow: the office did not end within %d s of SIGTERM: "
                                 "killed\n" % STOP_BOUND)
                self.process.kill()
                self.process.wait()
            self._remove_copies_of_the_stop(self.output()[told:])
        if self._x:
            try:
                self._x.close()
            except xerror.ConnectionClosedError:
                pass  # the display is gone already: nothing is left to close
            self._x = None
        for offer in self._offers:
            if offer.poll() is None:
                offer.kill()
                offer.wait()
        self._offers = []
        if self._xvfb and self.own_display:
            self._xvfb.end()
        elif self._xvfb:
            self._xvfb.give_back()
        self._xvfb = None
        if self._stderr:
            self._stderr.close()
        if self.work and not os.environ.get("QUOR_KEEP_WINDOW_TESTS"):
            shutil.rmtree(self.work, ignore_errors=True)

    @staticmethod
    def _remove_copies_of_the_stop(output):
        """SIGTERM makes the office save each modified document's recovery copy; the stop is the
        test's tidying up, so those copies go (the next office on the same document would offer
        them)."""
        for line in output.splitlines():
            if " was saved as " in line:
                path = line.split(" was saved as ", 1)[1].strip()
                if os.path.isfile(path):
                    os.remove(path)

    def end_display(self):
        """The display goes away under the office (as when a session ends or a server dies)."""
        if self._x:
            try:
                self._x.close()
            except xerror.ConnectionClosedError:
                pass  # gone already
            self._x = None
        if self._xvfb:
            self._xvfb.end()
            self._xvfb = None

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def exit_status(self):
        """None while the office runs; its exit status (negative: the signal) after."""
        return self.process.poll()

    def wait_for_exit(self, bound=STOP_BOUND):
        wait_until(lambda: not self.alive(), bound, "the office's end")
        return self.process.returncode

    def output(self):
        """What the office printed on stdout and stderr so far."""
        self._stderr.flush()
        with open(self._stderr.name, errors="replace") as f:
            return f.read()

    def why_dead(self):
        code = self.exit_status()
        how = "runs" if code is None else (
            "was killed by %s" % signal.Signals(-code).name if code < 0 else "ended with %d" % code)
        return "the office %s; its output ends:\n%s" % (how, "\n".join(self.output().splitlines()[-15:]))

    # -- tools ---------------------------------------------------------------------------------
    def run(self, args, input=None, bound=COMMAND_BOUND, check=True):
        """A tool on the test's display; its stdout. A tool that hangs or fails raises."""
        try:
            done = subprocess.run(args, env=dict(os.environ, DISPLAY=self.display), input=input,
                                  capture_output=True, timeout=bound)
        except subprocess.TimeoutExpired:
            raise WindowError("%s hung (the display stopped answering?)" % args[0])
        if check and done.returncode != 0:
            raise WindowError("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                      done.stderr.decode(errors="replace")))
        return done.stdout

    def windows(self, name="", tips=False):
        """Ids of the office's viewable top windows whose title matches the regular expression.
        Tips only with tips=True: one comes and goes where the pointer rests, and a test waiting
        for a new menu or list would take it for one."""
        if not self.alive():
            return []
        # --all: xdotool's default takes a window meeting any one condition.
        out = self.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                        str(self.process.pid), "--name", name], check=False)
        root = self._conn().screen().root.id
        return [int(w) for w in out.split()
                if int(w) != root and (tips or not self._tip(int(w)))]

    def _tip(self, window):
        d = self._conn()
        try:
            kind = d.create_resource_object("window", window).get_full_property(
                d.intern_atom("_NET_WM_WINDOW_TYPE"), X.AnyPropertyType)
        except xerror.XError:  # gone meanwhile
            return False
        return bool(kind) and d.intern_atom("_NET_WM_WINDOW_TYPE_TOOLTIP") in kind.value

    def wait_for_window(self, name="", bound=START_BOUND):
        def found():
            if not self.alive():
                raise WindowError("no window: " + self.why_dead())
            ids = [i for i in self.windows(name) if not self._helper(i)]
            return ids[-1] if ids else None
        return wait_until(found, bound, "a window of the office named %r" % name)

    def _helper(self, window):
        """Whether the window is a 1 x 1 helper of the office (mapped before the document's
        window, it is none a person uses), or went away meanwhile."""
        try:
            return self.geometry(window)[2:] == (1, 1)
        except WindowError:
            return True

    def title(self, window=None):
        return self.run(["xdotool", "getwindowname", str(window or self.window)]).decode().strip()

    def geometry(self, window=None):
        """(x, y, width, height) of the window on the screen."""
        d = self._conn()
        try:
            win = d.create_resource_object("window", window or self.window)
            size = win.get_geometry()
            at = d.screen().root.translate_coords(win, 0, 0)
        except xerror.XError as e:
            raise WindowError("the window %s is gone: %s" % (window or self.window, e))
        return at.x, at.y, size.width, size.height

    def focus(self, window=None):
        """Gives the window the X focus, and returns once the office is at rest in it, as a
        person turning to a window finds it drawn: keys sent next reach a dialog that runs."""
        target = window or self.window
        self.run(["xdotool", "windowfocus", "--sync", str(target)], check=False)
        if self.alive() and target in self.windows(tips=True):
            self.sync(target)

    # -- the window manager's messages ---------------------------------------------------------
    def _conn(self):
        if self._x is None:
            self._x = xdisplay.Display(self.display)
        return self._x

    def _protocol_message(self, window, name, data1=0):
        d = self._conn()
        win = d.create_resource_object("window", window or self.window)
        event = xprotocol.event.ClientMessage(
            window=win, client_type=d.intern_atom("WM_PROTOCOLS"),
            data=(32, [d.intern_atom(name), data1, win.id, 0, 0]))
        win.send_event(event, event_mask=X.NoEventMask)
        d.flush()
        return d, win

    def sync(self, window=None, bound=COMMAND_BOUND):
        """Returns once the office has handled every event sent to it before (a ping's answer)."""
        d = self._conn()
        root = d.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
        self._protocol_message(window, "_NET_WM_PING", stamp)
        ping = d.intern_atom("_NET_WM_PING")
        end = time.monotonic() + bound
        while time.monotonic() < end:
            if not self.alive():
                raise WindowError("no answer to the ping: " + self.why_dead())
            while d.pending_events():
                e = d.next_event()
                if (e.type == X.ClientMessage and e.window.id == root.id and
                        e.data[1][0] == ping and e.data[1][1] == stamp):
                    return
            # The answer arrives on the connection; a dead office is noticed within a poll.
            select.select([d.fileno()], [], [], POLL_SECONDS * 4)
        raise WindowError("the office did not answer a ping within %d s" % bound)

    def close(self, window=None):
        """Asks the window to close, as the window manager's close button does."""
        self._protocol_message(window, "WM_DELETE_WINDOW")

    def close_others(self, keep):
        """Closes the office's windows but ``keep``: menus and dialogs by Escape typed into
        them, as a person turned to them would, what is left as the window manager does."""
        def others():
            return [w for w in self.windows() if w != keep and not self._helper(w)]
        for _ in range(4):
            if not others():
                return
            self.focus(others()[-1])
            self.key("Escape")
            self.sync(keep)
        for other in others():
            self.close(other)
            self.sync(keep)
        wait_until(lambda: not others() or keep not in self.windows(),
                   what="the office's other windows closing")

    def answer_question(self, title, keys, done):
        """Answers the question window of that title with the keys, if it comes before
        ``done()`` holds."""
        def asked():
            if done():
                return "done"
            questions = self.windows(title)
            return questions[-1] if questions else None
        question = wait_until(asked, what="the question %r or its need going" % title)
        if question != "done":
            self.focus(question)
            self.key(*keys)

    # -- input ---------------------------------------------------------------------------------
    def key(self, *chords):
        """Presses key chords as xdotool names them ("ctrl+s", "F5", "Return")."""
        self.run(["xdotool", "key", "--clearmodifiers"] + list(chords))

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "10", text])

    def _at(self, x, y, window):
        wx, wy, _, _ = self.geometry(window)
        return [str(wx + x), str(wy + y)]

    def pointer(self):
        """Where the pointer is on the screen."""
        where = self._conn().screen().root.query_pointer()
        return where.root_x, where.root_y

    def moves(self, *points, start=None):
        """xdotool's arguments that move the pointer through the screen points in turn (from
        start, else from where it is), each move waited for (--sync), for a test that sends
        keys between moves in one xdotool command. A move to where the pointer is already is
        left out: xdotool would wait 15 s for a motion that never comes."""
        args, at = [], start or self.pointer()
        for x, y in points:
            if (int(x), int(y)) != tuple(map(int, at)):
                args += ["mousemove", "--sync", str(x), str(y)]
            at = (x, y)
        return args

    def _pointer_input(self, *steps):
        """Sends pointer events through XTEST on the test's connection, in order: ("move", x, y)
        to a screen point, ("down", button), ("up", button). They are handled by the server
        when this returns (a round trip follows them), so the office gets them in this order
        and what asks for the pointer afterwards finds it moved."""
        d = self._conn()
        for step in steps:
            if step[0] == "move":
                xtest.fake_input(d, X.MotionNotify, x=int(step[1]), y=int(step[2]))
            else:
                xtest.fake_input(d, X.ButtonPress if step[0] == "down" else X.ButtonRelease,
                                 int(step[1]))
        d.sync()

    def _apart(self, point):
        """Keeps a press from joining the previous press's multi-click: at the same spot it comes
        after the double-click time, as a person's separate clicks do. (This is the pace of the
        input, not a wait for the office: sync() waits for what the input did.)"""
        x, y = map(int, point)
        if self._last_press:
            px, py, when = self._last_press
            if abs(px - x) <= MULTI_CLICK_PIXELS and abs(py - y) <= MULTI_CLICK_PIXELS:
                left = when + MULTI_CLICK_SECONDS - time.monotonic()
                if left > 0:
                    time.sleep(left)

    def _pressed(self, point):
        x, y = map(int, point)
        self._last_press = (x, y, time.monotonic())

    def click(self, x, y, button=1, repeat=1, window=None):
        """Clicks at (x, y) inside the window (pixels from its top left); repeat > 1 is a
        multi-click, separate calls are separate clicks."""
        at = self._at(x, y, window)
        self._apart(at)
        self._pointer_input(("move",) + tuple(at), *([("down", button), ("up", button)] * repeat))
        self._pressed(at)

    def drag(self, x0, y0, x1, y1, button=1, window=None):
        a, b = self._at(x0, y0, window), self._at(x1, y1, window)
        mid = [str((int(a[0]) + int(b[0])) // 2), str((int(a[1]) + int(b[1])) // 2)]
        self._apart(a)
        self._pointer_input(("move",) + tuple(a), ("down", button), ("move",) + tuple(mid),
                            ("move",) + tuple(b), ("up", button))
        self._pressed(a)

    def press(self, x, y, button=1, window=None):
        """Moves to (x, y) and holds the button down, for what a drag shows while it lasts."""
        at = self._at(x, y, window)
        self._apart(at)
        self._pointer_input(("move",) + tuple(at), ("down", button))
        self._pressed(at)

    def move(self, x, y, window=None):
        self._pointer_input(("move",) + tuple(self._at(x, y, window)))

    def release(self, button=1):
        self._pointer_input(("up", button))

    # -- clipboard and pictures ----------------------------------------------------------------
    def clipboard(self, target="UTF8_STRING", selection="clipboard", bound=COMMAND_BOUND):
        """The selection's content in that target, as bytes (xclip -o)."""
        return self.run(["xclip", "-o", "-selection", selection, "-t", target], bound=bound)

    def clipboard_targets(self, selection="clipboard"):
        out = self.run(["xclip", "-o", "-selection", selection, "-t", "TARGETS"], check=False)
        return out.decode(errors="replace").split()

    def offer_clipboard(self, data, target="UTF8_STRING", selection="clipboard"):
        """Another program owns the selection with ``data`` (bytes) until it is taken over."""
        proc = subprocess.Popen(["xclip", "-i", "-selection", selection, "-t", target, "-loops",
                                 "0", "-quiet"], env=dict(os.environ, DISPLAY=self.display),
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self._offers.append(proc)
        proc.stdin.write(data)
        proc.stdin.close()
        wait_until(lambda: target in self.clipboard_targets(selection), what="xclip's offer")
        return proc

    def screenshot(self, path, window=None):
        """The window (default the whole screen) as a PNG at ``path``."""
        d = self._conn()
        try:
            win = d.create_resource_object("window", window) if window else d.screen().root
            size = win.get_geometry()
            image = win.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF)
        except xerror.BadMatch:
            # a window reaching past the screen's edge: ImageMagick takes what shows of it
            self.run(["import", "-window", str(window), path])
            return path
        except xerror.XError as e:
            raise WindowError("no screenshot of %s: %s" % (window or "the screen", e))
        if image.depth not in (24, 32) or len(image.data) != size.width * size.height * 4:
            self.run(["import", "-window", str(window) if window else "root", path])
            return path
        # a quick compression: screenshots are written many times a test and read back at once
        Image.frombytes("RGB", (size.width, size.height), image.data, "raw", "BGRX").save(
            path, compress_level=1)
        return path

    def pixel(self, path, x, y):
        """The (r, g, b) of a screenshot's pixel (0..255 each)."""
        raw = self.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "rgb:-"])
        return tuple(raw[:3])

    def colour_count(self, path, geometry=None):
        """How many colours a screenshot (or its WxH+X+Y part) holds: 1 for a flat picture."""
        args = ["convert", path] + (["-crop", geometry] if geometry else []) + \
            ["-format", "%k", "info:"]
        return int(self.run(args).decode().strip())


# The question a changed document's window asks when it closes, and the keys that answer
# Don't Save (the second button).
SAVE_QUESTION = "^Save Changes$"
DONT_SAVE = ("Tab", "Return")


class SharedOffice:
    """One office that the tests of a class share, for tests that need their documents shown,
    not an office of their own: ``window(documents)`` gives each test its document in it, as a
    person opens another document (Ctrl+O, its path typed in the Open dialog, Return), after
    the earlier test's windows are closed (its menus and dialogs by Escape, its document without
    saving), so the office shows that document alone, as an office started with it does. A test
    that failed, or left the office dead or without a window, has the next test start a new one.

        @classmethod
        def setUpClass(cls):
            cls.office = SharedOffice(PROGRAM)
            cls.addClassCleanup(cls.office.stop)
        def test_x(self):
            with self.office.window([self.doc]) as window:
                ...

    Each OfficeWindow argument but the documents is the office's, given here once."""

    def __init__(self, program_dir, **options):
        self.program_dir = program_dir
        self.options = options
        self.office = None

    def window(self, documents):
        if len(documents) != 1:
            raise WindowError("a shared office opens one document a test")
        return _SharedWindow(self, documents[0])

    def _show(self, document):
        office = self.office
        if office is None or not office.alive():
            self.stop()
            self.office = OfficeWindow(self.program_dir, [document], **self.options).start()
            return self.office
        earlier = office.window
        office.close_others(earlier)
        office._as_fresh()
        office.focus(earlier)
        office.key("ctrl+o")
        picker = office.wait_for_window("^Open$")
        office.focus(picker)
        office.type(os.path.abspath(document))
        office.key("Return")
        name = "^%s$" % re.escape(os.path.basename(document))
        shown = wait_until(lambda: [w for w in office.windows(name) if w != earlier and
                                    not office._helper(w)], START_BOUND,
                           "a window of the office named %r" % name)[-1]
        office.close(earlier)
        office.answer_question(SAVE_QUESTION, DONT_SAVE, lambda: earlier not in office.windows())
        wait_until(lambda: earlier not in office.windows(), what="the earlier document closing")
        office.window = shown
        office.focus()
        office.sync()
        return office

    def stop(self):
        if self.office is not None:
            self.office.stop()
            self.office = None


class _SharedWindow:
    def __init__(self, shared, document):
        self.shared, self.document = shared, document

    def __enter__(self):
        return self.shared._show(self.document)

    def __exit__(self, failure, *_):
        office = self.shared.office
        if failure is not None or office is None or not office.alive() or \
                office.window not in office.windows():
            self.shared.stop()


def menu_keys(menubar, command):
    """The keys that choose command in a menu bar file: Alt and the menu's letter, Down to the
    item (the first is highlighted when the menu opens; separators are passed by), Return."""
    depth, letter, index = 0, None, 0
    with open(menubar, encoding="utf-8") as f:
        lines = f.readlines()
    for line in lines:
        fields = line.rstrip("\n").split("\t")
        if not fields[0] or fields[0].startswith("#") or fields[0] == "-":
            continue
        if fields[0] == "Menu":
            depth += 1
            if depth == 1:
                letter, index = fields[1][fields[1].index("~") + 1].lower(), 0
                continue
        elif fields[0] == "End":
            depth -= 1
            continue
        if depth == 1 and fields[0] == command:
            return ["alt+" + letter] + ["Down"] * index + ["Return"]
        if depth == 1 or (depth == 2 and fields[0] == "Menu"):
            index += 1
    raise AssertionError("%s is in no menu of %s" % (command, menubar))
