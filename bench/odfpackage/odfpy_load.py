#!/usr/bin/python3
"""Loads a package with python3-odf, as often as asked; prints the fastest load's seconds (the
interpreter's start and imports not counted) and the on-click effects the last load holds.
Usage: odfpy_load.py PACKAGE RUNS"""
import sys
import time

from odf import opendocument
from odf.namespaces import PRESENTATIONNS

path, runs = sys.argv[1], int(sys.argv[2])
best = None
document = None
for _ in range(runs):
    start = time.perf_counter()
    document = opendocument.load(path)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
clicks = 0
stack = [document.topnode]
while stack:
    node = stack.pop()
    if getattr(node, "attributes", None) and \
            node.attributes.get((PRESENTATIONNS, "node-type")) == "on-click":
        clicks += 1
    stack.extend(node.childNodes)
print("%.6f %d" % (best, clicks))
