"""Peak memory of the game in a real window, with a breakdown of where it goes.

Usage: memory.py GAME [SECONDS] [RUNS]. The bot plays SECONDS (default 60) of real time in a window
with sound (OpenAL's null device unless ALSOFT_DRIVERS says otherwise), RUNS times (default 2) on
one fresh data directory and one fresh shader cache: the first launch compiles every shader,
later ones find them in the cache, as a player's do. Without a
display an Xvfb server is started for the runs. For each run it prints the peak resident size
(the kernel's high-water mark, which counts every mapping) and, for the moment the sampled resident
size was largest, anonymous against file-backed memory and the largest mappings by file.
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SAMPLE_SECONDS = 0.2
TOP_MAPPINGS = 12
HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")


def kib(text):
    return int(text.split()[1])


def snapshot(pid):
    """Resident kB by mapping name, and the anonymous part of the total; None once the process is gone."""
    by_name = collections.Counter()
    anonymous = 0
    name = ""
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            for line in smaps:
                if m := HEADER.match(line):
                    name = m.group(1) or "[anonymous]"
                elif line.startswith("Rss:"):
                    by_name[name] += kib(line)
                elif line.startswith("Anonymous:"):
                    anonymous += kib(line)
    except (FileNotFoundError, ProcessLookupError):
        return None
    return by_name, anonymous


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1440x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        sys.exit("Xvfb did not start")
    return server, ":" + display


def run(game, seconds, data_dir, env, log_path):
    # The game's lines go to a file: a full pipe would stall its frames.
    with open(log_path, "w") as log:
        game_process = subprocess.Popen([game, "--autoplay", "--seconds", str(seconds), "--data-dir", data_dir],
                                        env=env, stdout=log, stderr=subprocess.STDOUT)
    largest, largest_total = None, -1
    while True:
        # wait4 rather than poll: its usage holds the high-water mark of the whole run, also between samples.
        pid, status, usage = os.wait4(game_process.pid, os.WNOHANG)
        if pid:
            break
        sample = snapshot(game_process.pid)
        if sample and sum(sample[0].values()) > largest_total:
            largest, largest_total = sample, sum(sample[0].values())
        time.sleep(SAMPLE_SECONDS)
    with open(log_path) as log:
        out = log.read()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"the game exited {code}:\n{out[-3000:]}")
    return usage, largest, out


def report(label, peak_kib, largest):
    by_name, anonymous = largest
    total = sum(by_name.values())
    print(f"{label}: peak resident {peak_kib / 1024:.1f} MB")
    print(f"  largest sample {total / 1024:.1f} MB: anonymous {anonymous / 1024:.1f} MB, "
          f"file-backed {(total - anonymous) / 1024:.1f} MB")
    for name, size in by_name.most_common(TOP_MAPPINGS):
        print(f"    {size / 1024:7.1f} MB  {name}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    work = tempfile.mkdtemp(prefix="damworks-memory-")
    env = dict(os.environ, MESA_SHADER_CACHE_DIR=os.path.join(work, "shader-cache"))
    # Without a sound card OpenAL Soft opens nothing and the game runs silent; its null device
    # mixes and discards, so the run holds the mixer and the sounds' buffers as a phone would.
    env.setdefault("ALSOFT_DRIVERS", "null")
    server = None
    try:
        if not env.get("DISPLAY"):
            server, env["DISPLAY"] = start_xvfb()
        print(f"window runs of {seconds:g} s on {env['DISPLAY']}, sound on {env['ALSOFT_DRIVERS']}, "
              f"LP_NUM_THREADS={env.get('LP_NUM_THREADS', 'all cores')}")
        for i in range(runs):
            usage, largest, out = run(game, seconds, os.path.join(work, "data"), env, os.path.join(work, "game.log"))
            if largest is None:
                sys.exit(f"the game ended before it could be measured:\n{out[-3000:]}")
            ended = [line for line in out.splitlines() if line.startswith("run ended")]
            print(ended[-1] if ended else out[-500:])
            # ru_maxrss is in kB on Linux.
            report(f"launch {i + 1}" + (" (shaders compiled)" if i == 0 else " (shaders cached)"), usage.ru_maxrss,
                   largest)
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
