"""Tools ▸ Language ▸ Hangul/Hanja Conversion as a person uses it on an X display of the test's
own, with Asian language support switched on in the office's configuration: the dialog opens by
character, a click on "Replace by character" asks for the whole word instead, Replace takes its
first spelling, and the next word follows; Ctrl+S saves, and python3-odf reads the slide's text.
The expected spellings come from libhangul's hanja.txt, read here on its own. Needs python3-odf
(run by /usr/bin/python3)."""

import os
import tempfile
import unittest

from officewindow import OfficeWindow, wait_until
from test_window_text import mnemonic_keys
from windowdocs import switch_on_language_support

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
MENUBAR = os.path.join(PROGRAM, "uiconfig", "qbrevant", "menubar", "menubar.ui")
HANJA_TXT = "/usr/share/libhangul/hanja/hanja.txt"
TITLE = "^Hangul/Hanja Conversion$"
TEXT = "한국 대학교"
# Within the dialog's window: Replace and the "Replace by character" check box.
REPLACE = (264, 44)
BY_CHARACTER = (16, 174)


def first_spellings(words):
    """Each word's first Hanja spelling of as many characters, in hanja.txt's order."""
    found = {}
    with open(HANJA_TXT, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split(":")
            if len(fields) < 2 or line.startswith("#"):
                continue
            key, value = fields[0], fields[1]
            if key in words and key not in found and len(value) == len(key):
                found[key] = value
    return [found[w] for w in words]


def odf():
    try:
        from odf import draw, opendocument, style, teletype, text
    except ImportError:
        raise AssertionError("python3-odf is missing: apt-get install python3-odf (and run the "
                             "test with /usr/bin/python3)")
    return draw, opendocument, style, teletype, text


def write_presentation(path):
    draw, opendocument, style, _, text = odf()
    doc = opendocument.OpenDocumentPresentation()
    layout = style.PageLayout(name="PM1")
    layout.addElement(style.PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = style.MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    page = draw.Page(name="Words", masterpagename=master)
    frame = draw.Frame(x="4cm", y="6cm", width="15cm", height="3cm")
    box = draw.TextBox()
    box.addElement(text.P(text=TEXT))
    frame.addElement(box)
    page.addElement(frame)
    doc.presentation.addElement(page)
    doc.save(path)


def saved_text(path):
    draw, opendocument, _, teletype, text = odf()
    doc = opendocument.load(path)
    page = doc.presentation.getElementsByType(draw.Page)[0]
    return [teletype.extractText(p) for p in page.getElementsByType(text.P)]


class WindowHangulHanja(unittest.TestCase):
    def switch_on_asian_support(self, window):
        switch_on_language_support(window, "AsianLanguageSupport")

    def asked(self, window, before):
        """The conversion dialog that came after the one before (None: none yet)."""
        def shown():
            found = window.windows(TITLE)
            fresh = [w for w in found if w != before]
            return fresh[-1] if fresh else None
        dialog = wait_until(shown, what="the conversion dialog")
        window.sync(dialog)
        return dialog

    def test_words_are_offered_and_replaced_whole(self):
        expected = " ".join(first_spellings(TEXT.split(" ")))
        with tempfile.TemporaryDirectory(prefix="windowhangul-") as work:
            deck = os.path.join(work, "words.odp")
            write_presentation(deck)
            with OfficeWindow(PROGRAM, [deck], accept=True) as window:
                window.sync()
                self.switch_on_asian_support(window)
                keys = mnemonic_keys(MENUBAR, ".orv:HangulHanjaConversion")
                window.focus(window.window)
                window.key(keys[0])
                window.sync()
                window.key(*keys[1:])
                # By character first: switched to words, the same place is asked again.
                first = self.asked(window, None)
                window.click(*BY_CHARACTER, window=first)
                word = self.asked(window, first)
                window.click(*REPLACE, window=word)
                second = self.asked(window, word)
                dialogs = set(window.windows(TITLE))
                window.click(*REPLACE, window=second)
                # The run's end is told in a box of its own, which Return closes.
                told = wait_until(
                    lambda: [w for w in window.windows("") if w != window.window and
                             w not in dialogs and not window.windows(TITLE)] or None,
                    what="the box that tells the conversion's end")[-1]
                window.focus(told)
                window.key("Return")
                wait_until(lambda: told not in window.windows(""), what="the box closed")
                self.assertTrue(window.alive(), window.why_dead())
                window.focus(window.window)
                window.sync()
                window.key("ctrl+s")
                window.sync()
                window.sync()
            self.assertEqual(saved_text(deck), [expected])


if __name__ == "__main__":
    unittest.main()
