#!/usr/bin/env python3
"""The demo portal's web server: the portal's files, and the feedback form's answers kept in a file.

GET serves the files of --root. POST /desknimbo/feedback takes the feedback page's form (kind, contact,
text; URL-encoded, at most 16 KiB) and appends it as one JSON line to --feedback, so a demo user's
feedback is really stored; the page says it was received only after this server said so. Without
--feedback the server takes no feedback and answers 404, and the page says plainly that nothing was sent.

Usage: demo_portal.py --root DIR --port N [--feedback FILE] [--quiet]
Prints the address it serves on as its first line (with --port 0 the system picks the port).
"""
import argparse
import datetime
import fcntl
import functools
import http.server
import json
import os
import socketserver
import sys
import urllib.parse

FEEDBACK_PATH = "/desknimbo/feedback"
MAX_BODY = 16 * 1024
FIELDS = {"kind": 20, "contact": 60, "text": 500}  # the form's own limits


def parse_feedback(body):
    """The form's fields from a URL-encoded body, or an error text for the page."""
    try:
        # A URL-encoded body is ASCII; what its escapes stand for must be UTF-8, not guessed at.
        form = urllib.parse.parse_qs(body.decode("ascii"), keep_blank_values=True, encoding="utf-8",
                                     errors="strict")
    except UnicodeDecodeError:
        return None, "反馈内容不是 UTF-8 文本。"
    entry = {}
    for name, limit in FIELDS.items():
        value = form.get(name, [""])[0].strip()
        if len(value) > limit:
            return None, "“%s”超过了 %d 个字。" % (name, limit)
        entry[name] = value
    if not entry["text"]:
        return None, "请填写反馈内容。"
    return entry, None


def append_line(path, entry):
    """One JSON line, written whole under a lock and flushed to disk before we say it is kept."""
    line = (json.dumps(entry, ensure_ascii=False) + "\n").encode("utf-8")
    fd = os.open(path, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX)
        written = os.write(fd, line)
        if written != len(line):
            raise OSError("short write to %s" % path)
        os.fsync(fd)
    finally:
        os.close(fd)


class PortalHandler(http.server.SimpleHTTPRequestHandler):
    feedback_file = None
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def _answer(self, status, payload):
        data = json.dumps(payload, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        if urllib.parse.urlsplit(self.path).path != FEEDBACK_PATH or not self.feedback_file:
            self._answer(404, {"ok": False, "error": "这里不接收反馈。"})
            return
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self._answer(411, {"ok": False, "error": "请求没有给出长度。"})
            return
        if length < 0 or length > MAX_BODY:
            self._answer(413, {"ok": False, "error": "反馈内容太长。"})
            return
        entry, error = parse_feedback(self.rfile.read(length))
        if error:
            self._answer(400, {"ok": False, "error": error})
            return
        entry = {"time": datetime.datetime.now().astimezone().isoformat(timespec="seconds"), **entry}
        try:
            append_line(self.feedback_file, entry)
        except OSError as e:
            self._answer(500, {"ok": False, "error": "服务器没能保存反馈：%s" % e.strerror})
            return
        self._answer(200, {"ok": True})


def make_server(root, port, feedback_file=None, quiet=True, host="127.0.0.1"):
    handler = functools.partial(
        type("Handler", (PortalHandler,), {"feedback_file": feedback_file, "quiet": quiet}), directory=root)
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    server = socketserver.ThreadingTCPServer((host, port), handler)
    server.daemon_threads = True
    return server


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--feedback")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.root):
        print("demo_portal: no such folder: %s" % args.root, file=sys.stderr)
        return 2
    with make_server(args.root, args.port, args.feedback, args.quiet) as server:
        print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
