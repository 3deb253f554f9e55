#!/usr/bin/env python3
"""Serves the built page for a browser on this machine or a phone nearby.

    serve_site.py FOLDER HOST PORT

Each file goes out gzipped when the browser takes gzip and the build left a
".gz" copy beside it (the program and the data package shrink to about a
third), with the types a browser insists on for the program, the manifest
and the service worker. Every file is checked again on each visit (a
"not modified" answer costs a few bytes), so a browser never keeps files of
two builds.
"""
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        zipped = path + ".gz"
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and os.path.isfile(zipped) and os.path.isfile(path)):
            return super().send_head()
        try:
            body = open(zipped, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(body.fileno())
        since = self.headers.get("If-Modified-Since")
        if since and since == self.date_time_string(stat.st_mtime):
            body.close()
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return body

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
