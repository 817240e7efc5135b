"""Two headless runs on one data directory: the kit's counters and the save record as stored."""
import json
import subprocess
import sys
import tempfile

GAME = sys.argv[1]


def run(*args):
    done = subprocess.run([GAME, *args], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} exited {done.returncode}:\n{done.stdout}\n{done.stderr}")
    return done.stdout


def dump(data_dir):
    return json.loads(run("prefs", "dump", "--data-dir", data_dir))


def expect(condition, message):
    if not condition:
        sys.exit("FAILED: " + message)


with tempfile.TemporaryDirectory() as data_dir:
    run("--headless", "--seconds", "3", "--data-dir", data_dir)
    first = dump(data_dir)
    expect(first["VT_PLAYER_LAUNCH_COUNT1"] == {"type": "int", "value": 1}, f"launch count {first.get('VT_PLAYER_LAUNCH_COUNT1')}")
    expect(first["VT_PLAYER_GAME_COUNT1"] == {"type": "int", "value": 1}, f"game count {first.get('VT_PLAYER_GAME_COUNT1')}")
    expect(first["TIMESTAMP1"]["value"] > 1_600_000_000, f"timestamp {first.get('TIMESTAMP1')}")
    record = json.loads(first["gamedata1"]["value"])
    expect(list(record) == ["map", "inventory", "player", "dataSavedOnce", "houseData", "levelsReached"],
           f"gamedata1 members {list(record)}")
    # The start scene's first map keeps its progress from the start.
    expect(record["map"]["currentMapIndex"] == 0 and record["map"]["dam"]["curStep"] == 0, f"gamedata1 {record}")

    run("--headless", "--seconds", "1", "--data-dir", data_dir)
    second = dump(data_dir)
    expect(second["VT_PLAYER_LAUNCH_COUNT1"]["value"] == 2, f"second launch count {second.get('VT_PLAYER_LAUNCH_COUNT1')}")
    expect(second["TIMESTAMP1"] == first["TIMESTAMP1"], "the first launch's time changed")

# What the autoplay gathered and unlocked reads back the same after a plain relaunch.
with tempfile.TemporaryDirectory() as data_dir:
    run("--headless", "--autoplay", "--seconds", "60", "--data-dir", data_dir)
    played = json.loads(dump(data_dir)["gamedata1"]["value"])
    run("--headless", "--seconds", "1", "--data-dir", data_dir)
    again = json.loads(dump(data_dir)["gamedata1"]["value"])
    expect(again["inventory"] == played["inventory"], f"stack {played['inventory']} came back as {again['inventory']}")
    expect(again["player"]["powers"] == played["player"]["powers"],
           f"powers {played['player']['powers']} came back as {again['player']['powers']}")

# Without --seed every installation draws for itself: eight fresh ones do not share one A/B sample.
samples = []
for _ in range(8):
    with tempfile.TemporaryDirectory() as data_dir:
        run("--headless", "--seconds", "0.1", "--data-dir", data_dir)
        samples.append(dump(data_dir)["VT_PLAYER_SAMPLE1"]["value"])
expect(len(set(samples)) > 1, f"eight fresh installations all drew {samples[0]}")
print("headless runs keep their counters; samples", samples)
