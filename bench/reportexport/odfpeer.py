#!/usr/bin/python3
# python3-odf as the peer of the report benches, timed inside the interpreter (its start-up is
# not counted):
#   load PACKAGE N        loads the package N times
#   write CONTENT_XML N   loads a package holding that content stream once, then writes the
#                         stream N times
# Prints "median_ms best_ms count": count is the formatted fields python3-odf found (load) or
# the bytes it wrote (write).
import io
import statistics
import sys
import time
import zipfile

from odf.opendocument import load

MANIFEST = (b'<?xml version="1.0" encoding="UTF-8"?>'
            b'<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
            b'<manifest:file-entry manifest:full-path="/" manifest:media-type="%s"/>'
            b'<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            b'</manifest:manifest>')
MIMETYPE = b"application/vnd.sun.xml.report"


def fields(node):
    n = 0
    stack = [node]
    while stack:
        e = stack.pop()
        if getattr(e, "qname", (None, None))[1] == "formatted-text":
            n += 1
        stack.extend(e.childNodes)
    return n


def package_of(content):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        z.writestr("mimetype", MIMETYPE)
        z.writestr("META-INF/manifest.xml", MANIFEST % MIMETYPE)
        z.writestr("content.xml", content)
    return buf.getvalue()


def main():
    mode, path, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    times = []
    count = 0
    if mode == "load":
        for _ in range(runs):
            t = time.perf_counter()
            doc = load(path)
            times.append(time.perf_counter() - t)
        count = fields(doc.topnode)
    else:
        with open(path, "rb") as f:
            doc = load(io.BytesIO(package_of(f.read())))
        for _ in range(runs):
            t = time.perf_counter()
            out = doc.contentxml()
            times.append(time.perf_counter() - t)
        count = len(out)
    print("%.3f %.3f %d" % (statistics.median(times) * 1000, min(times) * 1000, count))


main()
