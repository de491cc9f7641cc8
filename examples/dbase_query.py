"""Connects to a running office, queries a dBASE folder through its driver manager and lists
the office's services.

    PYTHONPATH=build/program /usr/bin/python3 examples/dbase_query.py \
        "orv:socket,host=localhost,port=PORT,tcpNoDelay=1;vrp;QuorOffice.ComponentContext"

(`bash tools/run.sh` starts the office, runs this and stops the office again.)
"""

import pathlib
import struct
import sys
import tempfile

import orv


def write_dbf(path, fields, rows):
    """A dBASE III table: fields are (name, type "C" or "N", width); rows are tuples."""
    record_size = 1 + sum(width for _, _, width in fields)
    header_size = 32 + 32 * len(fields) + 1
    data = struct.pack("<BBBBIHH20x", 0x03, 126, 1, 1, len(rows), header_size, record_size)
    for name, kind, width in fields:
        data += struct.pack("<11sc4xBB14x", name.encode("ascii"), kind.encode("ascii"), width, 0)
    data += b"\r"
    for row in rows:
        data += b" "  # not deleted
        for (_, kind, width), value in zip(fields, row):
            text = str(value)
            data += (text.rjust(width) if kind == "N" else text.ljust(width)).encode("ascii")
    path.write_bytes(data + b"\x1a")


def main(url):
    # The local component context reaches the office through the URL resolver.
    local = orv.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.tav.quor.bridge.OrvUrlResolver", local)
    office = resolver.resolve(url)
    manager = office.ServiceManager

    with tempfile.TemporaryDirectory() as folder:
        write_dbf(pathlib.Path(folder) / "fruit.dbf",
                  [("NAME", "C", 10), ("QTY", "N", 4)],
                  [("apple", 12), ("pear", 3), ("plum", 7), ("fig", 1)])
        drivers = manager.createInstanceWithContext("com.tav.quor.qdbc.DriverManager", office)
        connection = drivers.getConnection("qdbc:dbase:" + pathlib.Path(folder).as_uri())
        try:
            rows = connection.createStatement().executeQuery(
                "SELECT NAME, QTY FROM fruit WHERE QTY > 2 ORDER BY NAME")
            while rows.next():
                print("%-6s %3d" % (rows.getString(1), rows.getInt(2)))
        finally:
            connection.close()

    print("services of the office:")
    for name in sorted(manager.getAvailableServiceNames()):
        print("  " + name)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
