"""The bot plays and is killed (SIGKILL) at random moments, again and again, on one data directory.

After every kill: the next launch starts where the save record says, the record is never more
than a few seconds of play behind what the bot had reached, and the level stored beside it
agrees with it. Usage: kills.py GAME KILLS [SEED]. Prints the worst lag in seconds of game time.
"""
import json
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

GAME = sys.argv[1]
KILLS = int(sys.argv[2])
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 15)
# What a kill may lose: the record is refreshed every 2 s, and at once on a site, a step or a map.
MAX_LAG_SECONDS = 3.0
PROGRESS = re.compile(r"^\[progress ([\d.]+) s\] map (-?\d+) step (-?\d+) delivered (-?\d+)$")
REPORT = re.compile(r"^\[autoplay +([\d.]+) s\]")


def fail(message):
    sys.exit("FAILED: " + message)


def stored(data_dir):
    done = subprocess.run([GAME, "prefs", "dump", "--data-dir", data_dir], capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        fail(f"prefs dump exited {done.returncode}: {done.stderr}")
    prefs = json.loads(done.stdout)
    level = prefs.get("LEVEL1", {}).get("value", 1)
    if "gamedata1" not in prefs:
        return None, level
    record = json.loads(prefs["gamedata1"]["value"])
    m = record.get("map")
    if not m:
        return (0, 0, 0), level
    dam = m.get("dam") or {"curStep": 0, "constructions": []}
    delivered = sum(c["nbResources"] for c in dam["constructions"])
    return (m["currentMapIndex"], dam["curStep"], delivered), level


def play_until_killed(data_dir, seconds):
    game = subprocess.Popen([GAME, "--headless", "--autoplay", "--seconds", "100000", "--data-dir", data_dir],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    time.sleep(seconds)
    game.send_signal(signal.SIGKILL)
    out, _ = game.communicate()
    if game.returncode != -signal.SIGKILL:
        fail(f"the game ended by itself (exit {game.returncode}) before the kill:\n{out[-2000:]}")
    progress, last = [], 0.0
    for line in out.splitlines():
        if m := PROGRESS.match(line):
            t = float(m.group(1))
            progress.append((t, (int(m.group(2)), int(m.group(3)), int(m.group(4)))))
            last = max(last, t)
        elif m := REPORT.match(line):
            last = max(last, float(m.group(1)))
    return progress, last


with tempfile.TemporaryDirectory() as data_dir:
    record, _ = stored(data_dir)
    worst, lost_nothing, furthest = 0.0, 0, 0
    for kill in range(KILLS):
        progress, last = play_until_killed(data_dir, rng.uniform(0.05, 1.5))
        if not progress:
            continue  # killed before the first frame: nothing shown, nothing to lose
        if record is not None and progress[0][1] != record:
            fail(f"kill {kill}: the launch began at {progress[0][1]}, the record said {record}")
        record, level = stored(data_dir)
        states = [state for _, state in progress]
        if record is None:
            record = states[0]
        if record not in states:
            fail(f"kill {kill}: the record holds {record}, which the bot never reached: {states[-5:]}")
        if level != record[0] + 1:
            fail(f"kill {kill}: the level {level} disagrees with the record's map {record[0]}")
        kept = len(states) - 1 - states[::-1].index(record)
        lag = last - progress[kept + 1][0] if kept + 1 < len(progress) else 0.0
        lost_nothing += lag == 0.0
        worst = max(worst, lag)
        furthest = max(furthest, record[0])
        if lag > MAX_LAG_SECONDS:
            fail(f"kill {kill}: the record is {lag:.2f} s of play behind the bot ({record} kept, {states[-1]} reached)")
    done = subprocess.run([GAME, "--headless", "--autoplay", "--seconds", "2", "--data-dir", data_dir],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        fail(f"the run after the kills exited {done.returncode}: {done.stderr[-2000:]}")
    print(f"{KILLS} kills: worst lag {worst:.2f} s of game time, {lost_nothing} lost nothing, reached map {furthest}")
