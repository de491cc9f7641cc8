# The structure python3-odf gives a text document: "write PATH" writes a heading of level 2, a
# paragraph of the named style "Quote" (bold), a numbered list of the list style "Numbers"
# with two items, and a paragraph with a link opening in a new window and a footnote; "dump
# PATH" prints each paragraph with its named style (of its automatic style's parent; "-" for
# the standard one), a heading's level, and its text with links and notes, and each list and
# item, indented by depth.
import sys
from odf.opendocument import OpenDocumentText, load
from odf.style import Style, TextProperties
from odf.text import P, H, List, ListItem, ListStyle, ListLevelStyleNumber, A, Note
from odf.text import NoteCitation, NoteBody
from odf.namespaces import TEXTNS


def write(path):
    d = OpenDocumentText()
    quote = Style(name='Quote', family='paragraph')
    quote.addElement(TextProperties(fontweight='bold'))
    d.styles.addElement(quote)
    numbers = ListStyle(name='Numbers')
    numbers.addElement(ListLevelStyleNumber(level=1, numformat='1', numsuffix='.'))
    d.automaticstyles.addElement(numbers)
    d.text.addElement(H(outlinelevel=2, text='Heading two'))
    d.text.addElement(P(stylename=quote, text='Quoted words'))
    items = List(stylename=numbers)
    for t in ('first', 'second'):
        item = ListItem()
        item.addElement(P(text=t))
        items.addElement(item)
    d.text.addElement(items)
    p = P(text='See ')
    p.addElement(A(href='http://example.invalid/x', targetframename='_blank', text='there'))
    note = Note(id='ftn1', noteclass='footnote')
    note.addElement(NoteCitation(text='1'))
    body = NoteBody()
    body.addElement(P(text='Noted.'))
    note.addElement(body)
    p.addElement(note)
    d.text.addElement(p)
    d.save(path)


def dump(path):
    doc = load(path)

    def named(e):
        s = e.getAttrNS(TEXTNS, 'style-name')
        st = doc.getStyleByName(s) if s else None
        parent = st.getAttribute('parentstylename') if st is not None else None
        name = parent or s
        return '-' if name in (None, '', 'Standard') else name

    def show(e, depth):
        for c in e.childNodes:
            if c.nodeType != c.ELEMENT_NODE:
                continue
            n, pad = c.qname[1], ' ' * depth
            if n in ('p', 'h'):
                parts = []
                for x in c.childNodes:
                    if x.nodeType == x.TEXT_NODE:
                        parts.append(str(x))
                    elif x.qname[1] == 'a':
                        parts.append('[a %s %s | %s]' % (x.getAttribute('href'),
                                                         x.getAttribute('targetframename'), x))
                    elif x.qname[1] == 'note':
                        parts.append('[note %s %s | %s]' % (x.getAttribute('id'),
                                                            x.getAttribute('noteclass'),
                                                            x.childNodes[1]))
                    else:
                        parts.append('[%s | %s]' % (x.qname[1], x))
                level = ' level=%s' % c.getAttribute('outlinelevel') if n == 'h' else ''
                print('%s%s %s%s | %s' % (pad, n, named(c), level, ''.join(parts)))
            elif n == 'list':
                print('%slist %s' % (pad, c.getAttribute('stylename')))
                show(c, depth + 1)
            elif n == 'list-item':
                print('%sitem' % pad)
                show(c, depth + 1)

    show(doc.text, 0)


if __name__ == '__main__':
    {'write': write, 'dump': dump}[sys.argv[1]](sys.argv[2])
