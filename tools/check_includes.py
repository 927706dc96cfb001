#!/usr/bin/env python3
"""Fails when a source file includes a header its folder may not include.

The rules are tools/include_rules.txt. Every `#include "..."` of every .cpp/.hpp/.h under the
repository is resolved the way the build does (the including file's folder, then tests/ for test
files, then the repository root) and checked against the rules of the including file's folder.
Also fails on a quoted include that names no file, on a source folder without a rule, and on a
cross-folder line of the rules that no file needs any more.

Usage: tools/check_includes.py [repository root]   (default: the folder above tools/)
"""
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_rules(path):
    """Returns (folder -> set of folders it may include, folder -> set of headers across folders)."""
    folders, across = {}, {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if "->" in line:
                src, _, header = (part.strip() for part in line.partition("->"))
                if not src or not header or " " in header:
                    sys.exit(f"{path}:{number}: expected `folder -> header`, got: {raw.strip()}")
                across.setdefault(src, set()).add(header)
            elif ":" in line:
                src, _, targets = line.partition(":")
                src = src.strip()
                if src in folders:
                    sys.exit(f"{path}:{number}: a second rule for {src}")
                folders[src] = set(targets.split())
            else:
                sys.exit(f"{path}:{number}: expected `folder: folders` or `folder -> header`, got: {raw.strip()}")
    return folders, across


def unit_of(rel):
    """The folder a repository-relative path belongs to: tests/X and bench/X, else the top folder."""
    parts = rel.split("/")
    if len(parts) < 2:
        return None
    if parts[0] in ("tests", "bench") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def rule_for(folders, unit):
    if unit in folders:
        return folders[unit]
    top = unit.split("/")[0]
    return folders.get(top + "/*") if "/" in unit else None


def source_files(root):
    """The repository's own files (tracked or new, not ignored); outside git, the tree minus build folders."""
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-co", "--exclude-standard"],
                                capture_output=True, text=True, check=True).stdout.splitlines()
        yield from sorted(f for f in listed if f.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, f)))
        return
    except (OSError, subprocess.CalledProcessError):
        pass
    for dirpath, dirnames, filenames in os.walk(root):
        # Build trees, git and tool folders hold no sources of ours.
        dirnames[:] = sorted(d for d in dirnames if not d.startswith((".", "build")))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def resolve(root, rel, included):
    """The repository-relative path an include names, as the compiler finds it, or None."""
    candidates = [os.path.join(os.path.dirname(rel), included)]
    if rel.startswith("tests/"):
        candidates.append(os.path.join("tests", included))
    candidates.append(included)
    for c in candidates:
        c = os.path.normpath(c).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, c)):
            return c
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    rules_path = os.path.join(root, "tools", "include_rules.txt")
    folders, across = read_rules(rules_path)
    used = set()
    faults = []
    unruled = set()
    for rel in source_files(root):
        unit = unit_of(rel)
        if unit is None:
            faults.append(f"{rel}: a source file at the repository root; sources live in their folder")
            continue
        allowed = rule_for(folders, unit)
        if allowed is None:
            unruled.add(unit)
            continue
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, rel, m.group(1))
                where = f"{rel}:{number}: #include \"{m.group(1)}\""
                if target is None:
                    faults.append(f"{where} names no file of the repository")
                    continue
                to = unit_of(target)
                if to == unit or to in allowed:
                    continue
                if target in across.get(unit, ()):
                    used.add((unit, target))
                    continue
                faults.append(f"{where}: {unit}/ may not include {to}/ (tools/include_rules.txt)")
    for unit in sorted(unruled):
        faults.append(f"{unit}/: a source folder without a rule in tools/include_rules.txt")
    for src in sorted(across):
        for header in sorted(across[src]):
            if (src, header) not in used:
                faults.append(f"tools/include_rules.txt: no file of {src}/ includes {header} any more; drop the line")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_includes: {len(faults)} fault(s)")
        return 1
    print("check_includes: every include follows tools/include_rules.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
