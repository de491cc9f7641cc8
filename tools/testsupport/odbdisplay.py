# Prints what python3-odf reads of a database document's display settings, one line per item:
#   <table-representation|query> <name> [style-name=[...]] [default-row-style-name=[...]]
#     <filter-statement|order-statement> <command> <apply-command>
#     column <name> <visible> [style-name=[...]] [default-cell-style-name=[...]]
# A style is the sorted (property, value) pairs of the automatic style the attribute names; a
# cell style's number format is its pair ('data-style', <element>[<part>(<attributes>)'text' ...
# map(<condition> -> <mapped style>)]), the number style found among the automatic styles or
# the document's styles.
import sys

from odf.namespaces import DBNS, NUMBERNS, STYLENS
from odf.opendocument import load

d = load(sys.argv[1])


def walk(n):
    if n.nodeType == n.ELEMENT_NODE:
        yield n
        for c in n.childNodes:
            yield from walk(c)


numbers = {}
for s in list(walk(d.styles)) + list(walk(d.automaticstyles)):
    if s.qname[0] == NUMBERNS and s.qname[1].endswith('-style'):
        numbers[s.getAttrNS(STYLENS, 'name')] = s


def data_style(name, follow=True):
    s = numbers[name]
    parts = []
    for c in s.childNodes:
        if c.nodeType != c.ELEMENT_NODE:
            continue
        if c.qname == (STYLENS, 'map') and follow:
            parts.append('map(%s -> %s)' % (c.getAttrNS(STYLENS, 'condition'),
                                            data_style(c.getAttrNS(STYLENS, 'apply-style-name'),
                                                       False)))
            continue
        attributes = ','.join('%s=%s' % (k[1], v) for k, v in sorted(c.attributes.items()))
        text = ''.join(t.data for t in c.childNodes if t.nodeType == t.TEXT_NODE)
        parts.append('%s(%s)%s' % (c.qname[1], attributes, repr(text) if text else ''))
    return '%s[%s]' % (s.qname[1], ' '.join(parts))


styles = {}
for s in walk(d.automaticstyles):
    if s.qname == (STYLENS, 'style'):
        p = {}
        for c in s.childNodes:
            p.update({k[1]: v for k, v in c.attributes.items()})
        if s.getAttrNS(STYLENS, 'data-style-name') is not None:
            p['data-style'] = data_style(s.getAttrNS(STYLENS, 'data-style-name'))
        styles[s.getAttrNS(STYLENS, 'name')] = p


def style(e, a):
    n = e.getAttrNS(DBNS, a)
    return '' if n is None else ' %s=%s' % (a, sorted(styles[n].items()))


for e in walk(d.body):
    ns, name = e.qname
    if ns != DBNS:
        continue
    if name in ('table-representation', 'query'):
        print(name, e.getAttrNS(DBNS, 'name') + style(e, 'style-name')
              + style(e, 'default-row-style-name'))
    elif name in ('filter-statement', 'order-statement'):
        print(' ', name, e.getAttrNS(DBNS, 'command'), e.getAttrNS(DBNS, 'apply-command'))
    elif name == 'column':
        print(' ', 'column', e.getAttrNS(DBNS, 'name'), str(e.getAttrNS(DBNS, 'visible'))
              + style(e, 'style-name') + style(e, 'default-cell-style-name'))
