#!/usr/bin/env python3
"""Loads a local HTML page in headless Chromium with no network, and fails on any error it shows.

Usage: browser_check.py PAGE.html --screenshot OUT.png [--size WxH] [--timeout SECONDS]
                        [--browser PATH] [--layout OUT.json] [--screenshot-of ID]

The browser is driven through its DevTools protocol over a pipe (--remote-debugging-pipe:
JSON messages ended by a NUL byte, on descriptors 3 and 4), so nothing but Python's standard
library is needed and no port is opened. Fails (exit 1, one line per error on standard error)
on every console error, uncaught exception, crash, and on every request for anything but the
page itself or a data: URL, which is also blocked: the page must be self-contained. Otherwise
exits 0. The screenshot (WxH CSS pixels, default 1024x768, scale 1) is saved whenever the page
loaded, also when it showed errors. Bad arguments: one line, exit 2.

--layout writes what the page's layout came to, as JSON: "viewport_width", "scroll_width" (the
document's; above the viewport's, the page scrolls sideways) and "boxes", the box [left, top,
width, height] in CSS pixels of every element with an id outside an SVG. --screenshot-of takes
the screenshot of that element's box alone, wherever it lies on the page (an element not
there fails the check).

--browser names the program (default: $CHROMIUM, else chromium from PATH). The whole check is
bounded by --timeout (default 60 s) times TARVOLEN_TIME_SCALE; the browser
and every process it started are killed when the check ends, also when it fails.
"""
import argparse
import base64
import json
import math
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

PROGRAM = "browser_check"
DEFAULT_TIMEOUT_S = 60

# Headless, no sandbox (the tests run as root), and nothing the browser would fetch for
# itself. Host names resolve to nothing, so a request that slipped past the interception
# below still reaches no network.
BROWSER_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-breakpad", "--metrics-recording-only",
    "--mute-audio", "--hide-scrollbars", "--disable-features=Translate,MediaRouter",
    "--host-resolver-rules=MAP * ~NOTFOUND", "--force-device-scale-factor=1",
]

# Where everything lies once the page is drawn: the page's width against the window's, and
# the boxes of the elements named by an id (a chart's parts inside its SVG are left out).
LAYOUT = """(() => {
    const boxes = {};
    for (const element of document.querySelectorAll("[id]")) {
        if (element.closest("svg"))
            continue;
        const r = element.getBoundingClientRect();
        boxes[element.id] = [r.left + scrollX, r.top + scrollY, r.width, r.height];
    }
    return {viewport_width: innerWidth, scroll_width: document.documentElement.scrollWidth, boxes};
})()"""

# Waits two frames after the load event, so that what the page draws from its load handlers
# and timers due at once is on the screen (and any error they throw has been reported).
SETTLE = ("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => "
          "setTimeout(done, 0))))")


class CheckFailed(Exception):
    """The check cannot go on: the browser died, timed out or answered with an error."""


def fail_usage(message):
    print(f"{PROGRAM}: {message}", file=sys.stderr)
    sys.exit(2)


def one_line(text):
    return re.sub(r"\s+", " ", str(text)).strip()


def parse_size(text):
    match = re.fullmatch(r"([1-9][0-9]{0,4})x([1-9][0-9]{0,4})", text)
    if not match or int(match.group(1)) > 8192 or int(match.group(2)) > 8192:
        fail_usage(f"--size must be WxH with each side 1 to 8192 pixels, not '{text}'")
    return int(match.group(1)), int(match.group(2))


def time_scale():
    text = os.environ.get("TARVOLEN_TIME_SCALE", "1") or "1"
    if not re.fullmatch(r"[1-9][0-9]*", text):
        fail_usage(f"TARVOLEN_TIME_SCALE must be a whole number of 1 or more, not '{text}'")
    return int(text)


def same_document(url, page_url):
    """Whether a request is for the page itself (a #fragment or another encoding aside)."""
    return urllib.parse.unquote(url.split("#", 1)[0]) == urllib.parse.unquote(page_url)


def allowed(url, page_url):
    return url.startswith("data:") or same_document(url, page_url)


class Browser:
    """One headless Chromium in a session of its own, spoken to over its debugging pipe."""

    def __init__(self, executable, scratch, size, deadline):
        self.deadline = deadline
        self.next_id = 0
        self.buffer = b""
        # Events are handled as they arrive, also while a command waits for its answer: the
        # page's own request is paused until its handler lets it go on.
        self.on_event = lambda event: None
        # The crash handler's database goes under HOME; keeping it in the scratch folder
        # lets every process of this browser be found by that folder's name.
        env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_CACHE_HOME=os.path.join(scratch, "cache"))
        env.pop("DISPLAY", None)
        command_read, self.command_write = os.pipe()
        self.reply_read, reply_write = os.pipe()
        self.scratch = scratch

        # Python's own descriptors are closed on exec; only 3 and 4 are passed on.
        def on_descriptors_3_and_4():
            low_in, low_out = os.dup(command_read), os.dup(reply_write)
            os.dup2(low_in, 3)
            os.dup2(low_out, 4)
            signal.pthread_sigmask(signal.SIG_UNBLOCK, STOP_SIGNALS)

        flags = BROWSER_FLAGS + [f"--user-data-dir={os.path.join(scratch, 'profile')}",
                                 f"--window-size={size[0]},{size[1]}", "about:blank"]
        self.log_path = os.path.join(scratch, "browser.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                [executable] + flags, env=env, stdin=subprocess.DEVNULL, stdout=log,
                stderr=log, start_new_session=True, close_fds=False,
                preexec_fn=on_descriptors_3_and_4)
        os.close(command_read)
        os.close(reply_write)

    def send(self, method, params=None, session=None):
        """Sends a command without waiting for its answer; returns its id."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            try:
                written = os.write(self.command_write, data)
            except OSError:
                raise self.ended() from None
            data = data[written:]
        return self.next_id

    def call(self, method, params=None, session=None):
        """Sends a command and returns its result; handles the events that arrive meanwhile."""
        wanted = self.send(method, params, session)
        while True:
            message = self.receive()
            if message.get("id") == wanted:
                if "error" in message:
                    raise CheckFailed(f"{method}: {one_line(message['error'].get('message'))}")
                return message.get("result", {})
            if "method" in message:
                self.on_event(message)

    def receive(self):
        """The next message from the browser, waiting no later than the deadline."""
        while b"\0" not in self.buffer:
            left = self.deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError
            ready, _, _ = select.select([self.reply_read], [], [], left)
            if not ready:
                raise TimeoutError
            chunk = os.read(self.reply_read, 1 << 20)
            if not chunk:
                raise self.ended()
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def ended(self):
        """The failure of a browser that closed its pipe: its exit code and last words."""
        try:
            code = self.process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            return CheckFailed("the browser closed its debugging pipe" + self.last_words())
        return CheckFailed(f"the browser ended (exit code {code}) before the check was done"
                           + self.last_words())

    def last_words(self):
        """': LINE', the last line the browser wrote, for a browser that would not run."""
        try:
            with open(self.log_path, "rb") as log:
                lines = log.read().decode(errors="replace").strip().splitlines()
        except OSError:
            return ""
        return f": {one_line(lines[-1])[:300]}" if lines else ""

    def stop(self):
        """Ends the browser and every process it started, whatever state it is in."""
        try:
            self.send("Browser.close")
            self.process.wait(timeout=3)
        except (CheckFailed, subprocess.TimeoutExpired):
            pass
        for descriptor in (self.command_write, self.reply_read):
            try:
                os.close(descriptor)
            except OSError:
                pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        # Some helpers (the crash handler) start sessions of their own, and one may have been
        # starting while the others were killed: look again until none is left.
        for _ in range(50):
            left = processes_naming(self.scratch)
            if not left:
                break
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except (ProcessLookupError, PermissionError):
                    pass
            time.sleep(0.02)
        if self.process.poll() is None:
            self.process.wait()


def processes_naming(text):
    """The ids of the processes whose command line holds text."""
    found, wanted = [], text.encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                if wanted in f.read():
                    found.append(int(entry))
        except OSError:
            pass
    return found


class PageCheck:
    """Loads one page and collects every error it shows."""

    def __init__(self, browser, page_url, size, element=None):
        self.browser = browser
        self.page_url = page_url
        self.size = size
        self.element = element  # the id of the element to take the screenshot of
        self.layout = None
        self.errors = []
        self.refused = set()
        self.session = None
        self.loaded = False
        browser.on_event = self.handle

    def error(self, text):
        self.errors.append(one_line(text))

    def refuse(self, url):
        if url not in self.refused:
            self.refused.add(url)
            self.error(f"refused a request that is not the page itself: {url[:200]}")

    def handle(self, event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Target.targetCrashed":
            self.error("the page crashed")
            return
        if event.get("sessionId") != self.session:
            return
        if method == "Fetch.requestPaused":
            url = params["request"]["url"]
            if allowed(url, self.page_url):
                self.browser.send("Fetch.continueRequest", {"requestId": params["requestId"]},
                                  self.session)
            else:
                self.refuse(url)
                self.browser.send("Fetch.failRequest", {"requestId": params["requestId"],
                                  "errorReason": "BlockedByClient"}, self.session)
        elif method == "Network.requestWillBeSent":
            if not allowed(params["request"]["url"], self.page_url):
                self.refuse(params["request"]["url"])
        elif method == "Network.webSocketCreated":
            self.refuse(params["url"])
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            texts = [describe(argument) for argument in params.get("args", [])]
            self.error(f"console.{params['type']}: {' '.join(texts)}{where(params)}")
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            exception = details.get("exception", {})
            text = exception.get("description") or details.get("text", "")
            self.error(f"uncaught exception: {text.splitlines()[0] if text else '?'}"
                       f"{where(details)}")
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            entry = params["entry"]
            if entry.get("url") in self.refused:
                return  # the refusal has said it already
            self.error(f"{entry.get('source', 'browser')} error: {entry.get('text', '')}"
                       f"{' (' + entry['url'][:200] + ')' if entry.get('url') else ''}")
        elif method == "Inspector.targetCrashed":
            self.error("the page crashed")
        elif method == "Page.loadEventFired":
            self.loaded = True

    def call(self, method, params=None):
        return self.browser.call(method, params, self.session)

    def run(self):
        """Loads the page; returns the screenshot's PNG bytes."""
        target = self.browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.browser.call("Target.attachToTarget",
                                         {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Runtime", "Log", "Page", "Network", "Inspector"):
            self.call(f"{domain}.enable")
        self.call("Fetch.enable", {"patterns": [{"urlPattern": "*"}]})
        self.call("Emulation.setDeviceMetricsOverride", {
            "width": self.size[0], "height": self.size[1], "deviceScaleFactor": 1,
            "mobile": False})
        navigation = self.call("Page.navigate", {"url": self.page_url})
        if navigation.get("errorText"):
            self.error(f"the page did not load: {navigation['errorText']}")
            return None
        while not self.loaded:
            self.handle(self.browser.receive())
        self.call("Runtime.evaluate", {"expression": SETTLE, "awaitPromise": True})
        self.layout = self.call("Runtime.evaluate", {"expression": LAYOUT, "returnByValue": True}
                                )["result"].get("value")
        options = {"format": "png", "fromSurface": True}
        if self.element is not None:
            box = (self.layout or {}).get("boxes", {}).get(self.element)
            if not box or box[2] < 1 or box[3] < 1:
                self.error(f"no element with the id '{self.element}' to take the screenshot of")
                return None
            options.update(clip={"x": box[0], "y": box[1], "width": box[2], "height": box[3],
                                 "scale": 1}, captureBeyondViewport=True)
        shot = self.call("Page.captureScreenshot", options)
        return base64.b64decode(shot["data"])


def describe(argument):
    """A console argument as text: its value, or the browser's description of an object."""
    if "value" in argument:
        value = argument["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return (argument.get("description") or argument.get("unserializableValue")
            or argument.get("type", "?"))


def where(details):
    """' (url:line)' of an exception or console call, where the browser says it."""
    frames = details.get("stackTrace", {}).get("callFrames", [])
    url = details.get("url") or (frames[0]["url"] if frames else "")
    line = details.get("lineNumber", frames[0]["lineNumber"] if frames else None)
    if not url:
        return ""
    return f" ({url[:200]}:{line + 1})" if line is not None else f" ({url[:200]})"


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


class OneLineParser(argparse.ArgumentParser):
    def error(self, message):
        fail_usage(message)


STOP_SIGNALS = {signal.SIGTERM, signal.SIGHUP}


def stop_on_signal(number, frame):
    sys.exit(128 + number)  # through the finally clause that kills the browser


def main():
    parser = OneLineParser(prog=PROGRAM)
    parser.add_argument("page")
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT_S)
    parser.add_argument("--browser", default=os.environ.get("CHROMIUM", "chromium"))
    parser.add_argument("--layout")
    parser.add_argument("--screenshot-of", dest="element")
    args = parser.parse_args()

    size = parse_size(args.size)
    if not (math.isfinite(args.timeout) and args.timeout > 0):
        fail_usage(f"--timeout must be a number of seconds above 0, not '{args.timeout}'")
    timeout = args.timeout * time_scale()
    page = Path(args.page)
    if not page.is_file():
        fail_usage(f"no such page: {args.page}")
    executable = shutil.which(args.browser)
    if not executable:
        fail_usage(f"no browser '{args.browser}' (Debian's chromium package has it)")
    screenshot = Path(args.screenshot)
    if not screenshot.parent.is_dir():
        fail_usage(f"cannot write the screenshot to {args.screenshot}: no such folder")
    layout = Path(args.layout) if args.layout else None
    if layout and not layout.parent.is_dir():
        fail_usage(f"cannot write the layout to {args.layout}: no such folder")

    page_url = page.resolve().as_uri()
    for number in STOP_SIGNALS:
        signal.signal(number, stop_on_signal)
    started = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="tarvolen-browser-")
    browser, check = None, None
    try:
        # A signal while the browser starts waits until there is a browser to stop.
        signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)
        try:
            browser = Browser(executable, scratch, size, started + timeout)
        except OSError as failure:
            print(f"{PROGRAM}: cannot start {executable}: {failure.strerror}", file=sys.stderr)
            return 1
        finally:
            signal.pthread_sigmask(signal.SIG_UNBLOCK, STOP_SIGNALS)
        check = PageCheck(browser, page_url, size, args.element)
        try:
            data = check.run()
            if layout and check.layout is not None:
                layout.write_text(json.dumps(check.layout), encoding="utf-8")
            if data is not None:
                screenshot.write_bytes(data)
                if args.element is None and png_size(data) != size:
                    check.error(f"the screenshot is {png_size(data)}, not {size}")
        except TimeoutError:
            waiting = "after the page loaded" if check.loaded else "the page never finished loading"
            check.error(f"timed out after {timeout:g} s ({waiting})")
        except CheckFailed as failure:
            check.error(str(failure))
    finally:
        if browser:
            browser.stop()
        shutil.rmtree(scratch, ignore_errors=True)

    for line in check.errors:
        print(f"{PROGRAM}: {args.page}: {line}", file=sys.stderr)
    if check.errors:
        return 1
    shot = f"#{args.element}" if args.element else f"{size[0]}x{size[1]}"
    print(f"{PROGRAM}: {args.page}: no errors; screenshot {shot} in "
          f"{args.screenshot} ({time.monotonic() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
