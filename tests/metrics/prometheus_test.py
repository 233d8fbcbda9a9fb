#!/usr/bin/env python3
"""--textfile under a real node_exporter and Prometheus on this machine: a latency run at small
sizes writes its textfile into a temporary folder; node_exporter's textfile collector serves it
on a free loopback port and promtool accepts it; Prometheus, with its own data folder and a
one-second scrape, scrapes node_exporter and fires an alert on the figure, seen through its
HTTP API. The same run's --format openmetrics, served as OpenMetrics, is scraped too: its
parser takes the full exposition. Every daemon is stopped at the end, whatever happened.

    prometheus_test.py --exe PATH [unittest arguments]

Exit 77 (skipped) where the Debian packages prometheus and prometheus-node-exporter are not
installed.
"""
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import threading
import unittest
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import cli_process  # noqa: E402

TOOLS = {"prometheus-node-exporter": "prometheus-node-exporter", "prometheus": "prometheus",
         "promtool": "prometheus"}
FIGURE = "tarvolen_latency_latency_seconds"
SAMPLE = re.compile(r'^' + FIGURE + r'\{([^}]*)\} (\S+)$', re.M)
# How long a daemon may take to answer, and Prometheus to scrape and fire (its scrape and rule
# intervals are a second).
READY_SECONDS = 60
FIRING_SECONDS = 90


def samples(exposition):
    """The figure's samples, by their labels (in any order: node_exporter sorts them)."""
    return {frozenset(re.findall(r'(\w+)="([^"]*)"', labels)): float(value)
            for labels, value in SAMPLE.findall(exposition)}


def free_loopback_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def http_get(url):
    with urllib.request.urlopen(url, timeout=5) as response:
        return response.read().decode("utf-8")


class OpenMetricsServer:
    """The exposition over HTTP as OpenMetrics, from a thread of this test."""

    def __init__(self, exposition):
        body = exposition.encode("utf-8")

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Type",
                                 "application/openmetrics-text; version=1.0.0; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


class Daemon:
    """A daemon of this test: its output in a file, stopped (and waited for) by stop()."""

    def __init__(self, name, argv, folder):
        self.name = name
        self.log_path = os.path.join(folder, name + ".log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL)

    def wait_until(self, what, check, seconds):
        """Polls check() until it gives a true value, which is returned; fails the test with
        the daemon's log when the daemon ends or the time runs out first."""
        deadline = time.monotonic() + cli_process.scaled(seconds)
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended ({self.process.returncode}) before "
                                     f"{what}:\n{self.log()}")
            try:
                found = check()
                if found:
                    return found
            except (urllib.error.URLError, ConnectionError, socket.timeout):
                pass
            time.sleep(0.2)
        raise AssertionError(f"{self.name}: no {what} in {seconds} s:\n{self.log()}")

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()[-4000:]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class PrometheusTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tarvolen-prometheus-")
        self.daemons = []

    def tearDown(self):
        for daemon in reversed(self.daemons):
            daemon.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, name, argv):
        daemon = Daemon(name, argv, self.folder)
        self.daemons.append(daemon)
        return daemon

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def test_textfile_scraped_and_alert_fired(self):
        textfiles = os.path.join(self.folder, "textfiles")
        os.mkdir(textfiles)
        code, out, err = cli_process.run("latency", "--sizes", "16", "--chains", "1,2",
                                         "--format", "openmetrics", "--textfile", textfiles)
        self.assertEqual(code, 0, err)
        self.assertEqual(os.listdir(textfiles), ["tarvolen_latency.prom"])
        with open(os.path.join(textfiles, "tarvolen_latency.prom"), encoding="utf-8") as prom:
            exposition = prom.read()
        written = samples(exposition)
        self.assertEqual(len(written), 2, exposition)
        self.assertEqual(samples(out), written)  # the same run on standard output
        served = OpenMetricsServer(out)
        self.daemons.append(served)

        check = subprocess.run(["promtool", "check", "metrics"], input=exposition.encode(),
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout.decode())

        exporter_port = free_loopback_port()
        exporter = self.start("node_exporter", [
            "prometheus-node-exporter", f"--web.listen-address=127.0.0.1:{exporter_port}",
            "--collector.disable-defaults", "--collector.textfile",
            f"--collector.textfile.directory={textfiles}"])
        metrics_url = f"http://127.0.0.1:{exporter_port}/metrics"
        scraped = exporter.wait_until("scrape", lambda: http_get(metrics_url), READY_SECONDS)
        self.assertIn("node_textfile_scrape_error 0", scraped)
        self.assertEqual(samples(scraped), written)

        # The alert fires above half the one-chain figure: the threshold this run crosses.
        one_chain = next(v for labels, v in written.items() if ("chains", "1") in labels)
        rules = self.write("rules.yml", (
            "groups:\n"
            "  - name: tarvolen\n"
            "    rules:\n"
            "      - alert: TarvolenLatencyHigh\n"
            f"        expr: {FIGURE}{{chains=\"1\"}} > {one_chain / 2!r}\n"
            "        labels:\n"
            "          severity: warning\n"))
        rule_check = subprocess.run(["promtool", "check", "rules", rules], stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, timeout=60)
        self.assertEqual(rule_check.returncode, 0, rule_check.stdout.decode())
        config = self.write("prometheus.yml", (
            "global:\n"
            "  scrape_interval: 1s\n"
            "  evaluation_interval: 1s\n"
            f"rule_files: [{json.dumps(rules)}]\n"
            "scrape_configs:\n"
            "  - job_name: node\n"
            f"    static_configs: [{{targets: [\"127.0.0.1:{exporter_port}\"]}}]\n"
            "  - job_name: openmetrics\n"
            f"    static_configs: [{{targets: [\"127.0.0.1:{served.port}\"]}}]\n"))
        prometheus_port = free_loopback_port()
        api = f"http://127.0.0.1:{prometheus_port}/api/v1/"
        prometheus = self.start("prometheus", [
            "prometheus", f"--config.file={config}",
            f"--storage.tsdb.path={os.path.join(self.folder, 'data')}",
            f"--web.listen-address=127.0.0.1:{prometheus_port}"])

        def firing():  # from both targets: the textfile's and the OpenMetrics one's
            alerts = json.loads(http_get(api + "alerts"))["data"]["alerts"]
            found = [a for a in alerts
                     if a["labels"]["alertname"] == "TarvolenLatencyHigh" and a["state"] == "firing"]
            return found if len(found) == 2 else None

        alerts = prometheus.wait_until("firing alert", firing, FIRING_SECONDS)
        self.assertEqual(sorted(a["labels"]["job"] for a in alerts), ["node", "openmetrics"])
        for alert in alerts:
            self.assertEqual((alert["labels"]["chains"], alert["labels"]["size_kb"]), ("1", "16"))
            self.assertAlmostEqual(float(alert["value"]), one_chain, delta=abs(one_chain) * 1e-9)

        query = api + "query?" + urllib.parse.urlencode({"query": "tarvolen_info"})
        info = json.loads(http_get(query))["data"]["result"]
        self.assertEqual(sorted(i["metric"]["job"] for i in info), ["node", "openmetrics"])
        self.assertTrue(all(i["metric"]["test"] == "latency" for i in info), info)


if __name__ == "__main__":
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        packages = sorted({TOOLS[tool] for tool in missing})
        print(f"skipped: {', '.join(missing)} not installed (Debian: {', '.join(packages)})")
        sys.exit(77)
    cli_process.main()
