# Prints what python3-odf reads of a text document, one line per item:
#   P <align> | <text>          a paragraph (annotations left out, spaces as written)
#   S <properties> | <text>     a span with the properties of its automatic style
#   A <creator> | <text>        an annotation
#   B <name>                    a bookmark (point or start)
#   C <table> <cell> | <text>   a table cell, row by row
#   R <track-changes>           the tracked changes, whether recording is on
#   T <kind> <creator> <dated|undated> | <deleted text>
#                               a changed region (its date an ISO 8601 time or not)
#   M <element>                 a change-start, change-end or change in the text
#   X <name> <protected> <display>
#                               a section (its paragraphs follow, then "X end")
#   F <name> <flow-with-text> <width> <height>
#                               a frame with a text box (its paragraphs follow, then "F end")
import re
import sys
from odf.opendocument import load
from odf.namespaces import TEXTNS, OFFICENS, TABLENS, DCNS, DRAWNS, SVGNS

doc = load(sys.argv[1])
styles = {}
for s in doc.automaticstyles.childNodes:
    props = {}
    for p in s.childNodes:
        for (ns, k), v in p.attributes.items():
            props[k] = v
    styles[s.getAttribute('name')] = props

KEYS = ['font-weight', 'font-style', 'text-underline-style', 'text-underline-type',
        'text-underline-width', 'font-name', 'font-name-asian', 'font-size', 'color',
        'text-align', 'text-indent', 'line-height', 'display']


def text_of(node):
    out = ''
    for c in node.childNodes:
        if c.nodeType == c.TEXT_NODE:
            out += str(c)
        elif c.qname in ((OFFICENS, 'annotation'), (DRAWNS, 'frame')):
            continue
        elif c.qname == (TEXTNS, 's'):
            out += ' ' * int(c.getAttrNS(TEXTNS, 'c') or 1)
        elif c.qname == (TEXTNS, 'tab'):
            out += '\t'
        elif c.qname == (TEXTNS, 'line-break'):
            out += '\n'
        else:
            out += text_of(c)
    return out


def props(name):
    p = styles.get(name, {})
    return ','.join('%s=%s' % (k, p[k]) for k in KEYS if k in p)


def walk(node, table=None):
    for c in node.childNodes:
        if c.nodeType != c.ELEMENT_NODE:
            continue
        if c.qname == (TEXTNS, 'p'):
            print('P %s | %s' % (props(c.getAttrNS(TEXTNS, 'style-name')) or '-', text_of(c)))
            inline(c)
        elif c.qname == (TEXTNS, 'tracked-changes'):
            print('R %s' % c.getAttrNS(TEXTNS, 'track-changes'))
            for region in c.childNodes:
                for change in region.childNodes:
                    info = [x for x in change.childNodes if x.qname == (OFFICENS, 'change-info')]
                    creator = date = ''
                    for x in (info[0].childNodes if info else []):
                        if x.qname == (DCNS, 'creator'):
                            creator = text_of(x)
                        elif x.qname == (DCNS, 'date'):
                            date = text_of(x)
                    dated = re.fullmatch(r'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?', date)
                    deleted = '/'.join(text_of(x) for x in change.childNodes
                                       if x.qname == (TEXTNS, 'p'))
                    print('T %s %s %s | %s' % (change.qname[1], creator,
                                              'dated' if dated else 'undated', deleted))
        elif c.qname == (TEXTNS, 'section'):
            print('X %s %s %s' % (c.getAttrNS(TEXTNS, 'name'), c.getAttrNS(TEXTNS, 'protected'),
                                  c.getAttrNS(TEXTNS, 'display')))
            walk(c)
            print('X end')
        elif c.qname == (TABLENS, 'table'):
            name = c.getAttrNS(TABLENS, 'name')
            for r, row in enumerate(c.getElementsByType(__import__('odf.table').table.TableRow)):
                for k, cell in enumerate(row.getElementsByType(__import__('odf.table').table.TableCell)):
                    print('C %s %s%d | %s' % (name, chr(65 + k), r + 1,
                                              '/'.join(text_of(p) for p in cell.childNodes)))
        else:
            walk(c)


def inline(node):
    for c in node.childNodes:
        if c.nodeType != c.ELEMENT_NODE:
            continue
        if c.qname == (TEXTNS, 'span'):
            print('S %s | %s' % (props(c.getAttrNS(TEXTNS, 'style-name')), text_of(c)))
        elif c.qname == (OFFICENS, 'annotation'):
            creator = ''.join(text_of(x) for x in c.childNodes if x.qname == (DCNS, 'creator'))
            body = '/'.join(text_of(x) for x in c.childNodes if x.qname == (TEXTNS, 'p'))
            print('A %s | %s' % (creator, body))
        elif c.qname in ((TEXTNS, 'bookmark'), (TEXTNS, 'bookmark-start')):
            print('B %s' % c.getAttrNS(TEXTNS, 'name'))
        elif c.qname in ((TEXTNS, 'change-start'), (TEXTNS, 'change-end'), (TEXTNS, 'change')):
            print('M %s' % c.qname[1])
        elif c.qname == (DRAWNS, 'frame'):
            flow = styles.get(c.getAttrNS(DRAWNS, 'style-name'), {}).get('flow-with-text')
            print('F %s %s %s %s' % (c.getAttrNS(DRAWNS, 'name'), flow,
                                     c.getAttrNS(SVGNS, 'width'), c.getAttrNS(SVGNS, 'height')))
            for box in c.childNodes:
                if box.qname == (DRAWNS, 'text-box'):
                    walk(box)
            print('F end')
            continue
        inline(c) if c.qname != (OFFICENS, 'annotation') else None


walk(doc.text)
