#!/usr/bin/env python3
"""clang_tidy.py BUILD_DIR JOBS: clang-tidy (.clang-tidy) over every source of
src/, tests/ and bench/ that BUILD_DIR compiles, JOBS at a time; exits 1 on a
finding.

A file found clean is not checked again until it, a header it includes (as
ninja's dependency log knows them), its compile command, .clang-tidy or
clang-tidy itself changes: the stamps are kept in BUILD_DIR/clang-tidy-clean.
"""
import concurrent.futures
import hashlib
import json
import pathlib
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CHECKED = ("src/", "tests/", "bench/")


def dependencies(build):
    """Object file (as ninja names it) -> the files it was compiled from."""
    text = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True,
                          capture_output=True, text=True).stdout
    deps, current = {}, None
    for line in text.splitlines():
        if line and not line[0].isspace():
            current = deps.setdefault(line.split(":")[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return deps


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    entries = [e for e in json.loads((build / "compile_commands.json").read_text())
               if pathlib.Path(e["file"]).resolve().is_relative_to(ROOT)
               if pathlib.Path(e["file"]).resolve().relative_to(ROOT).as_posix().startswith(CHECKED)]
    version = subprocess.run(["clang-tidy", "--version"], check=True, capture_output=True,
                             text=True).stdout
    config = (ROOT / ".clang-tidy").read_bytes()
    deps = dependencies(build)
    file_hashes = {}

    def file_hash(path):
        if path not in file_hashes:
            try:
                file_hashes[path] = hashlib.sha256(path.read_bytes()).hexdigest()
            except OSError:
                file_hashes[path] = "missing"
        return file_hashes[path]

    stamps = build / "clang-tidy-clean"
    stamps.mkdir(exist_ok=True)
    todo = []
    for e in entries:
        args = shlex.split(e["command"])
        obj = args[args.index("-o") + 1] if "-o" in args else ""
        key = hashlib.sha256(version.encode() + config + e["command"].encode())
        for dep in deps.get(obj, [e["file"]]):
            path = (build / dep).resolve()
            key.update(str(path).encode() + file_hash(path).encode())
        stamp = stamps / key.hexdigest()
        if not stamp.exists():
            todo.append((e["file"], stamp))

    def tidy(item):
        source, stamp = item
        # The commands are GCC's: flags clang does not know are no finding.
        run = subprocess.run(["clang-tidy", "--quiet", "--extra-arg=-Wno-unknown-warning-option",
                              "-p", str(build), source], capture_output=True, text=True)
        clean = run.returncode == 0 and "warning:" not in run.stdout and "error:" not in run.stdout
        if clean:
            stamp.touch()
        return clean, run.stdout

    print(f"clang-tidy: {len(todo)} of {len(entries)} files to check", flush=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for clean, out in pool.map(tidy, todo):
            if not clean:
                failed += 1
                sys.stdout.write(out)
    if failed:
        print(f"clang-tidy: findings in {failed} files", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
