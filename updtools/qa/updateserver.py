#!/usr/bin/python3
"""Loopback HTTP server for the update tools' tests.

Usage: updateserver.py ROOT LOG. Serves the files below ROOT, appends each request head to LOG,
prints its port on the first line of its output. The first path part picks the behaviour:
  /file/NAME        200 with Content-Length
  /lower/NAME       200 with the header name written "content-length"
  /slow/NAME        200, the body in three chunks with pauses between them
  /truncated/NAME   200 announcing the full length, then half the body and a close
  /stall/NAME       200, half the body, then silence with the connection open
  /extra/NAME       200 announcing the length, then the body and junk behind it
  /nolength/NAME    200 without Content-Length, the body ended by a close
  /chunked/NAME     200 with chunked transfer coding
  /trickle/NAME     200 announcing a megabyte, then one byte every 20 ms for as long as it is read
  /tricklehead/NAME a status line, then one header byte every 20 ms, never ending the header
  /huge/NAME        200 announcing an 18-digit length, then the body and a close
  /flood/NAME       200 announcing the length, then the body and junk behind it without end
  /redirect/NAME    302 to /file/NAME
  /missing          404
  /fake200          404 whose headers and body hold the text "200 OK"
Any other path (the update check asks "/VERSION\\codelist.txt.zip") is looked up as a file
below ROOT with its %20 turned into blanks; 404 when there is none.
"""

import os
import socket
import sys
import threading
import time


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return None
        data += chunk
    return data


def trickle(conn, byte):
    """Sends a byte every 20 ms until the peer goes away (the send then fails)."""
    while True:
        conn.sendall(byte)
        time.sleep(0.02)


def respond(conn, root, path):
    parts = path.lstrip("/").split("/", 1)
    mode, name = (parts[0], parts[1]) if len(parts) == 2 else ("", parts[0])

    def body_of(n):
        with open(os.path.join(root, n.replace("%20", " ")), "rb") as f:
            return f.read()

    if mode == "redirect":
        conn.sendall(b"HTTP/1.1 302 Found\r\nLocation: /file/" + name.encode() +
                     b"\r\nContent-Length: 0\r\n\r\n")
        return
    if path == "/missing":
        body = b"not here"
        conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
        return
    if path == "/fake200":
        body = b"200 OK is not what this is"
        conn.sendall(b"HTTP/1.1 404 Not Found\r\nX-Note: 200 OK\r\nContent-Length: %d\r\n\r\n"
                     % len(body) + body)
        return
    if mode == "trickle":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n")
        trickle(conn, b"x")
        return
    if mode == "tricklehead":
        conn.sendall(b"HTTP/1.1 200 OK\r\nX-Padding: ")
        trickle(conn, b"a")
        return
    if mode not in ("file", "lower", "slow", "truncated", "stall", "extra", "nolength",
                    "chunked", "huge", "flood"):
        name = path.lstrip("/")
        mode = "file"
    try:
        body = body_of(name)
    except OSError:
        conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
        return
    head = b"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
    if mode == "lower":
        conn.sendall(head + b"content-length: %d\r\n\r\n" % len(body) + body)
    elif mode == "slow":
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body))
        third = max(1, len(body) // 3)
        # Long enough pauses that a reader starved by a loaded machine still sees three reads.
        for chunk in (body[:third], body[third:2 * third], body[2 * third:]):
            time.sleep(0.5)
            conn.sendall(chunk)
    elif mode == "truncated":
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body[:len(body) // 2])
    elif mode == "stall":
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body[:len(body) // 2])
        time.sleep(30)
    elif mode == "extra":
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body + b"JUNKJUNK")
    elif mode == "huge":
        conn.sendall(head + b"Content-Length: 999999999999999999\r\n\r\n" + body)
    elif mode == "flood":
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body)
        junk = b"JUNK" * 16384
        while True:
            conn.sendall(junk)
    elif mode == "nolength":
        conn.sendall(head + b"Connection: close\r\n\r\n" + body)
    elif mode == "chunked":
        conn.sendall(head + b"Transfer-Encoding: chunked\r\n\r\n%x\r\n" % len(body) + body +
                     b"\r\n0\r\n\r\n")
    else:
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body)


def serve(conn, root, log, lock):
    try:
        head = read_head(conn)
        if head is None:
            return
        with lock, open(log, "ab") as f:
            f.write(head)
        path = head.split(b"\r\n", 1)[0].split(b" ")[1].decode("latin-1")
        respond(conn, root, path)
    except (OSError, IndexError):
        pass
    finally:
        conn.close()


def main():
    root, log = sys.argv[1], sys.argv[2]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)
    lock = threading.Lock()
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, root, log, lock), daemon=True).start()


if __name__ == "__main__":
    main()
