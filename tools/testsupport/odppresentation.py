# Writes a presentation with python3-odf: one slide per name given, each with a text frame
# holding the slide's name and a rectangle below it.
#   odppresentation.py OUT.odp NAME...
import sys

from odf.draw import Frame, Page, Rect, TextBox
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.text import P

doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
for name in sys.argv[2:]:
    page = Page(name=name, masterpagename=master)
    doc.presentation.addElement(page)
    frame = Frame(width="20cm", height="3cm", x="2cm", y="1cm")
    box = TextBox()
    box.addElement(P(text=name))
    frame.addElement(box)
    page.addElement(frame)
    page.addElement(Rect(width="8cm", height="6cm", x="4cm", y="8cm"))
doc.save(sys.argv[1])
