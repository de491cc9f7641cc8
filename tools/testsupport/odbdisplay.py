# Prints what python3-odf reads of a database document's display settings, one line per item:
#   <table-representation|query> <name> [style-name=[...]] [default-row-style-name=[...]]
#     <filter-statement|order-statement> <command> <apply-command>
#     column <name> <visible> [style-name=[...]] [default-cell-style-name=[...]]
# A style is the sorted (property, value) pairs of the automatic style the attribute names.
import sys

from odf.namespaces import DBNS, STYLENS
from odf.opendocument import load

d = load(sys.argv[1])


def walk(n):
    if n.nodeType == n.ELEMENT_NODE:
        yield n
        for c in n.childNodes:
            yield from walk(c)


styles = {}
for s in walk(d.automaticstyles):
    if s.qname == (STYLENS, 'style'):
        p = {}
        for c in s.childNodes:
            p.update({k[1]: v for k, v in c.attributes.items()})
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
