# Writes small documents of the three kinds the office's windows show, with python3-odf (run
# by /usr/bin/python3): a presentation, a drawing or a formula.
#   odfsamples.py presentation OUT.odp     two slides, each a title frame and a rectangle
#   odfsamples.py drawing OUT.odg          one page: a text frame, a rectangle and an ellipse
#   odfsamples.py formula OUT.odf          the formula  a^2 + b^2 = c^2
#   odfsamples.py formulaslide OUT.odp     one slide: that formula embedded, 20 cm x 11 cm in
#                                          the slide's middle
import sys

from odf.draw import Ellipse, Frame, Object, Page, Rect, TextBox
from odf.element import Element
from odf.namespaces import MATHNS, OFFICENS
from odf.opendocument import OpenDocument, OpenDocumentDrawing, OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.text import P


def pages(doc, body, names):
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
    doc.automaticstyles.addElement(layout)
    master = MasterPage(name="Plain", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    for name in names:
        page = Page(name=name, masterpagename=master)
        body.addElement(page)
        frame = Frame(width="20cm", height="3cm", x="2cm", y="1cm")
        box = TextBox()
        box.addElement(P(text=name))
        frame.addElement(box)
        page.addElement(frame)
        page.addElement(Rect(width="8cm", height="6cm", x="4cm", y="8cm"))
        yield page


def presentation(path):
    doc = OpenDocumentPresentation()
    list(pages(doc, doc.presentation, ["Opening", "Closing"]))
    doc.save(path)


def drawing(path):
    doc = OpenDocumentDrawing()
    for page in pages(doc, doc.drawing, ["Sketch"]):
        page.addElement(Ellipse(width="6cm", height="4cm", x="15cm", y="9cm"))
    doc.save(path)


def formula_document():
    doc = OpenDocument("application/vnd.oasis.opendocument.formula")
    body = Element(qname=(OFFICENS, "formula"), check_grammar=False)
    doc.body.addElement(body, check_grammar=False)

    def el(name, text=None, kids=()):
        e = Element(qname=(MATHNS, name), check_grammar=False)
        if text:
            e.addText(text, check_grammar=False)
        for k in kids:
            e.addElement(k, check_grammar=False)
        return e

    def square(name):
        return el("msup", kids=[el("mi", name), el("mn", "2")])

    row = el("mrow", kids=[square("a"), el("mo", "+"), square("b"), el("mo", "="), square("c")])
    body.addElement(el("math", kids=[el("semantics", kids=[row])]), check_grammar=False)
    return doc


def formula(path):
    formula_document().save(path)


def formulaslide(path):
    doc = OpenDocumentPresentation()
    page = next(pages(doc, doc.presentation, ["Formula"]))
    page.childNodes[:] = []
    frame = Frame(width="20cm", height="11cm", x="4cm", y="5cm")
    frame.addElement(Object(href=doc.addObject(formula_document())))
    page.addElement(frame)
    doc.save(path)


KINDS = {"presentation": presentation, "drawing": drawing, "formula": formula,
         "formulaslide": formulaslide}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in KINDS:
        sys.exit("usage: odfsamples.py presentation|drawing|formula|formulaslide OUT")
    KINDS[sys.argv[1]](sys.argv[2])
