# What python3-odf finds of a package's fill images: for each draw:fill-image its href, whether
# the package holds that picture and the manifest's media type for it; then each style:repeat
# of the graphic and drawing-page properties. One sorted line: "Pictures/1.png True image/png |
# stretch".
import sys
import zipfile
from xml.dom import minidom
from odf.opendocument import load
from odf.namespaces import DRAWNS, STYLENS, XLINKNS

doc = load(sys.argv[1])
manifest = minidom.parseString(zipfile.ZipFile(sys.argv[1]).read('META-INF/manifest.xml'))
types = {e.getAttribute('manifest:full-path'): e.getAttribute('manifest:media-type')
         for e in manifest.getElementsByTagName('manifest:file-entry')}
found = set()
PROPERTIES = ((STYLENS, 'graphic-properties'), (STYLENS, 'drawing-page-properties'))


def walk(e):
    if e.nodeType != e.ELEMENT_NODE:
        return
    if e.qname == (DRAWNS, 'fill-image'):
        href = e.attributes.get((XLINKNS, 'href'))
        found.add('%s %s %s' % (href, href in doc.Pictures, types.get(href)))
    if e.qname in PROPERTIES and e.attributes.get((STYLENS, 'repeat')):
        found.add(e.attributes.get((STYLENS, 'repeat')))
    for c in e.childNodes:
        walk(c)


walk(doc.topnode)
print(' | '.join(sorted(found)))
