"""A formula on a slide whose click action is its verb, as a person meets it on an X display of
the test's own: one click on the object runs the verb, so the formula's own view comes up over
it, as a double click brings it up for an object without that action."""

import os
import tempfile
import unittest
import zipfile

from officewindow import OfficeWindow, wait_until
from test_window_inplace import dark_count, frame_box, shot
from windowdocs import write_sample

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
# A click on the frame runs its first verb (Edit), as the file format writes the action.
VERB_ON_CLICK = (
    '<office:event-listeners><presentation:event-listener '
    'xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0" '
    'script:event-name="dom:click" presentation:action="verb" presentation:verb="0"/>'
    '</office:event-listeners>')


def give_the_formula_its_verb(deck):
    """The package at deck again, its formula's frame with the verb as its click action."""
    with zipfile.ZipFile(deck) as package:
        entries = [(info, package.read(info.filename)) for info in package.infolist()]
    with zipfile.ZipFile(deck, "w") as package:
        for info, data in entries:
            if info.filename == "content.xml":
                content = data.decode("utf-8")
                anchor = '<draw:object xlink:href="./Object 1"/>'
                if anchor not in content:
                    raise AssertionError("the sample's formula frame changed: " + content)
                data = content.replace(anchor, anchor + VERB_ON_CLICK).encode("utf-8")
            package.writestr(info, data)


class WindowClickVerb(unittest.TestCase):
    def test_one_click_on_an_object_whose_action_is_its_verb_edits_it_in_place(self):
        with tempfile.TemporaryDirectory(prefix="windowclickverb-") as work:
            deck = write_sample("formulaslide", os.path.join(work, "formula.odp"))
            give_the_formula_its_verb(deck)
            with OfficeWindow(PROGRAM, [deck]) as window:
                window.sync()
                box = frame_box(shot(window, work, "before.png"))
                self.assertEqual(dark_count(shot(window, work, "before.png"), box), 0,
                                 "a new object has no picture yet")
                window.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
                shown = wait_until(
                    lambda: (window.sync(), dark_count(shot(window, work, "active.png"), box))[1],
                    what="the formula drawn over the object after one click")
                self.assertGreater(shown, 200)
                self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
