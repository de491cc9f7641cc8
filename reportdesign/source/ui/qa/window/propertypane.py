"""The property browser in the report designer's window, found as a screen reader finds it: over
the bridge, down the accessible tree of the designer's view window to the pane named with the
browser's title ("Properties: Label"). Its place comes from its accessible bounds; clicks go
through the X display at points of the designer's window."""

import re

from officewindow import wait_until

SHOWING = 25  # accessible state
TITLE = re.compile(r"^Properties(: .*)?$")


def _walk(context, depth=0):
    from com.tav.quor.lang import IndexOutOfBoundsException
    yield context
    if depth > 12:
        return
    for i in range(context.getAccessibleChildCount()):
        try:
            child = context.getAccessibleChild(i)
        except IndexOutOfBoundsException:
            # The browser rebuilds its rows after the marks rest: children went while this
            # walk counted them; the caller waits and walks again.
            return
        if child is not None:
            yield from _walk(child.getAccessibleContext(), depth + 1)


def _frames(window):
    ctx = window.bridge()
    desktop = ctx.getServiceManager().createInstanceWithContext("com.tav.quor.frame.Desktop", ctx)
    frames = desktop.getFrames()
    return [frames.getByIndex(i) for i in range(frames.getCount())]


def _shown_browsers(window, frame=None):
    found = []
    for shown in [frame] if frame is not None else _frames(window):
        controller = shown.getController()
        view = controller.getComponentWindow() if controller is not None else None
        if view is None:
            continue
        for c in _walk(view.getAccessibleContext()):
            if TITLE.match(c.getAccessibleName()) and \
                    c.getAccessibleStateSet().contains(SHOWING):
                found.append(c)
    return found


class PropertyPane:
    def __init__(self, window, context):
        self.window = window
        self.context = context

    def title(self):
        return self.context.getAccessibleName()

    def geometry(self):
        """(x, y, width, height) on the screen."""
        at, size = self.context.getLocationOnScreen(), self.context.getSize()
        return at.X, at.Y, size.Width, size.Height

    def at(self, x, y):
        """The point (x, y) of the browser as a point of the designer's window."""
        bx, by, _, _ = self.geometry()
        wx, wy, _, _ = self.window.geometry()
        return bx - wx + x, by - wy + y

    def click(self, x, y, **options):
        self.window.click(*self.at(x, y), **options)


def wait_for_properties(window, title="^Properties: ", frame=None):
    """The property browser shown in a designer's window (the frame's, else any of the
    desktop's frames), once its title matches."""
    def found():
        shown = [c for c in _shown_browsers(window, frame)
                 if re.search(title, c.getAccessibleName())]
        return PropertyPane(window, shown[-1]) if shown else None
    return wait_until(found, what="the property browser titled %r in the designer" % title)


def properties_shown(window, frame=None):
    return bool(_shown_browsers(window, frame))
