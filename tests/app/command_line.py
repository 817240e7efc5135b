"""Command lines that can never run are refused at once with a message and a non-zero exit;
prefs dump only reads, and says so when it cannot."""
import os
import subprocess
import sys
import tempfile

GAME = sys.argv[1]
failures = []


def run(*args):
    return subprocess.run([GAME, *args], capture_output=True, text=True, timeout=60)


with tempfile.TemporaryDirectory() as data_dir:
    refused = [
        (["--headless", "--seconds", "nan"], "--seconds"),
        (["--headless", "--seconds", "1e39"], "--seconds"),
        (["--headless", "--seconds", "-1"], "--seconds"),
        (["--headless", "--seed", "-1"], "--seed"),
        (["--headless", "--data-dir", ""], "--data-dir"),
        (["--headless", "--scene", "Prefabs/Beaver"], "no game to play"),
        (["--headless", "--scene", "Maps/Default/Map0"], "no game to play"),
        (["--headless", "--scene", "No/Such/Scene"], "cannot be loaded"),
        (["--headless", "--ui-demo", "--scene", "Scenes/Start"], "excludes"),
        (["--screenshot", "/no/such/folder/shot.png"], "does not exist"),
        (["--screenshot", "/dev/full", "--seconds", "0.1"], "/dev/full"),
    ]
    for args, says in refused:
        if "--data-dir" not in args:
            args = [*args, "--data-dir", data_dir]
        done = run(*args)
        said = done.stdout + done.stderr
        if done.returncode == 0 or says not in said:
            failures.append(f"{' '.join(args)}: exit {done.returncode}, said {said.strip()[-200:]!r}")

# A damaged store: prefs dump says it cannot read it, exits non-zero and leaves the file as it was.
with tempfile.TemporaryDirectory() as data_dir:
    store = os.path.join(data_dir, "prefs.db")
    with open(store, "wb") as f:
        f.write(b"not a store at all")
    done = run("prefs", "dump", "--data-dir", data_dir)
    with open(store, "rb") as f:
        kept = f.read() == b"not a store at all"
    if done.returncode == 0 or not kept or sorted(os.listdir(data_dir)) != ["prefs.db"]:
        failures.append(f"prefs dump on a damaged store: exit {done.returncode}, file kept {kept}, {os.listdir(data_dir)}")

for failure in failures:
    print("FAILED:", failure)
print(f"{len(refused) + 1 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
