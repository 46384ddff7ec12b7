#!/usr/bin/env python3
"""The demo portal's server: it serves the portal's files and really keeps the feedback form's answers.

Usage: test_demo_portal.py SCRIPTS_DIR
"""
import json
import os
import sys
import tempfile
import threading
import unittest
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, sys.argv.pop(1))
import demo_portal  # noqa: E402


class Served:
    def __init__(self, root, feedback):
        self.server = demo_portal.make_server(root, 0, feedback)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def post(self, path, body, headers=None):
        request = urllib.request.Request(self.url + path, data=body, method="POST", headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, json.loads(answer.read().decode("utf-8"))
        except urllib.error.HTTPError as e:
            return e.code, json.loads(e.read().decode("utf-8"))

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def form(**fields):
    return urllib.parse.urlencode(fields).encode("utf-8")


class DemoPortalTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.dir.name, "portal")
        os.makedirs(os.path.join(self.root, "desknimbo"))
        with open(os.path.join(self.root, "desknimbo", "say.html"), "w", encoding="utf-8") as f:
            f.write("<title>意见反馈</title>")
        self.kept = os.path.join(self.dir.name, "demo-feedback.jsonl")
        self.served = Served(self.root, self.kept)

    def tearDown(self):
        self.served.close()
        self.dir.cleanup()

    def lines(self):
        if not os.path.exists(self.kept):
            return []
        with open(self.kept, encoding="utf-8") as f:
            return [json.loads(line) for line in f]

    def test_files_are_served(self):
        with urllib.request.urlopen(self.served.url + "desknimbo/say.html", timeout=10) as answer:
            self.assertEqual(answer.read().decode("utf-8"), "<title>意见反馈</title>")

    def test_feedback_is_kept_one_line_each(self):
        for text in ("第一条\n两行", "second"):
            status, answer = self.served.post("desknimbo/feedback",
                                              form(kind="问题反馈", contact="a@b.c", text=text))
            self.assertEqual((status, answer), (200, {"ok": True}))
        kept = self.lines()
        self.assertEqual([(e["kind"], e["contact"], e["text"]) for e in kept],
                         [("问题反馈", "a@b.c", "第一条\n两行"), ("问题反馈", "a@b.c", "second")])
        self.assertTrue(all(e["time"] for e in kept))

    def test_refusals_keep_nothing(self):
        cases = [
            ("empty text", "desknimbo/feedback", form(kind="其他", text="   "), 400),
            ("text over the form's limit", "desknimbo/feedback", form(text="字" * 501), 400),
            ("body over 16 KiB", "desknimbo/feedback", b"text=" + b"a" * (16 * 1024), 413),
            ("not UTF-8", "desknimbo/feedback", b"text=%FF%FE", 400),
            ("another path", "desknimbo/other", form(text="hi"), 404),
        ]
        for name, path, body, want in cases:
            with self.subTest(name):
                status, answer = self.served.post(path, body)
                self.assertEqual(status, want)
                self.assertFalse(answer["ok"])
                self.assertTrue(answer["error"])
        self.assertEqual(self.lines(), [])

    def test_without_a_feedback_file_nothing_is_taken(self):
        mirror = Served(self.root, None)
        try:
            status, answer = mirror.post("desknimbo/feedback", form(text="hi"))
        finally:
            mirror.close()
        self.assertEqual(status, 404)
        self.assertFalse(answer["ok"])
        self.assertEqual(self.lines(), [])

    def test_unwritable_file_is_reported(self):
        self.served.close()
        self.served = Served(self.root, os.path.join(self.dir.name, "missing", "f.jsonl"))
        status, answer = self.served.post("desknimbo/feedback", form(text="hi"))
        self.assertEqual(status, 500)
        self.assertIn("没能保存", answer["error"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
