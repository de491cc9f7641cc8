#!/usr/bin/python3
"""Converts a package to one XHTML page with python3-odf's odf2xhtml, as often as asked; prints
the fastest conversion's seconds (the interpreter's start and imports not counted, as the bench
does not count the office's). Usage: odf2xhtml_peer.py PACKAGE OUTPUT RUNS"""
import sys
import time

from odf.odf2xhtml import ODF2XHTML

source, output, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
best = None
for _ in range(runs):
    start = time.perf_counter()
    page = ODF2XHTML(generate_css=True, embedable=False).odf2xhtml(source)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print("%.6f" % best)
