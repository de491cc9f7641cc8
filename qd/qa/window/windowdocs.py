"""What the window tests need around the office: sample documents written by python3-odf, and
the shapes and texts of a saved presentation read back by python3-odf, an independent reader."""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
SAMPLES = os.path.join(ROOT, "tools", "testsupport", "odfsamples.py")
PRESENTATION_KEYS = os.path.join(ROOT, "qd", "uiconfig", "brevant", "accelerator.tsv")


def write_sample(kind, path):
    """A presentation, drawing or formula at path; fails naming the package when it cannot."""
    done = subprocess.run(["/usr/bin/python3", SAMPLES, kind, path], capture_output=True,
                          text=True)
    if done.returncode != 0:
        raise AssertionError("python3-odf could not write the %s (apt-get install python3-odf): "
                             "%s" % (kind, done.stderr))
    return path


def _load(path):
    try:
        from odf.opendocument import load
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    return load(path)


def slide_shapes(path, slide=0):
    """The shapes of a slide as (element name, text) pairs, in document order."""
    from odf.draw import Page
    from odf.namespaces import DRAWNS
    doc = _load(path)
    page = doc.getElementsByType(Page)[slide]
    shapes = []
    for child in page.childNodes:
        if getattr(child, "qname", None) and child.qname[0] == DRAWNS:
            shapes.append((child.qname[1], _text(child)))
    return shapes


def _text(node):
    if node.nodeType == node.TEXT_NODE:
        return node.data
    return "".join(_text(c) for c in node.childNodes)


def accelerators(path=PRESENTATION_KEYS):
    """The module's accelerator table as {key name: command}."""
    table = {}
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                key, command = line.split("\t")
                table[key] = command
    return table


def xdotool_chord(key):
    """The table's key name ("Ctrl+Shift+S") as xdotool names the chord ("ctrl+shift+s")."""
    names = {"Ctrl": "ctrl", "Shift": "shift", "Alt": "alt", "Plus": "plus", "Minus": "minus",
             "Delete": "Delete", "BracketLeft": "bracketleft", "BracketRight": "bracketright"}
    parts = key.split("+")
    return "+".join(names.get(p, p.lower() if len(p) == 1 else p) for p in parts)


def open_menu_dialog(window, menubar, command, title):
    """The dialog of the title the command's menu entry opens, chosen by its keys."""
    from officewindow import menu_keys, wait_until
    keys = menu_keys(menubar, command)
    window.focus(window.window)
    window.key(keys[0])
    window.sync()
    window.key(*keys[1:])
    dialog = wait_until(lambda: window.windows(title) or None, what="the dialog " + title)[-1]
    window.sync(dialog)
    return dialog


def close_and_save(window, title):
    """Waits for the dialog of the title to close, then saves the document by Ctrl+S."""
    from officewindow import wait_until
    wait_until(lambda: not window.windows(title), what="the dialog closed")
    assert window.alive(), window.why_dead()
    window.focus(window.window)
    window.sync()
    window.key("ctrl+s")
    window.sync()
    window.sync()


def switch_on_language_support(window, *names):
    """Switches the linguistic settings named on ("AsianLanguageSupport",
    "ComplexTextLayoutSupport") through the office's configuration, over its bridge."""
    ctx = window.bridge()
    from com.tav.quor.beans import PropertyValue  # importable once the bridge is up
    provider = ctx.getServiceManager().createInstanceWithContext(
        "com.tav.quor.configuration.ConfigurationProvider", ctx)
    path = PropertyValue()
    path.Name = "nodepath"
    path.Value = "/org.lumivex.Office.Linguistic/General"
    access = provider.createInstanceWithArguments(
        "com.tav.quor.configuration.ConfigurationUpdateAccess", (path,))
    for name in names:
        access.replaceByName(name, True)
    access.commitChanges()
