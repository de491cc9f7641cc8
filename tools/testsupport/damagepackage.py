#!/usr/bin/python3
"""Writes a damaged copy of a zip package: damagepackage.py IN OUT ENTRY damages the stored
bytes of ENTRY (its checksum fails, the zip's directory still reads); ENTRY "-directory" cuts
the zip's directory off, so that nothing of it can be read as a zip."""
import struct
import sys

source, target, entry = sys.argv[1:4]
data = bytearray(open(source, 'rb').read())
if entry == '-directory':
    data = data[:data.rfind(b'PK\x01\x02')]
else:
    at = 0
    while True:
        at = data.index(b'PK\x03\x04', at)
        name_length, extra_length = struct.unpack_from('<HH', data, at + 26)
        name = data[at + 30:at + 30 + name_length].decode()
        start = at + 30 + name_length + extra_length
        if name == entry:
            size = struct.unpack_from('<I', data, at + 18)[0]
            for i in range(start, start + max(1, min(size, 8))):
                data[i] ^= 0x5A
            break
        at = start
open(target, 'wb').write(data)
