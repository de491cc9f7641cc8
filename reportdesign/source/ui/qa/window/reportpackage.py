"""A report definition package as the report designer opens it, written by the test itself:
the stored streams the report XML filter reads (a detail section 3 cm high, empty, over a
table or over no data)."""

import zipfile

MEDIA_TYPE = "application/vnd.tav.xml.report"
CONTENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:rpt="urn:tav:names:quor:xmlns:report:1.0" office:version="1.2">
<office:automatic-styles>
<style:style style:name="co1" style:family="table-column">
<style:table-column-properties style:column-width="17cm"/></style:style>
<style:style style:name="ro1" style:family="table-row">
<style:table-row-properties style:row-height="3cm"/></style:style>
</office:automatic-styles><office:body>
<office:report%s
 office:mimetype="application/vnd.oasis.opendocument.text" draw:name="Fruit">
<rpt:detail><table:table table:name="Detail"><table:table-columns>
<table:table-column table:style-name="co1"/></table:table-columns>
<table:table-row table:style-name="ro1"><table:table-cell><text:p/></table:table-cell>
</table:table-row></table:table></rpt:detail></office:report></office:body>
</office:document-content>
"""
MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="%s"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
""" % MEDIA_TYPE


def write_report(path, command="fruit"):
    """The report over the table named, or over no data at all when command is empty."""
    data = ' rpt:command-type="table" rpt:command="%s"' % command if command else ""
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), MEDIA_TYPE)
        z.writestr("content.xml", CONTENT % data)
        z.writestr("META-INF/manifest.xml", MANIFEST)
    return path
