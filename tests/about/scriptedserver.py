#!/usr/bin/env python3
"""A small HTTP server for the update-check tests: answers what a plain file server cannot.

Usage: scriptedserver.py --routes ROUTES.json --log LOG [--tls CERT KEY]

ROUTES maps a path to how it is answered:
  status    HTTP status (default 200)
  file      the body is this file's content (default: empty)
  length    "exact" (default), "none" (no Content-Length; the connection closes after the body)
            or a number announced whatever the body is
  location  a Location header (for redirects)
  hold      after half of the body, wait until a line "release" comes on stdin or the client
            goes away
  drop      after half of the body, close the connection
  head      keys that replace the above for HEAD requests (e.g. another announced length)
Other paths get 404. Every request is appended to LOG as one JSON line (method, path, version,
headers) before it is answered. The first line on stdout is the port, on 127.0.0.1.
"""

import argparse
import json
import select
import socket
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

released = threading.Event()
log_lock = threading.Lock()
HOLD_LIMIT_SECONDS = 120


def read_releases():
    for line in sys.stdin:
        if line.strip() == "release":
            released.set()


def client_gone(connection):
    readable, _, _ = select.select([connection], [], [], 0)
    if not readable:
        return False
    try:
        return connection.recv(1, socket.MSG_PEEK) == b""
    except OSError:
        return True


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    routes = {}
    log_file = None

    def log_message(self, format, *args):
        pass

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_GET(self):
        self.answer(with_body=True)

    def record(self):
        entry = {
            "method": self.command,
            "path": self.path,
            "version": self.request_version,
            "headers": {name.lower(): value for name, value in self.headers.items()},
        }
        with log_lock, open(self.log_file, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self, with_body):
        self.record()
        route = self.routes.get(self.path, {"status": 404})
        if not with_body:
            route = {**route, **route.get("head", {})}
        body = b""
        if "file" in route:
            with open(route["file"], "rb") as source:
                body = source.read()
        self.send_response(route.get("status", 200))
        length = route.get("length", "exact")
        if length == "exact":
            self.send_header("Content-Length", str(len(body)))
        elif length == "none":
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(length))
        if "location" in route:
            self.send_header("Location", route["location"])
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        if with_body:
            self.send_body(route, body)

    def send_body(self, route, body):
        half = len(body) // 2
        if not (route.get("hold") or route.get("drop")):
            self.wfile.write(body)
            return
        self.wfile.write(body[:half])
        self.wfile.flush()
        if route.get("drop"):
            self.close_connection = True
            return
        if not self.wait_for_release():
            self.close_connection = True
            return
        self.wfile.write(body[half:])

    def wait_for_release(self):
        waited = 0.0
        while waited < HOLD_LIMIT_SECONDS:
            if released.wait(0.02):
                released.clear()
                return True
            if client_gone(self.connection):
                return False
            waited += 0.02
        return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    arguments = parser.parse_args()
    with open(arguments.routes, encoding="utf-8") as routes:
        Handler.routes = json.load(routes)
    Handler.log_file = arguments.log
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if arguments.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*arguments.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=read_releases, daemon=True).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
