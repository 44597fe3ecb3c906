#!/usr/bin/env python3
"""check_layers.py BUILD_DIR: the #include lines of src/ and tests/ against the
layer order and against the links of each target; exits 1 on a fault.

The targets, their folders and their links are those CMake wrote to
BUILD_DIR/layers.txt while configuring (th_layer in cmake/modules.cmake), one
a line: NAME|FOLDER|LINK,LINK,... where FOLDER is under src/ for a library
(a file for a header-only one) and under tests/ for a test program. Three
rules:
  - a file uses only its own layer and those LAYERS gives it;
  - a header of another target is included only where that target is linked,
    directly or through a target linked;
  - each target links only what its files include.
The views (*_view.*, qt_*, app/main.cpp, app/views.*) go into tonghop_gui,
which links everything: for them only the layer order holds. So it does for
tests/support, which every test program compiles. A test header of another
folder (a fixture) is read as part of the test that includes it. The fuzz
targets are programs of their own, each over what it attacks, and not checked.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# What each layer may use besides itself.
BELOW_SESSION = {"platform", "tables", "session"}
LAYERS = {
    "platform": set(),
    "tables": {"platform"},
    "session": {"platform", "tables"},
    "entry": BELOW_SESSION,
    "output": BELOW_SESSION,
    "checking": BELOW_SESSION | {"entry", "output"},
    "shell": BELOW_SESSION | {"entry", "output", "checking"},
    "demo": BELOW_SESSION,
    "app": BELOW_SESSION | {"entry", "output", "checking", "shell", "demo"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_targets(build):
    libs, programs, links = {}, {}, {}
    for line in (build / "layers.txt").read_text().splitlines():
        if not line.strip():
            continue
        name, where, linked = line.split("|")
        links[name] = [l for l in linked.split(",") if l]
        if where.startswith("tests/"):
            programs[where[len("tests/"):]] = name
        elif where.startswith("src/"):
            libs[where[len("src/"):]] = name
    return libs, programs, links


def closure(name, links):
    seen, todo = set(), [name]
    while todo:
        for l in links.get(todo.pop(), []):
            if l not in seen:
                seen.add(l)
                todo.append(l)
    return seen


def is_view(rel):
    name = rel.rsplit("/", 1)[-1]
    return (re.search(r"_view(_test)?\.(cpp|h)$", name) is not None or name.startswith("qt_")
            or rel in ("app/main.cpp", "app/views.cpp", "app/views.h"))


def owner(rel, table):
    """The entry of table (folder or file -> target) that holds rel."""
    if rel in table:
        return table[rel]
    best = max((d for d in table if rel.startswith(d + "/")), key=len, default=None)
    return table[best] if best else None


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1)


def resolve(inc, from_tests):
    """(folder under ROOT, path) of an include, or None for one of the system."""
    if from_tests and (ROOT / "tests" / inc).exists():
        return "tests", inc
    if (ROOT / "src" / inc).exists():
        return "src", inc
    return None


def main():
    libs, programs, links = read_targets(pathlib.Path(sys.argv[1]).resolve())
    faults, used = [], {name: set() for name in links}

    def check(path, layer, target, seen, via=""):
        """The includes of path as lines of a file of layer and target; a
        test header of another folder is read as part of the file including it."""
        rel = path.relative_to(ROOT).as_posix()
        from_tests = rel.startswith("tests/")
        for number, inc in includes(path):
            found = resolve(inc, from_tests)
            if not found:
                continue
            top, inc_rel = found
            inc_layer = inc_rel.split("/", 1)[0]
            if top == "tests":
                if inc_layer not in ("support", "gui") and inc_rel not in seen \
                        and inc_layer != rel.split("/")[1]:
                    seen.add(inc_rel)
                    check(ROOT / "tests" / inc_rel, layer, target, seen, via or f" (in {rel})")
                continue
            where = f"{rel}:{number}: {inc}{via}"
            if inc_layer != layer and inc_layer not in LAYERS[layer]:
                faults.append(f"{where}: {layer} may not use {inc_layer}")
            inc_target = owner(inc_rel, libs)
            if target and inc_target and inc_target != target:
                used[target].add(inc_target)
                if inc_target not in closure(target, links):
                    faults.append(f"{where}: of {inc_target}, which {target} does not link")

    files = sorted(p for top in ("src", "tests") for p in (ROOT / top).rglob("*")
                   if p.suffix in (".cpp", ".h") and "fuzz" not in p.relative_to(ROOT).parts)
    for path in files:
        top, inner = path.relative_to(ROOT).as_posix().split("/", 1)
        layer = inner.split("/", 1)[0]
        if top == "src":
            target = None if is_view(inner) else owner(inner, libs)
        elif layer in ("support", "gui"):
            layer, target = ("platform" if layer == "support" else "app"), None
        else:
            target = None if is_view(inner) else owner(inner, programs)
        check(path, layer, target, set())

    checked = set(libs.values()) | set(programs.values())
    for name in sorted(checked):
        for l in links[name]:
            # A link to a group of targets (tonghop_core) is used through its members.
            members = {l} | (closure(l, links) if l not in checked else set())
            if l in links and not members & used[name]:
                faults.append(f"{name} links {l} but includes nothing of it")
    for f in sorted(set(faults)):
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
