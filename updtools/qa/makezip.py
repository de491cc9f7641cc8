#!/usr/bin/python3
"""Writes a zip archive for the update tools' tests with Python's zipfile.

Usage: makezip.py OUT < entries.json. Each entry: {"name": ..., "data": text,
"zeros": count of zero bytes instead of data, "date_time": [y, m, d, H, M, S],
"external_attr": number, "create_system": number, "stored": true}.
"""

import json
import sys
import zipfile


def main():
    entries = json.load(sys.stdin)
    with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
        for e in entries:
            info = zipfile.ZipInfo(e["name"], tuple(e.get("date_time", [2020, 5, 17, 13, 42, 10])))
            info.compress_type = zipfile.ZIP_STORED if e.get("stored") else zipfile.ZIP_DEFLATED
            if "create_system" in e:
                info.create_system = e["create_system"]
            if "external_attr" in e:
                info.external_attr = e["external_attr"]
            data = b"\0" * e["zeros"] if "zeros" in e else e.get("data", "").encode()
            archive.writestr(info, data)


if __name__ == "__main__":
    main()
