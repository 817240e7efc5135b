"""The session report as the shipped game sends it: headless runs against a games server on 127.0.0.1."""
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

GAME = sys.argv[1]
APP_MEMBERS = ["device_key", "device_platform", "device_advertising_id", "device_model", "device_os_version",
               "device_memory_size", "device_processor_count", "device_processor_frequency", "device_processor_type",
               "game_key", "game_version", "game_ab_testing", "sdk_version", "session"]
SESSION_MEMBERS = ["key", "is_first", "is_consent_flow_shown", "consent_flow_status", "nb_start", "nb_win", "nb_lose",
                   "playtime", "time_load", "time_no_ads", "time_ads", "fps", "fps_no_ads", "fps_ads",
                   "app_tracking_status", "push_notif_status", "tenjin", "bundleID", "mmp", "mediation",
                   "installerName", "events", "games", "ads_interstitial", "ads_rewarded", "ads_banner"]


def expect(condition, message):
    if not condition:
        sys.exit("FAILED: " + message)


class GamesServer:
    """Records every POST; answers 200, or holds the connection open without answering."""

    def __init__(self, silent=False, certificate=None):
        self.reports = []
        outer = self

        class Handler(BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                outer.reports.append((self.path, self.headers.get("Content-Type"), body.decode()))
                if silent:
                    time.sleep(10)
                    return
                self.send_response(200)
                self.send_header("Content-Length", "2")
                self.end_headers()
                self.wfile.write(b"ok")

            def log_message(self, *args):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.server.timeout = 0.1
        if certificate:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*certificate)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, scheme="http"):
        return f"{scheme}://127.0.0.1:{self.server.server_address[1]}/v"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def run(*args, code=0):
    done = subprocess.run([GAME, *args], capture_output=True, text=True, timeout=60)
    expect(done.returncode == code, f"{' '.join(args)} exited {done.returncode}:\n{done.stdout}\n{done.stderr}")
    return done


def kept_reports(data_dir):
    prefs = json.loads(run("prefs", "dump", "--data-dir", data_dir).stdout)
    index = prefs.get("ANALYTICS_REPORTS1")
    return json.loads(index["value"]) if index else []


with tempfile.TemporaryDirectory() as data_dir:
    # A listening server receives one report, at quit, with the record's members in their order.
    server = GamesServer()
    run("--headless", "--seconds", "5", "--data-dir", data_dir, "--analytics-url", server.url())
    server.close()
    expect(len(server.reports) == 1, f"{len(server.reports)} reports")
    path, content_type, body = server.reports[0]
    expect(path == "/v6/analytics/session", f"path {path}")
    expect(content_type == "application/json", f"content type {content_type}")
    report = json.loads(body)
    expect(list(report) == APP_MEMBERS, f"members {list(report)}")
    session = report["session"]
    expect(list(session) == SESSION_MEMBERS, f"session members {list(session)}")
    expect(report["device_platform"] == 2 and report["sdk_version"] == "1.47.1", f"report {report}")
    expect(len(report["device_key"]) == 36, f"device key {report['device_key']}")
    expect(session["is_first"] is True and session["tenjin"] is None, f"session {session}")
    expect(abs(session["playtime"] - 5000) <= 40, f"playtime {session['playtime']}")
    expect(session["fps"] == 50 and session["time_no_ads"] == 5, f"fps {session['fps']} time {session['time_no_ads']}")
    # The game starts playing at launch: one game, still open at quit.
    expect([g["status"] for g in session["games"]] == ["START"] and session["nb_start"] == 1, f"games {session['games']}")
    expect(kept_reports(data_dir) == [], "an accepted report was kept")
    device_key = report["device_key"]

    # A server that never answers holds the quit for the bound only; the report stays kept.
    silent = GamesServer(silent=True)
    start = time.monotonic()
    run("--headless", "--seconds", "1", "--data-dir", data_dir, "--analytics-url", silent.url())
    took = time.monotonic() - start
    expect(len(silent.reports) == 1, f"{len(silent.reports)} reports to the silent server")
    expect(kept_reports(data_dir) == [1], f"kept {kept_reports(data_dir)}")
    print(f"run against a silent server took {took:.2f} s")
    expect(took < 5, f"the quit waited {took:.2f} s")

    # No server at all: the report is kept too.
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    port = closed.getsockname()[1]
    closed.close()
    run("--headless", "--seconds", "1", "--data-dir", data_dir, "--analytics-url", f"http://127.0.0.1:{port}/v")
    expect(kept_reports(data_dir) == [1, 2], f"kept {kept_reports(data_dir)}")

    # Back online: both kept reports arrive, oldest first, then the new one; nothing stays kept.
    server = GamesServer()
    run("--headless", "--seconds", "1", "--data-dir", data_dir, "--analytics-url", server.url())
    server.close()
    expect(len(server.reports) == 3, f"{len(server.reports)} reports after coming back")
    keys = [json.loads(body)["session"]["key"] for _, _, body in server.reports]
    expect(len(set(keys)) == 3, f"session keys {keys}")
    expect(all(json.loads(body)["device_key"] == device_key for _, _, body in server.reports), "the device key changed")
    expect(kept_reports(data_dir) == [], f"kept {kept_reports(data_dir)}")

    # A server whose certificate nobody vouches for gets nothing: the report stays kept.
    cert, key = os.path.join(data_dir, "cert.pem"), os.path.join(data_dir, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                   check=True, capture_output=True, timeout=30)
    untrusted = GamesServer(certificate=(cert, key))
    run("--headless", "--seconds", "1", "--data-dir", data_dir, "--analytics-url", untrusted.url("https"))
    untrusted.close()
    expect(untrusted.reports == [], "a report went to an untrusted server")
    expect(len(kept_reports(data_dir)) == 1, f"kept after the untrusted server {kept_reports(data_dir)}")

    # Addresses the web layer would refuse are refused on the command line.
    for bad in ["file:///etc/hostname", "http://example.com/v", "ftp://127.0.0.1/v"]:
        refused = subprocess.run([GAME, "--headless", "--seconds", "1", "--analytics-url", bad], capture_output=True,
                                 text=True, timeout=60)
        expect(refused.returncode != 0, f"{bad} accepted")
print("session reports reach the games server")
