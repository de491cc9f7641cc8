"""Where things stand in a screenshot of the presentation's window, found from the pixels.

The sample presentation (tools/testsupport/odppresentation.py) has 28 x 21 cm slides with a text
frame at (2 cm, 1 cm), 20 x 3 cm, and a rectangle at (4 cm, 8 cm), 8 x 6 cm. The slide is found
by its grey border, its scale from its width; words are runs of dark pixels on the frame's first
line, apart by more than a letter's gap. The tool bars' items are found as drawn, each a run of
pixels other than the bars' face. Needs python3-pil (run by /usr/bin/python3).
"""

from PIL import Image

from officewindow import wait_until

BORDER = (128, 128, 128)
SLIDE_CM = (28.0, 21.0)
FRAME_CM = (2.0, 1.0, 20.0, 3.0)
RECT_CM = (4.0, 8.0, 8.0, 6.0)
INK = 90  # darker than this (grey level) is text
# Darker than this is part of a glyph, its smoothed edges too: at a small zoom the bare ink of
# two letters (the "ll" of "Hello") stands as far apart as two words.
GLYPH = 160


# The bars' geometry as the layout manager lays them out: tool bar rows below the menu bar and
# above the status bar, all in the bars' face colour; items abut, their pictures or labels
# padded, so a run of background this wide lies between two items.
FACE = (240, 240, 240)
MENUBAR_HEIGHT = 22
TOOLBAR_ROW = 28
STATUSBAR_HEIGHT = 22
ITEM_GAP = 7


def commands_of(path):
    with open(path, encoding="utf-8") as f:
        return [line.split("\t")[0] for line in f if line.startswith(".orv:")]


def tool_bar_items(picture):
    """The tool bar items as drawn: [(row top, [(left, right) of each item])], top rows first.
    A row is a tool bar where its left end shows the face colour (the view's is grey); a run
    over the whole width is the view's scroll bar, not a tool bar."""
    width, height = picture.size

    def items(top):
        drawn = [any(picture.getpixel((x, y)) != FACE for y in range(top + 4, top + 25))
                 for x in range(width)]
        found, start, last = [], None, None
        for x, ink in enumerate(drawn + [False] * ITEM_GAP):
            if ink:
                start = x if start is None else start
                last = x
            elif start is not None and x - last >= ITEM_GAP:
                if last - start >= 3:  # a separator's line is no item
                    found.append((start, last))
                start = None
        return found

    def rows(top, step):
        found = []
        while 0 < top < height and picture.getpixel((1, top + 14)) == FACE and len(found) < 8:
            row = items(top)
            if not row or row[0][1] - row[0][0] > width * 9 // 10:
                break
            found.append((top, row))
            top += step
        return found
    bottom = rows(height - STATUSBAR_HEIGHT - TOOLBAR_ROW, -TOOLBAR_ROW)
    return rows(MENUBAR_HEIGHT, TOOLBAR_ROW) + bottom[::-1]


def drop_down_buttons(picture, top, left, right):
    """The drop-down buttons of the boxes that abut in the tool bar item at (left, right) of the
    row at top: [(left, right) of each button]. Near its top edge a box's field is white and its
    button has the bars' face."""
    y = top + 4
    found, start, field = [], None, False
    for x in range(left, right + 2):
        pixel = picture.getpixel((x, y)) if x <= right else None
        if pixel == (255, 255, 255):
            field = True
        if pixel == FACE and field and start is None:
            start = x
        elif pixel != FACE and start is not None:
            found.append((start, x - 1))
            start, field = None, False
    return found


def drop_down_arrows(picture, top):
    """The middle x of each drop-down arrow in the tool bar row at top, left to right: the
    arrow is a dark triangle of rows 9, 7, 5 and 3 pixels wide, with nothing dark around."""
    picture = picture.convert("RGB")
    width = picture.size[0]

    def dark(x, y):
        return max(picture.getpixel((x, y))) < INK

    def run(x, y, length):
        return (all(dark(x + i, y) for i in range(length)) and not dark(x - 1, y)
                and not dark(x + length, y))
    found = []
    for y in range(top + 6, top + 20):
        for x in range(1, width - 10):
            if (run(x, y, 9) and run(x + 1, y + 1, 7) and run(x + 2, y + 2, 5)
                    and run(x + 3, y + 3, 3) and not any(dark(x + i, y - 1) for i in range(9))
                    and not any(dark(x + 3 + i, y + 4) for i in range(3))):
                found.append(x + 4)
    return sorted(found)


class Slide:
    """The slide's place on the screen and the sample's shapes on it, in screen pixels."""

    def __init__(self, path):
        self.image = Image.open(path).convert("RGB")
        self.left, self.top, self.right, self.bottom = self._border()
        self.scale = (self.right - self.left) / SLIDE_CM[0]

    def _border(self):
        w, h = self.image.size
        px = self.image.load()
        # The border crosses the screen's middle row and column of the slide area.
        row = [x for x in range(w) if px[x, h // 3] == BORDER]
        col = [y for y in range(h) if px[w // 3, y] == BORDER]
        if len(row) < 2 or len(col) < 2:
            raise AssertionError("no slide border in the screenshot")
        # The task pane's previews are framed in the same grey: the slide's right edge is the
        # border where the slide's aspect puts it.
        left, top, bottom = row[0], col[0], col[-1]
        expected = left + (bottom - top) * SLIDE_CM[0] / SLIDE_CM[1]
        return left, top, min(row[1:], key=lambda x: abs(x - expected)), bottom

    def box(self, cm):
        x, y, w, h = cm
        return (round(self.left + x * self.scale), round(self.top + y * self.scale),
                round(self.left + (x + w) * self.scale), round(self.top + (y + h) * self.scale))

    def centre(self, cm):
        x0, y0, x1, y1 = self.box(cm)
        return (x0 + x1) // 2, (y0 + y1) // 2

    def words(self, gap=None):
        """(left, right) of each word on the text frame's first line, and the line's middle y."""
        x0, y0, x1, y1 = self.box(FRAME_CM)
        px = self.image.convert("L").load()
        rows = [y for y in range(y0 + 3, y1 - 3)
                if any(px[x, y] < INK for x in range(x0 + 3, x1 - 3))]
        if not rows:
            raise AssertionError("no text in the frame")
        # The first line: the rows of ink from the first one on, without a blank row between.
        line = [rows[0]]
        for y in rows[1:]:
            if y != line[-1] + 1:
                break
            line.append(y)
        height = len(line)
        gap = gap or max(4, height // 3)
        runs, start, last, blank = [], None, None, 0
        for x in range(x0 + 3, x1 - 3):
            if any(px[x, y] < GLYPH for y in line):
                start = x if start is None else start
                last, blank = x, 0
            elif start is not None:
                blank += 1
                if blank >= gap:
                    runs.append((start, last))
                    start = None
        if start is not None:
            runs.append((start, last))
        return runs, (line[0] + line[-1]) // 2

    def middle(self):
        """The slide's middle on the screen; the view shows the slide in its middle."""
        return (self.left + self.right) // 2, (self.top + self.bottom) // 2

    def mean(self, box):
        """The mean colour of the box (left, top, right, bottom), inclusive."""
        region = self.image.crop((box[0], box[1], box[2] + 1, box[3] + 1))
        pixels = list(region.getdata())
        return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))

    def pixel(self, x, y):
        return self.image.getpixel((x, y))


def shown_slide(window, path):
    """The slide once the window shows it (the document may still be opening when the window
    appears); the bound only turns a hang into a failure."""
    def shown():
        window.sync()
        try:
            return Slide(window.screenshot(path, window.window))
        except AssertionError:
            return None
    return wait_until(shown, what="the slide in the window")
