"""The master's date, footer and slide number as a person sees them in a new presentation's
window on an X display of the test's own: the slide's settings (set through the page's
properties, as the header and footer dialog sets them) show their texts in the slide view at
the placeholders' places, and a field the slide hides is gone from the screen."""

import os
import unittest

from officewindow import OfficeWindow, wait_until
from textprobe import INK, shown_slide

PROGRAM = os.environ["QUOR_PROGRAM_DIR"]
FIELD_SHAPES = {"date": "com.tav.quor.presentation.DateTimeShape",
                "footer": "com.tav.quor.presentation.FooterShape",
                "number": "com.tav.quor.presentation.SlideNumberShape"}


def inked(slide, box):
    """Whether the screen box holds text-dark pixels."""
    grey = slide.image.convert("L").load()
    return any(grey[x, y] < INK for x in range(box[0], box[2] + 1)
               for y in range(box[1], box[3] + 1))


class WindowFields(unittest.TestCase):
    def test_the_masters_fields_show_the_slides_texts_and_hide_with_it(self):
        with OfficeWindow(PROGRAM, ["private:factory/qbrevant"], accept=True) as window:
            window.sync()
            ctx = window.bridge()
            desktop = ctx.getServiceManager().createInstanceWithContext(
                "com.tav.quor.frame.Desktop", ctx)
            controller = desktop.getFrames().getByIndex(0).getController()
            slide = controller.getModel().getPageCollection().getByIndex(0)
            master = slide.MasterPage
            places = {}
            for i in range(master.getCount()):
                shape = master.getByIndex(i)
                for name, kind in FIELD_SHAPES.items():
                    if shape.getShapeType() == kind:
                        places[name] = (shape.Position, shape.Size)
            self.assertEqual(sorted(places), sorted(FIELD_SHAPES), "the master's placeholders")

            def boxes(shown):
                # 1/100 mm to the screen, a little inside the placeholder
                return {name: tuple(round(v) for v in (
                    shown.left + (p.X / 1000 + 0.1) * shown.scale,
                    shown.top + (p.Y / 1000 + 0.1) * shown.scale,
                    shown.left + ((p.X + s.Width) / 1000 - 0.1) * shown.scale,
                    shown.top + ((p.Y + s.Height) / 1000 - 0.1) * shown.scale))
                    for name, (p, s) in places.items()}

            def screen(name, expected):
                """The slide once the fields' ink is as expected (the view repaints after the
                settings change); the bound turns a wrong picture into a failure."""
                def matches():
                    shown = shown_slide(window, os.path.join(window.work, name + ".png"))
                    ink = {k: inked(shown, b) for k, b in boxes(shown).items()}
                    return shown if ink == expected else None
                try:
                    return wait_until(matches, what="the fields on the screen")
                except Exception as e:
                    shown = shown_slide(window, os.path.join(window.work, name + ".png"))
                    ink = {k: inked(shown, b) for k, b in boxes(shown).items()}
                    raise AssertionError("%s: ink %s, expected %s" % (name, ink, expected)) from e

            slide.IsFooterVisible = True
            slide.FooterText = "Quarterly review"
            slide.IsDateTimeVisible = True
            slide.IsDateTimeFixed = True
            slide.DateTimeText = "Launch day"
            slide.IsPageNumberVisible = True
            screen("shown", {"date": True, "footer": True, "number": True})

            slide.IsFooterVisible = False
            screen("hidden", {"date": True, "footer": False, "number": True})
            self.assertTrue(window.alive(), window.why_dead())


if __name__ == "__main__":
    unittest.main()
