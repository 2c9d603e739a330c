#!/usr/bin/env python3
"""The statistics office's open-data service for the tests, on 127.0.0.1.

    cbs_service.py FIXTURES STATE PAGE_SIZE

GET /odata/v1/CBS/<TABLE>/<Name> answers FIXTURES/<TABLE>/<Name>.json with
its "value" list cut into pages of PAGE_SIZE items, each naming the next
as "@odata.nextLink" (an absolute URL with "$skip=n"). $filter and every
other query option is ignored, as some servers do. Unknown paths answer 404.

A behaviour in STATE/behaviours.json, keyed by <Name>, changes the answer:
  {"status": 500}            that status, with the body below or the page
  {"body": "..."}            this text (UTF-8) instead of the page
  {"next": "URL"}            every page names URL as the next one
  {"endless": true}          a chunked answer that never ends
  {"drip": 0.2}              the page 16 bytes at a time, this many seconds apart
  {"redirect": "URL"}        a 302 answer to URL
Every request target is appended to STATE/requests.log. The port is printed
as "PORT n".
"""
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

FIXTURES, STATE, PAGE_SIZE = sys.argv[1], sys.argv[2], int(sys.argv[3])
PREFIX = "/odata/v1/CBS/"
LOCK = threading.Lock()


def behaviour(name):
    try:
        with open(os.path.join(STATE, "behaviours.json"), "rb") as f:
            return json.loads(f.read().decode("utf-8")).get(name, {})
    except OSError:
        return {}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send(self, status, body, b):
        if b.get("endless"):
            return self.endless()
        if b.get("redirect"):
            self.send_response(302)
            self.send_header("Location", b["redirect"])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        drip = float(b.get("drip", 0))
        try:
            if not drip:
                self.wfile.write(body)
                return
            for at in range(0, len(body), 16):
                self.wfile.write(body[at:at + 16])
                self.wfile.flush()
                time.sleep(drip)
        except OSError:
            self.close_connection = True

    def endless(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        row = b'{"Id":0,"Measure":"M001234","ValueAttribute":"None","Value":1.0,"Perioden":"2020MM05"},' * 64
        pieces = [b'{"value":[', row]
        deadline = time.time() + 60
        try:
            while time.time() < deadline:
                for piece in pieces:
                    self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
                pieces = [row]
        except OSError:
            pass
        self.close_connection = True

    def do_GET(self):
        with LOCK:
            with open(os.path.join(STATE, "requests.log"), "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
        parsed = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(parsed.path)
        parts = path[len(PREFIX):].split("/") if path.startswith(PREFIX) else []
        if len(parts) != 2 or not all(p.replace("_", "").isalnum() for p in parts):
            return self.send(404, b"Not found", {})
        table, name = parts
        b = behaviour(name)
        status = int(b.get("status", 200))
        if "body" in b:
            return self.send(status, b["body"].encode("utf-8"), b)
        try:
            with open(os.path.join(FIXTURES, table, name + ".json"), "rb") as f:
                doc = json.loads(f.read().decode("utf-8"))
        except OSError:
            return self.send(404, b"Not found", b)
        if isinstance(doc.get("value"), list):
            query = urllib.parse.parse_qs(parsed.query)
            skip = int(query.get("$skip", ["0"])[0])
            rows = doc["value"]
            doc["value"] = rows[skip:skip + PAGE_SIZE]
            if skip + PAGE_SIZE < len(rows):
                doc["@odata.nextLink"] = "http://%s%s%s/%s?$skip=%d" % (
                    self.headers.get("Host"), PREFIX, table, name, skip + PAGE_SIZE)
            if "next" in b:
                doc["@odata.nextLink"] = b["next"]
        self.send(status, json.dumps(doc).encode("utf-8"), b)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
