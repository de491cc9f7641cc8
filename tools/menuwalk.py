"""A window's menus walked as a person walks them, for window tests that choose every item: the
items of a menu bar file, each opened by Alt and its title's letter and reached by Home and
Down; a context menu's items, the menu opened by the test's own opener (a right click); the
keys of an accelerator file, each pressed; the buttons of tool bar files, each clicked where
the bars show it (the runs of a row's pixels that differ from the face, in the files' order). Whether an item shows enabled is read from its
highlighted row in the open menu; what choosing it changed is looked for where a person would
see it: a window that opened (closed again by Escape, else as the window manager closes it),
the window's pixels, its title, a check mark, the clipboard, the document's file, and every
frame's modified flag over the bridge.

Nothing waits for a fixed time: after the choice the office is synchronised with (its answer
to a ping comes once every event before was handled, and so were the commands and painting
they posted, dialogs opened included), then looked at; only an item that shows no change yet
is watched again, up to a bound that turns a hang into a failure."""

import os

from officewindow import WindowError, wait_until

try:
    from PIL import Image, ImageChops
except ImportError:  # the tests that walk menus say what to install
    Image = ImageChops = None

# The open menu's highlighted row: this colour at its left edge while the item is enabled, the
# other while it is disabled or checked; the check mark's column.
HIGHLIGHT = (0x33, 0x99, 0xFF)
DIMMED = (0xC8, 0xDC, 0xF0)
MARK_WIDTH = 26
# The menu bar's row: a title stays drawn pressed while its menu closes.
MENU_BAR_HEIGHT = 22
# Fewer changed pixels than this, or a column this narrow, is a caret that blinked or moved.
CARET_PIXELS = 40
CARET_WIDTH = 4
# How long an item that changed nothing after the office went idle is watched for a late change.
LATE_BOUND = 10


# The tool bars' face, where a button's picture or text stands; a button whose darkest pixel is
# lighter than this shows disabled (grey text, a faded picture). Pictures and texts of two
# buttons are further apart than a gap this wide; words of one text are nearer.
FACE = (0xF0, 0xF0, 0xF0)
DISABLED_DARKEST = 100
BUTTON_GAP = 7


def toolbar_items(paths):
    """The commands of tool bar files in the order of the files, separators left out."""
    commands = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f.read().splitlines():
                fields = line.split("\t")
                if fields[0] and not fields[0].startswith("#") and fields[0] != "-":
                    commands.append(fields[0])
    return commands


def buttons_in(picture, rows, band=6):
    """The buttons the tool bar rows show (each row a y of the picture, the middle of its
    buttons): (left, right, y, darkest) of each run of columns that differ from the face,
    runs nearer than BUTTON_GAP joined, from left to right and row by row."""
    found = []
    for y in rows:
        runs, start, last = [], None, None
        for x in range(picture.size[0]):
            ink = [picture.getpixel((x, yy)) for yy in range(y - band, y + band + 1)]
            ink = [p for p in ink if p != FACE]
            if ink:
                if start is None or x - last > BUTTON_GAP:
                    if start is not None:
                        runs.append((start, last))
                    start = x
                last = x
        if start is not None:
            runs.append((start, last))
        for left, right in runs:
            darkest = min(sum(picture.getpixel((x, yy))) // 3 for x in range(left, right + 1)
                          for yy in range(y - band, y + band + 1))
            found.append((left, right, y, darkest))
    return found


def accelerator_keys(path):
    """The keys of an accelerator file as (chord as xdotool names it, command)."""
    keys = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            fields = line.split("\t")
            if len(fields) < 2 or not fields[0] or fields[0].startswith("#"):
                continue
            keys.append((fields[0].lower(), fields[1]))
    return keys


def menu_items(path):
    """The items of a menu bar file as (letter of the menu's title, index in the menu, command,
    label), separators left out (a sub menu is counted but not chosen)."""
    items, depth, letter, index = [], 0, None, 0
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines:
        fields = line.split("\t")
        if not fields[0] or fields[0].startswith("#"):
            continue
        if fields[0] == "Menu":
            depth += 1
            if depth == 1:
                letter = fields[1][fields[1].index("~") + 1].lower()
                index = 0
            elif depth == 2:
                index += 1
        elif fields[0] == "End":
            depth -= 1
        elif depth == 1 and fields[0] != "-":
            items.append((letter, index, fields[0], fields[1] if len(fields) > 1 else ""))
            index += 1
    return items


class MenuWalk:
    def __init__(self, window, work, bridge=None, document=None, target=None):
        """target: the top window whose menus are walked, when it is not the office's first
        (then the last opened frame is the one asked which items its window hides)."""
        self.w = window
        self.target = target or window.window
        self.frame_index = 0 if target is None else -1
        self.work = work
        self.ctx = bridge
        self.document = document
        self.shots = 0

    def shot(self, target=None):
        self.shots += 1
        path = self.w.screenshot(os.path.join(self.work, "walk%d.png" % self.shots),
                                 target or self.target)
        return Image.open(path).convert("RGB")

    def popups(self):
        return [i for i in self.w.windows() if i != self.target and not self.w._helper(i)]

    def modified(self):
        """Every frame's document's modified flag (None for a frame without a document)."""
        if self.ctx is None:
            return None
        desktop = self.ctx.getServiceManager().createInstanceWithContext(
            "com.tav.quor.frame.Desktop", self.ctx)
        frames = desktop.getFrames()
        flags = []
        for i in range(frames.getCount()):
            controller = frames.getByIndex(i).getController()
            model = controller.getModel() if controller is not None else None
            flags.append(bool(model.isModified()) if model is not None else None)
        return flags

    def file_time(self):
        if self.document and os.path.exists(self.document):
            return os.path.getmtime(self.document)
        return None

    def open_menu(self, letter, index):
        """Opens the menu with the item highlighted: (menu window, its picture, the row's top,
        bottom and whether it shows enabled); the window is None when no menu opened. letter
        is a menu bar title's letter, or a callable that opens a context menu."""
        before = set(self.popups())
        if callable(letter):
            letter()
        else:
            self.w.key("alt+" + letter)
        self.w.sync(self.target)
        try:
            menu = wait_until(lambda: [i for i in self.popups() if i not in before], 5,
                              "the menu")[-1]
        except WindowError:
            return None, None, None
        self.w.key("Home", *(["Down"] * index))
        self.w.sync(self.target)
        picture = self.shot(menu)
        column = [picture.getpixel((3, y)) for y in range(picture.size[1])]
        rows = [y for y, p in enumerate(column) if p in (HIGHLIGHT, DIMMED)]
        if not rows:
            return menu, picture, None
        return menu, picture, (rows[0], rows[-1], column[rows[0]] == HIGHLIGHT)

    def close_others(self, known):
        """Closes the windows that are not in known: Escape typed into each, else the window
        manager's request."""
        opened = []
        for other in [i for i in self.popups() if i not in known]:
            if not self.w.alive():
                break
            try:
                opened.append(self.w.title(other) or "(untitled)")
                self.w.focus(other)
                self.w.key("Escape")
                wait_until(lambda: other not in self.w.windows(), 2, "Escape closing it")
            except WindowError:
                if other in self.w.windows():
                    self.w.close(other)
                    wait_until(lambda: other not in self.w.windows(), 10, "the window closed")
        return opened

    def changed_pixels(self, before, after):
        if before.size != after.size:
            return True
        mask = ImageChops.difference(before, after).convert("L").point(lambda v: 255 if v else 0)
        mask.paste(0, (0, 0, mask.size[0], MENU_BAR_HEIGHT))
        box = mask.getbbox()
        if not box:
            return False
        count = sum(1 for v in mask.getdata() if v)
        return count >= CARET_PIXELS and box[2] - box[0] > CARET_WIDTH

    def choose(self, letter, index):
        """Chooses the item: None when it shows disabled, else what it changed (empty when
        nothing). The pointer is left outside the window after: a click where the pointer is
        would wait for a move that never comes (xdotool's --sync)."""
        try:
            return self._choose(letter, index)
        finally:
            if self.w.alive():
                self.w.run(["xdotool", "mousemove", "1279", "1023"], check=False)

    def press(self, chord):
        """Presses a key as a person does: what it changed (empty when nothing)."""
        try:
            before = self.state()
            self.w.key(chord)
            return self.effects(before)
        finally:
            if self.w.alive():
                self.w.run(["xdotool", "mousemove", "1279", "1023"], check=False)

    def button(self, x, y, half=None):
        """Clicks the tool bar button whose picture or text spans x +- half at y: None when it
        shows disabled, else what it changed. Without half the button was found by its
        picture drawn unfaded, so enabled."""
        if half is None:
            return self.click(x, y)
        picture = self.shot()
        darkest = min(sum(picture.getpixel((xx, yy))) // 3
                      for xx in range(x - half, x + half + 1) for yy in range(y - 6, y + 7))
        if darkest > DISABLED_DARKEST:
            return None
        return self.click(x, y)

    def click(self, x, y):
        """Clicks a tool bar button as a person does: what it changed (empty when nothing)."""
        try:
            before = self.state()
            self.w.click(x, y)
            return self.effects(before)
        finally:
            if self.w.alive():
                self.w.run(["xdotool", "mousemove", "1279", "1023"], check=False)

    def state(self):
        """What the effects of a choice are looked for against."""
        return (set(self.popups()), self.shot(), self.w.title(self.target), self.modified(),
                self.w.clipboard_targets(), self.file_time())

    def seen(self, before):
        """What differs from the state before: windows that opened (closed again), pixels,
        title, modified flags, clipboard, file."""
        known, picture, title, flags, clip, stamp = before
        effects = ["window %s" % t for t in self.close_others(known)]
        if not self.w.alive():
            return effects + ["the office ended"]
        self.w.focus(self.target)
        self.w.sync(self.target)
        if self.changed_pixels(picture, self.shot()):
            effects.append("pixels")
        if self.w.title(self.target) != title:
            effects.append("title")
        if self.modified() != flags:
            effects.append("modified")
        if self.w.clipboard_targets() != clip:
            effects.append("clipboard")
        if self.file_time() != stamp:
            effects.append("file written")
        return effects

    def effects(self, before, check_mark=None):
        """The effects once the office is idle; check_mark() is asked when there are none
        yet; then only a late change is watched for, within LATE_BOUND."""
        if not self.w.alive():
            return ["the office ended"]
        self.w.sync(self.target)
        effects = self.seen(before)
        if not effects and check_mark and check_mark():
            effects.append("check mark")
        if effects:
            return effects
        found = []

        def late():
            found.extend(self.seen(before))
            return found
        try:
            wait_until(late, LATE_BOUND, "a late change")
        except WindowError:
            pass
        return found

    def _choose(self, letter, index):
        before = self.state()
        menu, menu_picture, row = self.open_menu(letter, index)
        if menu is None or row is None:
            self.w.key("Escape")
            raise AssertionError("the menu %s did not open at row %d" % (letter, index))
        if not row[2]:
            self.w.key("Escape")
            self.w.sync(self.target)
            wait_until(lambda: menu not in self.w.windows(), what="the menu closing")
            return None
        mark = menu_picture.crop((1, row[0], MARK_WIDTH, row[1] + 1))
        self.w.key("Return")
        before[0].add(menu)

        def check_mark():
            _, again_picture, again_row = self.open_menu(letter, index)
            turned = again_row and ImageChops.difference(
                mark, again_picture.crop((1, again_row[0], MARK_WIDTH, again_row[1] + 1))
            ).getbbox()
            self.w.key("Escape")
            self.w.sync(self.target)
            return turned
        # A context menu's item has no check mark to look at again.
        return self.effects(before, None if callable(letter) else check_mark)


def hidden_commands(ctx, commands, frame_index=0):
    """Of the commands, those the window of the desktop's frame at frame_index (-1: the last
    opened) reports invisible: its menus leave them out. Each is asked as a menu asks, by a
    status listener that hears the states."""
    if ctx is None:
        return set()
    import orv
    from com.tav.quor.frame import XStatusListener
    from com.tav.quor.util import URL

    class Heard(orv.Base, XStatusListener):
        def __init__(self):
            self.states = []

        def statusChanged(self, event):
            self.states.append(event.State)

        def disposing(self, source):
            pass

    desktop = ctx.getServiceManager().createInstanceWithContext("com.tav.quor.frame.Desktop", ctx)
    frames = desktop.getFrames()
    if not frames.getCount():
        return set()
    frame = frames.getByIndex(frame_index % frames.getCount())
    hidden = set()
    for command in commands:
        url = URL()
        url.Complete = url.Main = command
        dispatch = frame.queryDispatch(url, "", 0)
        if dispatch is None:
            continue
        heard = Heard()
        dispatch.addStatusListener(heard, url)
        dispatch.removeStatusListener(heard, url)
        if any(getattr(state, "bVisible", True) is False for state in heard.states):
            hidden.add(command)
    return hidden


def without_hidden(items, hidden):
    """Menu items (as menu_items gives them) without the hidden commands, the later items of
    each menu moved up into their places."""
    shown = []
    for letter, index, command, label in items:
        if command in hidden:
            continue
        above = sum(1 for m, i, c, _ in items if m == letter and i < index and c in hidden)
        shown.append((letter, index - above, command, label))
    return shown


def walk_menu_bar(test, walk, path, prepare, skipped=(), last=()):
    """Chooses each item of the menu bar file but the skipped commands, the commands in last
    after all others (in that order), each after prepare(command) has made a state it applies
    to; each is a subTest of the test. An item the window does not show in that state (its
    command reported invisible over the bridge) is not chosen, and the items below it are
    reached one row higher. Answers the labels of the items that showed disabled and of those
    that changed nothing."""
    every = menu_items(path)
    items = [i for i in every if i[2] not in skipped]
    items.sort(key=lambda i: list(last).index(i[2]) + 1 if i[2] in last else 0)
    disabled, hollow = [], []
    for letter, index, command, label in items:
        with test.subTest(item=label):
            prepare(command)
            menu = [i for i in every if i[0] == letter]
            hidden = hidden_commands(walk.ctx, [i[2] for i in menu], walk.frame_index)
            if command in hidden:
                continue
            index -= sum(1 for _, i, c, _ in menu if i < index and c in hidden)
            effects = walk.choose(letter, index)
            test.assertTrue(walk.w.alive(), "%s: %s" % (label, walk.w.why_dead()))
            if effects is None:
                disabled.append(label)
            elif not effects:
                hollow.append(label)
    return disabled, hollow
