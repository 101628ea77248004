#!/usr/bin/env python3
"""Serves the browser build on loopback until stopped.

The first line of standard output is the page's address. Every answer carries the
cross-origin isolation headers, so the page may use threads. The storage and account
emulators (from the desktop build) run behind fronts of their own port that answer
browser requests as a cloud service does: CORS headers on every answer and the
preflight (OPTIONS) answered. /_check/ holds the answers the back-end check page asks for.
"""
import argparse
import http.client
import http.server
import json
import os
import signal
import subprocess
import sys
import threading
import time
import urllib.parse

ISOLATION = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "cross-origin",
}
TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".json": "application/json", ".ttf": "font/ttf", ".otf": "font/otf", ".png": "image/png",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
}


class Quiet(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass


class PageHandler(Quiet):
    root = "."

    def send_common(self, status, length, ctype):
        self.send_response(status)
        for k, v in ISOLATION.items():
            self.send_header(k, v)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(length))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()

    def answer(self, status, body, ctype="text/plain; charset=utf-8"):
        self.send_common(status, len(body), ctype)
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/_check/"):
            return self.check(url)
        rel = urllib.parse.unquote(url.path).lstrip("/") or "blockshelf.html"
        full = os.path.realpath(os.path.join(self.root, rel))
        # The page's own files only: not the libraries' sources and builds beside them.
        inside = os.path.relpath(full, os.path.realpath(self.root)).split(os.sep)
        served = len(inside) == 1 or (len(inside) == 2 and inside[0] in ("check", "fonts"))
        if not served or inside[0] == ".." or not os.path.isfile(full):
            return self.answer(404, b"not found\n")
        with open(full, "rb") as f:
            body = f.read()
        self.answer(200, body, TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        if url.path == "/_check/echo":
            marker = self.headers.get("X-Blockshelf", "")
            text = f"POST x-blockshelf={marker} {body.decode()}"
            return self.answer(200, text.encode())
        self.answer(404, b"not found\n")

    def check(self, url):
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/_check/bytes":
            n = int(query.get("n", ["0"])[0])
            return self.answer(200, bytes(i % 251 for i in range(n)), "application/octet-stream")
        if url.path.startswith("/_check/status/"):
            return self.answer(int(url.path.rsplit("/", 1)[1]), b"as asked\n")
        if url.path == "/_check/stall":
            # Headers and a first chunk, then silence until the client gives up.
            self.send_response(200)
            for k, v in ISOLATION.items():
                self.send_header(k, v)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.wfile.flush()
            for _ in range(300):
                time.sleep(0.1)
                if self.server.stopping:
                    break
            self.close_connection = True
            return
        self.answer(404, b"not found\n")


def cors_front(target_port):
    """A handler that forwards to the emulator on target_port with CORS added."""

    class Front(Quiet):
        def cors(self):
            origin = self.headers.get("Origin")
            self.send_header("Access-Control-Allow-Origin", origin or "*")
            self.send_header("Vary", "Origin")
            self.send_header("Access-Control-Expose-Headers", "*")
            self.send_header("Cross-Origin-Resource-Policy", "cross-origin")

        def do_OPTIONS(self):
            self.send_response(204)
            self.cors()
            self.send_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE, HEAD, OPTIONS")
            asked = self.headers.get("Access-Control-Request-Headers")
            self.send_header("Access-Control-Allow-Headers", asked or "*")
            self.send_header("Access-Control-Max-Age", "600")
            self.send_header("Content-Length", "0")
            self.end_headers()

        def forward(self):
            body = None
            if "Content-Length" in self.headers:
                body = self.rfile.read(int(self.headers["Content-Length"]))
            headers = {k: v for k, v in self.headers.items()
                       if k.lower() not in ("host", "origin", "referer", "connection")}
            conn = http.client.HTTPConnection("127.0.0.1", target_port, timeout=120)
            try:
                conn.request(self.command, self.path, body=body, headers=headers)
                reply = conn.getresponse()
                data = reply.read()
            except OSError as e:
                msg = f"emulator unreachable: {e}\n".encode()
                self.send_response(502)
                self.cors()
                self.send_header("Content-Length", str(len(msg)))
                self.end_headers()
                self.wfile.write(msg)
                return
            finally:
                conn.close()
            self.send_response(reply.status, reply.reason)
            for k, v in reply.getheaders():
                if k.lower() in ("content-length", "connection", "transfer-encoding", "access-control-allow-origin"):
                    continue
                self.send_header(k, v)
            self.cors()
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)

        do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = forward

    return Front


def serve(handler, port=0):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    server.stopping = False
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_emulator(argv, log, procs):
    """Starts an emulator (kept in procs, so it is stopped with the server); its port."""
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=open(log, "w"), text=True)
    procs.append(proc)
    line = proc.stdout.readline().strip()
    if not line.startswith("http://127.0.0.1:"):
        raise SystemExit(f"web-serve: {argv[0]} did not start (see {log})")
    return int(line.rsplit(":", 1)[1].split("/")[0])


def app_config(args, storage_url, accounts_url):
    """The settings run.sh gives the desktop app, with the fronts' addresses."""
    creds = json.load(open(args.credentials)) if args.credentials else {}
    config = {"storage": {"api_url": storage_url, "content_url": storage_url,
                          "app_key": creds.get("app_key", ""), "app_secret": creds.get("app_secret", ""),
                          "refresh_token": creds.get("refresh_token", "")},
              "lookup": {"account_api_url": accounts_url, "session_url": accounts_url},
              # The hand-over is a download; naming it makes a headless page offer it too.
              "game": {"opener": "download"}}
    manifest = os.path.join(args.catalog, "catalog.json")
    if os.path.exists(manifest):
        config.update({k: v for k, v in json.load(open(manifest)).items() if k.startswith("catalog.")})
    return config


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True, help="the browser build's folder")
    ap.add_argument("--build", help="the desktop build (its emulators); none: the page alone")
    ap.add_argument("--catalog", help="catalog folder the storage emulator serves")
    ap.add_argument("--credentials", help="credentials file of the storage emulator")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--page", default="blockshelf.html")
    args = ap.parse_args()

    # A stop (kill, Ctrl+C) ends the emulators too.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    PageHandler.root = args.root
    page = serve(PageHandler, args.port)
    procs = []
    try:
        run(args, page, procs)
    except KeyboardInterrupt:
        pass
    finally:
        page.stopping = True
        for p in procs:
            p.terminate()
        for p in procs:
            p.wait(timeout=10)


def run(args, page, procs):
    config = {}
    bin_dir = os.path.join(args.build or "", "bin")
    if args.build and args.catalog and os.path.exists(os.path.join(bin_dir, "storage-emulator")):
        argv = [os.path.join(bin_dir, "storage-emulator"), "--root", args.catalog]
        if args.credentials:
            argv += ["--credentials", args.credentials]
        storage_port = start_emulator(argv, os.path.join(args.root, "storage-emulator.log"), procs)
        accounts_port = start_emulator([os.path.join(bin_dir, "account-emulator")],
                                       os.path.join(args.root, "account-emulator.log"), procs)
        storage_url = f"http://127.0.0.1:{serve(cors_front(storage_port)).server_address[1]}"
        accounts_url = f"http://127.0.0.1:{serve(cors_front(accounts_port)).server_address[1]}"
        config = app_config(args, storage_url, accounts_url)
    # The page reads its deployment settings from here (demo credentials, loopback only).
    with open(os.path.join(args.root, "config.json"), "w") as f:
        json.dump(config, f, indent=1)

    print(f"http://127.0.0.1:{page.server_address[1]}/{args.page}", flush=True)
    if config:
        print(f"web-serve: storage at {config['storage']['api_url']}, accounts at "
              f"{config['lookup']['account_api_url']}", file=sys.stderr, flush=True)
    while all(p.poll() is None for p in procs):
        time.sleep(0.5)
    print("web-serve: an emulator stopped", file=sys.stderr)

if __name__ == "__main__":
    main()
