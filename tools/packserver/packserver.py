#!/usr/bin/env python3
"""A small HTTPS server of built story packs, on 127.0.0.1 only, for the play command and the tests.

  packserver.py --packs BUILD/story-packs [--state DIR] [--port N] [--port-file FILE]
                [--fault NAME[@PATH-PART]]... [--other-ca] [--requests-log FILE]

Serves PACKS/packsVersionsToc.kez, PACKS/packs.json (the manifest: each archive's size and SHA-256)
and PACKS/download/*.zip at the same paths. At first use it makes, with openssl, a private CA and a
certificate for 127.0.0.1 and localhost in STATE (default: PACKS/../packserver); the game is given
STATE/ca.pem as its CA file. --other-ca serves a certificate from a second CA the game does not
trust.

Faults, for the tests, by option (for every path holding PATH-PART, or all) or by the query string
"?fault=NAME" of a request:
  404, 500      that status, no body          stall     headers, then silence for 10 minutes
  cut           half the body, then closes    notzip    a body that is not a zip
  truncated     the first 60% of the zip, with a matching length (a well-delivered broken file)
  flip          one byte of the body changed (the manifest's hash no longer holds)
  longer        100 zero bytes after the body (the manifest's size no longer holds)
Hostile archives: the pack's own entries and one more that must be refused on unpacking. Set by
option, these and notzip and truncated are vouched for by the manifest served beside them (their
true size and hash, as a server that lies in both would), so that the game's unpack refuses them:
  traversal     an entry "AssetBundles/../../prefs.kez"      absolute   an entry "/AssetBundles/x"
  backslash     an entry "AssetBundles\\..\\prefs.kez"       symlink    a link to /etc/passwd
  bomb          64 MiB of zeros packed into a few kilobytes  duplicate  a second entry of one name
"""

import argparse
import hashlib
import http.server
import io
import json
import os
import socketserver
import ssl
import stat
import subprocess
import sys
import threading
import time
import urllib.parse
import warnings
import zipfile

HOSTILE = {"traversal", "absolute", "backslash", "symlink", "bomb", "duplicate"}
FAULTS = {"404", "500", "stall", "cut", "notzip", "truncated", "flip", "longer"} | HOSTILE
# Faults whose body the manifest vouches for when they are set by option: what refuses them is the
# game's own test and unpack, not the manifest's hash ("flip" is the one the hash must catch).
VOUCHED = HOSTILE | {"notzip", "truncated"}
_hostile_cache = {}


def hostile_zip(kind, good):
    """The archive `good` with one more entry of the hostile kind (built once per kind and archive)."""
    key = (kind, hashlib.sha256(good).hexdigest())
    if key in _hostile_cache:
        return _hostile_cache[key]
    buf = io.BytesIO()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # a duplicate name is the point of one of them
        with zipfile.ZipFile(io.BytesIO(good)) as src, zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
            names = src.namelist()
            for name in names:
                z.writestr(name, src.read(name))
            if kind == "traversal":
                z.writestr("AssetBundles/../../prefs.kez", b"{}")
            elif kind == "absolute":
                z.writestr("/AssetBundles/x", b"x")
            elif kind == "backslash":
                z.writestr("AssetBundles\\..\\prefs.kez", b"{}")
            elif kind == "symlink":
                info = zipfile.ZipInfo("AssetBundles/link")
                info.create_system = 3
                info.external_attr = (stat.S_IFLNK | 0o777) << 16
                z.writestr(info, b"/etc/passwd")
            elif kind == "bomb":
                z.writestr("AssetBundles/bomb", bytes(64 << 20))
            elif kind == "duplicate":
                z.writestr(names[-1], b"a second entry of the same name")
    _hostile_cache[key] = buf.getvalue()
    return _hostile_cache[key]


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(state, name):
    key, pem = os.path.join(state, name + ".key"), os.path.join(state, name + ".pem")
    if not os.path.exists(pem):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", pem, "-days", "3650",
                "-subj", "/CN=fatebook local pack server " + name, "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, pem


def make_server_cert(state, ca_name):
    ca_key, ca_pem = make_ca(state, ca_name)
    key, pem = os.path.join(state, "server-%s.key" % ca_name), os.path.join(state, "server-%s.pem" % ca_name)
    if not os.path.exists(pem):
        csr, ext = os.path.join(state, "server.csr"), os.path.join(state, "server.ext")
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
        with open(ext, "w") as f:
            f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                    "extendedKeyUsage=serverAuth\n")
        openssl("x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-CAcreateserial", "-out", pem,
                "-days", "3650", "-extfile", ext)
    return key, pem


def altered(fault, body):
    if fault == "notzip":
        return b"<html><body>This is not the archive you asked for.</body></html>\n" * 8
    if fault == "truncated":
        return body[: int(len(body) * 0.6)]
    return hostile_zip(fault, body)


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "fatebook-packserver"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("packserver: " + fmt % args + "\n")

    def fault_for(self, path, query):
        q = urllib.parse.parse_qs(query).get("fault")
        if q and q[0] in FAULTS:
            return q[0]
        for name, part in self.server.faults:
            if not part or part in path:
                return name
        return ""

    def vouching_manifest(self, body):
        """The manifest with the true size and hash of every archive altered by a vouched fault."""
        hostile = [(name, part) for name, part in self.server.faults if name in VOUCHED]
        if not hostile:
            return body
        manifest = json.loads(body)
        for pack in manifest.get("packs", []):
            for archive in pack.get("archives", []):
                for name, part in hostile:
                    if not part or part in archive["file"]:
                        with open(os.path.join(self.server.packs, archive["file"]), "rb") as f:
                            data = altered(name, f.read())
                        archive["bytes"], archive["sha256"] = len(data), hashlib.sha256(data).hexdigest()
                        break
        return json.dumps(manifest).encode()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(url.path).lstrip("/")
        if self.server.requests_log:
            with self.server.lock, open(self.server.requests_log, "a") as f:
                f.write(path + "\n")
        fault = self.fault_for(path, url.query)
        allowed = path in ("packsVersionsToc.kez", "packs.json") or (
            path.startswith("download/") and "/" not in path[len("download/"):] and path.endswith(".zip"))
        file = os.path.join(self.server.packs, path)
        if fault in ("404", "500") or not allowed or not os.path.isfile(file):
            status = 500 if fault == "500" else 404
            self.send_response(status)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(file, "rb") as f:
            body = f.read()
        if path == "packs.json":
            body = self.vouching_manifest(body)
        elif fault in VOUCHED and (fault not in HOSTILE or path.startswith("download/")):
            body = altered(fault, body)
        elif fault == "longer":
            body = body + bytes(100)
        elif fault == "flip" and body:
            body = body[:-1] + bytes([body[-1] ^ 0x01])
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            if fault == "stall":
                self.wfile.flush()
                time.sleep(600)
                return
            if fault == "cut":
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--packs", required=True, help="the pack builder's output folder")
    p.add_argument("--state", help="where the CA and certificates are kept")
    p.add_argument("--port", type=int, default=0, help="0: any free port")
    p.add_argument("--port-file", help="write the port here once listening")
    p.add_argument("--fault", action="append", default=[], help="NAME[@PATH-PART]")
    p.add_argument("--other-ca", action="store_true", help="serve a certificate the game does not trust")
    p.add_argument("--requests-log", help="append the path of every request to this file")
    p.add_argument("--verbose", action="store_true")
    args = p.parse_args(argv)
    packs = os.path.abspath(args.packs)
    state = os.path.abspath(args.state or os.path.join(packs, "..", "packserver"))
    os.makedirs(state, exist_ok=True)
    make_ca(state, "ca")  # the trusted CA exists even when another one signs
    key, pem = make_server_cert(state, "other-ca" if args.other_ca else "ca")
    faults = []
    for f in args.fault:
        name, _, part = f.partition("@")
        if name not in FAULTS:
            p.error("unknown fault " + name)
        faults.append((name, part))
    httpd = Server(("127.0.0.1", args.port), Handler)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(pem, key)
    httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
    httpd.packs, httpd.faults, httpd.verbose = packs, faults, args.verbose
    httpd.requests_log, httpd.lock = args.requests_log, threading.Lock()
    port = httpd.server_address[1]
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, args.port_file)
    print("packserver: https://127.0.0.1:%d/ serving %s (CA %s)" % (port, packs, os.path.join(state, "ca.pem")),
          flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    threading.current_thread().name = "packserver"
    main()
