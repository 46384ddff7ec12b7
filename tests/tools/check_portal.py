#!/usr/bin/env python3
"""Static checks of the bundled demo portal.

The portal is served from a random port in the tests and shown offline, so every link
inside it must be relative and must resolve to a file, and no page may pull anything
from the network. Usage: check_portal.py PORTAL_DIR
"""
import html.parser
import pathlib
import re
import sys
import urllib.parse

# Pages the programs open by fixed paths, with the size of the area that shows them.
REQUIRED = [
    "index.html",
    "DeskNimbo/Template/buy/buy.html",
    "DeskNimbo/Template/game/game.html",
    "desknimbo/say.html",
    "shop/index.html",
    "shop/taobao1.html",
    "Update/update.dll",
    "assets/style.css",
    "apps/app.css",
] + [f"DeskNimbo/site/{c}.html" for c in ("news", "media", "life", "shopping", "study", "tech")] \
  + [f"DeskNimbo/soft/{c}.html" for c in ("system", "office", "network", "media")]

APPS = {
    "notepad": "记事本", "calculator": "计算器", "converter": "单位换算", "clock": "世界时钟",
    "stopwatch": "秒表", "password": "密码生成", "todo": "待办清单", "wordcount": "字数统计",
    "pomodoro": "番茄钟", "calendar": "万年历", "radix": "进制转换", "textdiff": "文本对比",
    "snake": "贪吃蛇", "game2048": "2048", "minesweeper": "扫雷", "tictactoe": "井字棋",
    "memory": "记忆翻牌", "whack": "打地鼠", "bmi": "身体指数", "loan": "房贷计算",
    "countdown": "倒数日", "lottery": "随机抽签", "color": "取色器", "ledger": "记账本",
}

# The first six game cards open the bundled games.
GAME_APPS = ["snake", "game2048", "minesweeper", "tictactoe", "memory", "whack"]


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []      # (tag, attr, value, attrs)
        self.title = ""
        self._in_title = False
        self.charset = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and (a.get("charset", "").lower() == "utf-8"):
            self.charset = True
        if tag == "title":
            self._in_title = True
        for key in ("href", "src"):
            if key in a and a[key] is not None:
                self.links.append((tag, key, a[key], a))

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def main(root):
    root = pathlib.Path(root).resolve()
    errors = []

    def err(msg):
        errors.append(msg)

    for rel in REQUIRED:
        if not (root / rel).is_file():
            err(f"missing {rel}")
    for slug in APPS:
        if not (root / "apps" / slug / "index.html").is_file():
            err(f"missing apps/{slug}/index.html")

    manifest = root / "Update" / "update.dll"
    if manifest.is_file():
        data = manifest.read_bytes()
        if data != b"[Update]\r\nVer=V1.0.0.0\r\nCount=0\r\n":
            err(f"Update/update.dll has unexpected bytes: {data!r}")

    pages = {}
    for path in sorted(root.rglob("*.html")):
        rel = path.relative_to(root).as_posix()
        p = Page()
        p.feed(path.read_text(encoding="utf-8"))
        pages[rel] = p
        if not p.charset:
            err(f"{rel}: no <meta charset=\"utf-8\">")
        if not p.title.strip():
            err(f"{rel}: empty <title>")
        for tag, key, value, attrs in p.links:
            url = urllib.parse.urlsplit(value)
            if url.scheme in ("http", "https") or value.startswith("//"):
                # Outside sites are fine as links that open elsewhere, never as resources.
                if tag != "a":
                    err(f"{rel}: <{tag} {key}> loads {value} from the network")
                elif attrs.get("target") != "_blank":
                    err(f"{rel}: outside link {value} lacks target=_blank")
                continue
            if url.scheme or value.startswith("#"):
                continue
            if value.startswith("/"):
                err(f"{rel}: absolute path {value}; the site is served under any base")
                continue
            target = (path.parent / urllib.parse.unquote(url.path)).resolve()
            if root not in target.parents and target != root:
                err(f"{rel}: {value} leaves the site")
            elif not target.is_file():
                err(f"{rel}: broken link {value}")
        text = path.read_text(encoding="utf-8")
        if re.search(r"url\(\s*['\"]?https?:", text) or "@import" in text:
            err(f"{rel}: pulls a resource from the network in CSS")

    for css in sorted(root.rglob("*.css")):
        text = css.read_text(encoding="utf-8")
        if re.search(r"url\(\s*['\"]?(https?:|//)", text) or re.search(r"@import\s+url\(\s*['\"]?https?:", text):
            err(f"{css.relative_to(root)}: pulls a resource from the network")

    for slug, name in APPS.items():
        p = pages.get(f"apps/{slug}/index.html")
        if p and p.title.strip() != name:
            err(f"apps/{slug}: title {p.title.strip()!r}, expected {name!r}")
        if p and not any(v == "../app.css" for _, k, v, _ in p.links):
            err(f"apps/{slug}: does not use the shared ../app.css")

    game = pages.get("DeskNimbo/Template/game/game.html")
    if game:
        cards = [(v, a) for t, k, v, a in game.links if t == "a" and "card" in (a.get("class") or "")]
        want = [f"../../../apps/{s}/index.html" for s in GAME_APPS]
        if [v for v, _ in cards[:6]] != want:
            err(f"game.html: first six cards are {[v for v, _ in cards[:6]]}, expected {want}")
        if any(a.get("target") != "_blank" for _, a in cards):
            err("game.html: every game card opens in a new window (target=_blank)")
        if len(cards) <= 6:
            err("game.html: no outside game sites after the bundled games")

    buy = pages.get("DeskNimbo/Template/buy/buy.html")
    if buy:
        offers = [a for t, k, v, a in buy.links if t == "a"]
        if not offers or any(a.get("target") != "_blank" for a in offers):
            err("buy.html: offers must open in a new window (target=_blank)")

    for e in errors:
        print("FAIL:", e)
    print(f"{len(pages)} pages checked, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_portal.py PORTAL_DIR")
    sys.exit(main(sys.argv[1]))
