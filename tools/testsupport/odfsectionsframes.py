# Writes a text document with python3-odf: a paragraph with a bookmark over its first two
# letters; sections S1, S2 (hidden and protected, holding section S3) and T (hidden); a
# paragraph with the frames T (following the text flow) and U (not following it).
import sys
from odf.opendocument import OpenDocumentText
from odf.style import Style, GraphicProperties
from odf.text import P, Section, BookmarkStart, BookmarkEnd
from odf.draw import Frame, TextBox

doc = OpenDocumentText()
flows = {}
for name, flow in (('fr1', 'true'), ('fr2', 'false')):
    flows[flow] = Style(name=name, family='graphic')
    flows[flow].addElement(GraphicProperties(flowwithtext=flow))
    doc.automaticstyles.addElement(flows[flow])

p = P()
p.addElement(BookmarkStart(name='Mark'))
p.addText('Be')
p.addElement(BookmarkEnd(name='Mark'))
p.addText('fore')
doc.text.addElement(p)
s1 = Section(name='S1')
s1.addElement(P(text='In one'))
doc.text.addElement(s1)
s2 = Section(name='S2', display='none', protected='true')
s2.addElement(P(text='In two'))
s3 = Section(name='S3')
s3.addElement(P(text='Inner'))
s2.addElement(s3)
doc.text.addElement(s2)
t = Section(name='T', display='none')
t.addElement(P(text='Template part'))
doc.text.addElement(t)
p = P(text='Anchor ')
for name, flow, text in (('T', 'true', 'Framed text'), ('U', 'false', 'Other')):
    f = Frame(name=name, stylename=flows[flow], anchortype='paragraph', width='4cm', height='1cm')
    box = TextBox()
    box.addElement(P(text=text))
    f.addElement(box)
    p.addElement(f)
p.addText('after')
doc.text.addElement(p)
doc.save(sys.argv[1])
