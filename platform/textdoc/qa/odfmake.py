# Writes a text document with python3-odf: a heading, a paragraph with a bold and an italic
# span, an annotation and a bookmark, a list, and a 2x2 table.
import sys
from odf.opendocument import OpenDocumentText
from odf.style import Style, TextProperties, ParagraphProperties
from odf.text import P, H, Span, S, List, ListItem, Bookmark
from odf.office import Annotation
from odf.dc import Creator
from odf.table import Table, TableColumn, TableRow, TableCell

doc = OpenDocumentText()
bold = Style(name='Bold', family='text')
bold.addElement(TextProperties(fontweight='bold', fontsize='14pt', color='#ff0000'))
italic = Style(name='Italic', family='text')
italic.addElement(TextProperties(fontstyle='italic', textunderlinestyle='solid',
                                 textunderlinetype='single', textunderlinewidth='auto'))
centre = Style(name='Centre', family='paragraph')
centre.addElement(ParagraphProperties(textalign='center'))
for s in (bold, italic, centre):
    doc.automaticstyles.addElement(s)

doc.text.addElement(H(outlinelevel=1, text='Title'))
p = P(stylename=centre)
p.addText('Plain ')
p.addElement(Span(stylename=bold, text='bold'))
p.addText(' and  ')
p.addElement(Span(stylename=italic, text='italic'))
p.addElement(S(c=3))
p.addText('end')
note = Annotation()
note.addElement(Creator(text='Odfpy'))
note.addElement(P(text='A remark'))
p.addElement(note)
p.addElement(Bookmark(name='Here'))
doc.text.addElement(p)
lst = List()
item = ListItem()
item.addElement(P(text='Listed'))
lst.addElement(item)
doc.text.addElement(lst)
t = Table(name='Grid')
t.addElement(TableColumn(numbercolumnsrepeated=2))
for r in range(2):
    row = TableRow()
    for c in range(2):
        cell = TableCell(valuetype='string')
        cell.addElement(P(text='r%dc%d' % (r + 1, c + 1)))
        row.addElement(cell)
    t.addElement(row)
doc.text.addElement(t)
doc.text.addElement(P(text='After'))
doc.save(sys.argv[1])
