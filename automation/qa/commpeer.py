#!/usr/bin/python3
"""A test tool's end of the transport, written apart from the C++ code: packets are built and
parsed here from the wire format alone.

    commpeer.py server SCENARIO   listen on 127.0.0.1, print "PORT n", serve one connection
    commpeer.py client SCENARIO PORT   connect to 127.0.0.1:PORT

Everything received is printed as "RECV <hex>" per packet, in order, then "END"."""
import socket
import struct
import sys


def check_byte(n):
    b0, b1, b2, b3 = n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, n >> 24
    s = (b3 ^ 0xF0) + (b1 ^ 0xF0) + (b2 ^ 0x0F) + (b0 ^ 0x0F)
    return (s & 0xFF) ^ (s >> 8)


def data_packet(payload, protocol=0x0101, marker=True, header_extra=b""):
    header = struct.pack(">HH", 1, protocol) + header_extra
    length = 1 + 2 + len(header) + len(payload)
    out = b"\xff\xff\xff\xff" if marker else b""
    return out + struct.pack(">IBH", length, check_byte(length), len(header)) + header + payload


def handshake(kind, extra=b"", marker=True):
    header = struct.pack(">H", 2)
    body = struct.pack(">H", kind) + extra
    length = 1 + 2 + len(header) + len(body)
    out = b"\xff\xff\xff\xff" if marker else b""
    return out + struct.pack(">IBH", length, check_byte(length), len(header)) + header + body


def app_name(name):
    return handshake(0x0106, struct.pack("<H", len(name)) + name)


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def read_packet(sock, multi=False):
    """One packet as raw bytes, or None at the end of the stream."""
    first = read_exact(sock, 4)
    if first is None:
        return None
    raw = first
    if first == b"\xff\xff\xff\xff":
        more = read_exact(sock, 4)
        if more is None:
            return None
        raw += more
    length = struct.unpack(">I", raw[-4:])[0]
    rest = read_exact(sock, length)
    if rest is None:
        return None
    return raw + rest


def handshake_type(raw):
    """The handshake type of a framed packet, or None for data."""
    body = raw[4:] if raw[:4] == b"\xff\xff\xff\xff" else raw
    header_type = struct.unpack(">H", body[7:9])[0]
    return struct.unpack(">H", body[9:11])[0] if header_type == 2 else None


def record(sock, out, answer_shutdown=True, multi=False):
    while True:
        raw = read_packet(sock, multi)
        if raw is None:
            break
        out.write("RECV " + raw.hex() + "\n")
        out.flush()
        kind = handshake_type(raw)
        if kind == 0x0104 and answer_shutdown:
            sock.sendall(handshake(0x0105, marker=not multi))
        if kind == 0x0101:
            sock.sendall(handshake(0x0102, marker=not multi))
        if kind == 0x0105:
            break  # confirmed: this end closes


def scenario(name, sock, out):
    if name == "record":
        # Confirms a shutdown request and records until the other end closes.
        record(sock, out)
    elif name == "script":
        # Data, a ping, a data packet with a longer header, two names, an unframed packet,
        # then a shutdown request; then records the answers until the other end closes.
        first = read_packet(sock)  # the other end's application name
        out.write("RECV " + first.hex() + "\n")
        sock.sendall(data_packet(b"abc"))
        sock.sendall(handshake(0x0101))
        sock.sendall(data_packet(b"xyz", protocol=0x0202, header_extra=b"\x00\x00"))
        sock.sendall(app_name(b"first"))
        sock.sendall(app_name(b"second"))
        sock.sendall(struct.pack(">I", 3) + b"unf")
        sock.sendall(data_packet(b""))
        sock.sendall(handshake(0x0104))
        record(sock, out, answer_shutdown=False)
    elif name == "burst":
        # Ten data packets back to back, then records.
        first = read_packet(sock)
        out.write("RECV " + first.hex() + "\n")
        sock.sendall(b"".join(data_packet(b"packet %d" % i) for i in range(10)))
        record(sock, out)
    elif name == "badcheck":
        first = read_packet(sock)
        out.write("RECV " + first.hex() + "\n")
        packet = bytearray(data_packet(b"hello"))
        packet[8] ^= 0x01
        sock.sendall(bytes(packet))
        record(sock, out)
    elif name == "halfpacket":
        first = read_packet(sock)
        out.write("RECV " + first.hex() + "\n")
        sock.sendall(data_packet(b"hello world")[:12])
        sock.shutdown(socket.SHUT_WR)
        record(sock, out)
    elif name == "hello":
        # A client that says hello under protocol 0x0101, pings, then asks to shut down.
        sock.sendall(data_packet(b"hello"))
        sock.sendall(handshake(0x0101))
        sock.sendall(handshake(0x0104))
        record(sock, out)
    elif name == "waitshutdown":
        # A client that waits for the other end's shutdown request and confirms it.
        record(sock, out)
    else:
        raise SystemExit("unknown scenario " + name)


def main():
    role, name = sys.argv[1], sys.argv[2]
    out = sys.stdout
    if role == "server":
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        out.write("PORT %d\n" % listener.getsockname()[1])
        out.flush()
        listener.settimeout(60)
        sock, _ = listener.accept()
        listener.close()
    else:
        sock = socket.create_connection(("127.0.0.1", int(sys.argv[3])), timeout=60)
        out.write("PORT 0\n")
        out.flush()
    sock.settimeout(60)
    scenario(name, sock, out)
    sock.close()
    out.write("END\n")
    out.flush()


if __name__ == "__main__":
    main()
