"""A loopback HTTP server for the control's transfer tests, serving one folder.

GET answers a file of the folder (404 when there is none); GET of /echo-host answers the
request's Host header; GET of /truncated/NAME declares the whole length of the folder's file
NAME, sends its first half and closes the connection. POST takes a multipart/form-data body and writes each file part into the
folder's "uploads" folder under its own file name (500 when that cannot be written, 400 for a
body that is no such form) when its target is /upload, ends in /MR4VHttpUploader.jsp, or names
a file the folder serves (a document saved back where it came from); any other POST target
answers 404. It listens on 127.0.0.1, or on ::1 with --ipv6, prints its port on a line once it
listens and serves until it is stopped.

usage: httpfileserver.py FOLDER [--ipv6]
"""

import email.parser
import email.policy
import http.server
import os
import socket
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass  # the test reads only the port from the output

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path.startswith("/truncated/"):
            self.send_truncated(os.path.basename(path))
            return
        if path != "/echo-host":
            super().do_GET()
            return
        body = self.headers.get("Host", "").encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_truncated(self, name):
        try:
            with open(os.path.join(self.directory, name), "rb") as source:
                body = source.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        self.close_connection = True

    def takes_uploads(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path == "/upload" or path.endswith("/MR4VHttpUploader.jsp"):
            return True
        served = os.path.realpath(os.path.join(self.directory, path.lstrip("/")))
        inside = served.startswith(os.path.realpath(self.directory) + os.sep)
        return inside and os.path.isfile(served)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        if not self.takes_uploads():
            self.send_error(404)
            return
        head = b"Content-Type: " + self.headers.get("Content-Type", "").encode() + b"\r\n\r\n"
        form = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + body)
        parts = [p for p in form.iter_parts() if p.get_filename()] if form.is_multipart() else []
        if not parts:
            self.send_error(400)
            return
        folder = os.path.join(self.directory, "uploads")
        try:
            for part in parts:
                name = os.path.basename(part.get_filename())
                with open(os.path.join(folder, name), "wb") as out:
                    out.write(part.get_payload(decode=True))
        except OSError:
            self.send_error(500)
            return
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()


class Ipv6Server(http.server.HTTPServer):
    address_family = socket.AF_INET6


def main():
    folder = sys.argv[1]
    handler = lambda *args: Handler(*args, directory=folder)
    if "--ipv6" in sys.argv[2:]:
        server = Ipv6Server(("::1", 0), handler)
    else:
        server = http.server.HTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
