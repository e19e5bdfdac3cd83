#!/usr/bin/python3
"""A small HTTP server for the web API check's tests, on 127.0.0.1.

Prints its port on the first line of standard output, then serves until it
is stopped. The first part of the path picks the answer; the check always
asks for <base>/healthz.
"""

import http.server
import json
import sys

BIG = 2 * 1024 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send(self, code, body=b"", headers=()):
        self.send_response(code)
        for k, v in headers:
            self.send_header(k, v)
        if body is not None:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        parts = self.path.strip("/").split("/")
        kind = parts[0] if parts else ""
        if parts[-1] != "healthz":
            self.send(400, b"not the health endpoint")
        elif kind == "ok":
            body = json.dumps({"status": "ok", "path": self.path, "version": [6, 1]}).encode()
            self.send(200, body, [("Content-Type", "application/json")])
        elif kind == "created":
            self.send(201, b'{"created": true}')
        elif kind == "nocontent":
            self.send(204, None)
        elif kind == "redirect":
            self.send(302, b"", [("Location", "/ok/healthz")])
        elif kind == "missing":
            self.send(404, b"no such thing")
        elif kind == "array":
            self.send(200, b"[1, 2, 3]")
        elif kind == "garbage":
            self.send(200, b"{not json")
        elif kind == "big":
            # Announced length: curl refuses it by itself.
            self.send(200, b'{"x": "' + b"a" * BIG + b'"}')
        elif kind == "bigstream":
            # No length: only the reader's limit stops it.
            self.send_response(200)
            self.end_headers()
            self.wfile.write(b'{"x": "' + b"a" * BIG + b'"}')
        else:
            self.send(500, b"unknown")


class Server(http.server.HTTPServer):
    def handle_error(self, request, client_address):
        # curl hangs up on the bodies it refuses; that is expected.
        pass


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
