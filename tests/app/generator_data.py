"""A mistake in the generator's hand-written data fails its run with the file and what is wrong,
instead of writing maps that quietly lack something."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SCENEGEN, DATA = sys.argv[1], sys.argv[2]
failures = []


def decoration_piece(data, folder, index):
    return next(b for b in data["biomes"] if b["folder"] == folder)["pieces"][index]


def set_member(target, member, value):
    target[member] = value


mistakes = [
    ("decoration.json", lambda d: set_member(decoration_piece(d, "Default", 0), "shape", "Tufft"), "$.biomes[0].pieces[0].shape"),
    ("decoration.json", lambda d: decoration_piece(d, "Ice", 0).pop("size"), "$.biomes[3].pieces[0].size: a Mound needs a size"),
    ("decoration.json", lambda d: set_member(decoration_piece(d, "Volcano", 0), "size", 1), "$.biomes[4].pieces[0].size: a Rubble takes no size"),
    ("decoration.json", lambda d: set_member(d["biomes"][0], "folder", "Tundra"), '"Tundra" is not a biome'),
    ("decoration.json", lambda d: d["biomes"].pop(), '"Volcano" has no decoration'),
    ("decoration.json", lambda d: set_member(decoration_piece(d, "Desert", 1), "colour", "#12345"), "$.biomes[2].pieces[1].colour"),
    ("breakables.json", lambda d: set_member(d["breakables"][0], "collapse", "Topple"), "$.breakables[0].collapse"),
]

with tempfile.TemporaryDirectory() as tmp:
    for file, mistake, says in [(None, None, None), *mistakes]:
        data, assets = os.path.join(tmp, "data"), os.path.join(tmp, "assets")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(DATA, data)
        if file:
            path = os.path.join(data, file)
            with open(path) as f:
                content = json.load(f)
            mistake(content)
            with open(path, "w") as f:
                json.dump(content, f)
        done = subprocess.run([SCENEGEN, assets, data], capture_output=True, text=True, timeout=120)
        said = (done.stdout + done.stderr).strip()
        if file is None:
            if done.returncode != 0:
                failures.append(f"the shipped data fails: {said[-300:]!r}")
        elif done.returncode == 0 or says not in said or file not in said:
            failures.append(f"{file} ({says}): exit {done.returncode}, said {said[-300:]!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
