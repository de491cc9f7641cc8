# Writes a text document with tracked changes with python3-odf, recording still on:
#   "Kept " + an insertion "added " by Ann + a deletion "gone " by Bob + "text",
#   "Plain " + "styled", formatted anew by Cy.
import sys
from odf.opendocument import OpenDocumentText
from odf.text import P, TrackedChanges, ChangedRegion, Insertion, Deletion, FormatChange, \
    ChangeStart, ChangeEnd, Change
from odf.office import ChangeInfo
from odf.dc import Creator, Date
from odf.namespaces import TEXTNS, XMLNS

doc = OpenDocumentText()
changes = TrackedChanges(trackchanges='true')
for ident, kind, who, deleted in (('ct1', Insertion, 'Ann', None), ('ct2', Deletion, 'Bob', 'gone '),
                                  ('ct3', FormatChange, 'Cy', None)):
    region = ChangedRegion(qattributes={(XMLNS, 'id'): ident, (TEXTNS, 'id'): ident})
    change = kind()
    info = ChangeInfo()
    info.addElement(Creator(text=who))
    info.addElement(Date(text='2024-05-01T10:00:00'))
    change.addElement(info)
    if deleted:
        change.addElement(P(text=deleted))
    region.addElement(change)
    changes.addElement(region)
doc.text.addElement(changes)

p = P(text='Kept ')
p.addElement(ChangeStart(changeid='ct1'))
p.addText('added ')
p.addElement(ChangeEnd(changeid='ct1'))
p.addElement(Change(changeid='ct2'))
p.addText('text')
doc.text.addElement(p)
p = P(text='Plain ')
p.addElement(ChangeStart(changeid='ct3'))
p.addText('styled')
p.addElement(ChangeEnd(changeid='ct3'))
doc.text.addElement(p)
doc.save(sys.argv[1])
