#!/usr/bin/python3
"""Start-up time and memory of the web application runner, side by side with `chromium --app` on the same page.

For each program and run: the time from starting the process to its page loaded (the runner prints one line
on loadFinished when NIMBO_RUNNER_REPORT_LOAD=1; chromium is watched until its window carries the page's
title), then, a second later, the resident set size and the proportional set size summed over the process
tree (the runner with its QtWebEngineProcess helpers, chromium with its zygote and renderers).

Runs under a private Xvfb with private per-user folders; the demo page is served on 127.0.0.1.

    /usr/bin/python3 bench/runner_bench.py [--app-dir build/app] [--runs 5] [--no-chromium]
"""
import argparse
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
PAGE_TITLE = "记事本"
DEMO_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head>
<body><textarea autofocus></textarea></body></html>""" % PAGE_TITLE


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def process_tree(pid):
    children = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % entry) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(children.get(p, []))
    return tree


def memory_kib(pid):
    """(RSS, PSS, number of processes) summed over the tree of pid, in KiB."""
    rss = pss = count = 0
    for p in process_tree(pid):
        try:
            with open("/proc/%d/smaps_rollup" % p) as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
        except OSError:
            continue
        if "Rss" not in fields:
            continue
        rss += int(fields["Rss"].split()[0])
        pss += int(fields.get("Pss", "0 kB").split()[0])
        count += 1
    return rss, pss, count


def stop_tree(proc):
    tree = process_tree(proc.pid)
    for p in reversed(tree):
        try:
            os.kill(p, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        for p in tree:
            try:
                os.kill(p, signal.SIGKILL)
            except ProcessLookupError:
                pass
        proc.wait()


class Display:
    def __init__(self, env):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24",
                                      "-nolisten", "tcp"], pass_fds=(write_fd,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            env["DISPLAY"] = ":" + f.readline().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def window_titled(env, title):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env=env,
                       capture_output=True, text=True)
    return bool(r.stdout.strip())


def run_runner(app_dir, url, env):
    argument = "surl=%s;nwidth=560;nheight=460;stitle=%s;sIco=" % (url, PAGE_TITLE)
    run_env = dict(env, NIMBO_RUNNER_REPORT_LOAD="1")
    start = time.monotonic()
    proc = subprocess.Popen([os.path.join(app_dir, "Webkiosk"), argument], env=run_env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline()
    elapsed = time.monotonic() - start
    if not line.startswith("loaded ok"):
        stop_tree(proc)
        raise RuntimeError("the runner did not report a loaded page: %r" % line)
    time.sleep(1.0)
    memory = memory_kib(proc.pid)
    stop_tree(proc)
    return elapsed, memory


def run_chromium(chromium, url, env, profile):
    argv = [chromium, "--app=" + url, "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile, "--window-size=560,531"]
    start = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + 60
    while not window_titled(env, PAGE_TITLE):
        if time.monotonic() > deadline or proc.poll() is not None:
            stop_tree(proc)
            raise RuntimeError("chromium showed no window titled %r" % PAGE_TITLE)
        time.sleep(0.02)
    elapsed = time.monotonic() - start
    time.sleep(1.0)
    memory = memory_kib(proc.pid)
    stop_tree(proc)
    return elapsed, memory


def summary(name, results):
    times = [r[0] for r in results]
    rss = [r[1][0] / 1024 for r in results]
    pss = [r[1][1] / 1024 for r in results]
    procs = results[-1][1][2]
    warm = times[1:] or times
    print("%-10s first %.2f s, later median %.2f s (min %.2f)   RSS %.0f MiB   PSS %.0f MiB   %d processes"
          % (name, times[0], statistics.median(warm), min(warm), statistics.median(rss), statistics.median(pss),
             procs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app-dir", default=os.path.join(SOURCE, "build", "app"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-chromium", action="store_true")
    args = parser.parse_args()
    chromium = None if args.no_chromium else (shutil.which("chromium") or shutil.which("chromium-browser"))

    root = tempfile.mkdtemp(prefix="nimbo-runner-bench-")
    env = dict(os.environ)
    for name in ("home", "runtime", "config", "data", "cache"):
        os.makedirs(os.path.join(root, name), mode=0o700)
    env.update(HOME=os.path.join(root, "home"), XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_DATA_HOME=os.path.join(root, "data"),
               XDG_CACHE_HOME=os.path.join(root, "cache"), QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu",
               LC_ALL="C.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"

    portal = os.path.join(SOURCE, "resources", "portal")
    if not os.path.isfile(os.path.join(portal, "apps", "notepad", "index.html")):
        portal = os.path.join(root, "portal")
        os.makedirs(os.path.join(portal, "apps", "notepad"))
        with open(os.path.join(portal, "apps", "notepad", "index.html"), "w", encoding="utf-8") as f:
            f.write(DEMO_PAGE)
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port),
                               "--directory", portal], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = "http://127.0.0.1:%d/apps/notepad/index.html" % port
    display = Display(env)
    time.sleep(0.5)
    try:
        runner_results, chromium_results = [], []
        for _ in range(args.runs):
            # Alternating, so both see the same load of the shared machine.
            runner_results.append(run_runner(args.app_dir, url, env))
            if chromium:
                chromium_results.append(run_chromium(chromium, url, env, os.path.join(root, "chromium")))
        print("page %s, %d runs each, Xvfb %s" % (url, args.runs, env["DISPLAY"]))
        summary("Webkiosk", runner_results)
        if chromium:
            summary("chromium", chromium_results)
        else:
            print("chromium   not measured (not installed or --no-chromium)")
    finally:
        display.close()
        server.terminate()
        server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
