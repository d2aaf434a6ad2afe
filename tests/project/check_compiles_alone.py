#!/usr/bin/env python3
"""The compiles-alone check: every source file that the build compiles in a batch compiles on its
own too, not only thanks to a header that an earlier file of its batch included.

The build compiles a library's or test program's files in batches, one translation unit each (the
unity build, cmake/ProjectTargets.cmake): a header an earlier file of the batch included is there
for the files after it, so a file that uses a name without including its header compiles in its
batch and fails as soon as the batches are cut elsewhere (another batch size, a file added before
it, -DPR_UNITY_BUILD=OFF).  Compiling every file alone costs as much as parsing every file's
headers once more (about two CPU-hours), so the check keeps a record of what has compiled alone:

- A file's key is a hash of what its compile alone depends on: its own text, the text of every
  project file it reaches through its includes (followed through the project's and the system's
  headers, every branch of an #if taken), the paths of the system headers it reaches (their text
  changes only with the system's packages) and the macros and language level its batch's command
  sets.
- tests/project/compiled_alone.txt lists the keys of files that compiled alone, one "key path" a
  line.  The check compiles alone (with its batch's command and -fsyntax-only) each batched file
  whose key is not listed, and fails naming every one that does not compile, with the compiler's
  first errors.  A change compiles alone only the files it touched and the files that reach a
  header it touched.
- It writes the record of the whole tree as it stands to BUILD_DIR/compiled_alone.txt; --update
  writes it to tests/project/compiled_alone.txt as well, to be committed with the change, so that
  the next run compiles nothing again.

Usage: check_compiles_alone.py SOURCE_DIR BUILD_DIR [--jobs N] [--update]
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

UNITY_FILE = re.compile(r"/Unity/unity_[^/]*\.cxx$")
UNITY_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
RECORD = os.path.join("tests", "project", "compiled_alone.txt")
SYSTEM_DIRS_COMMAND = ["g++", "-std=c++20", "-xc++", "-E", "-v", "-"]


def system_include_dirs():
    run = subprocess.run(SYSTEM_DIRS_COMMAND, input="", capture_output=True, text=True)
    listing = run.stderr.split("#include <...> search starts here:", 1)[-1].split("End of search list.", 1)[0]
    return tuple(line.strip() for line in listing.splitlines() if line.strip())


class Includes:
    """Each file read once: the files it includes, resolved as the compiler does (a quoted name in
    the including file's folder, then in the search folders), and the files it reaches."""

    def __init__(self):
        self.names = {}
        self.resolved = {}
        self.closures = {}

    def includes(self, path, quote_dirs, angle_dirs):
        if path not in self.names:
            try:
                with open(path, encoding="utf-8", errors="replace") as source:
                    self.names[path] = INCLUDE.findall(source.read())
            except OSError:
                self.names[path] = []
        found = []
        for kind, name in self.names[path]:
            here = os.path.dirname(path) if kind == '"' else ""
            key = (here, name, quote_dirs, angle_dirs)
            if key not in self.resolved:
                dirs = ((here,) + quote_dirs if here else ()) + angle_dirs
                candidates = (os.path.join(folder, name) for folder in dirs)
                self.resolved[key] = next((os.path.normpath(c) for c in candidates if os.path.isfile(c)), None)
            if self.resolved[key]:
                found.append(self.resolved[key])
        return found

    def closure(self, path, quote_dirs, angle_dirs):
        """Every file `path` reaches through its includes, itself left out (remembered for each
        header, so that the files of a target share the walks of their common headers)."""
        key = (path, quote_dirs, angle_dirs)
        if key not in self.closures:
            self.closures[key] = frozenset()   # an include cycle ends here
            reached = set()
            for header in self.includes(path, quote_dirs, angle_dirs):
                reached.add(header)
                reached |= self.closure(header, quote_dirs, angle_dirs)
            self.closures[key] = frozenset(reached)
        return self.closures[key]


def command_settings(arguments, directory):
    """The quoted and angled search folders of a compile command, and the words that set macros
    or the language level (the rest, warnings, optimisation and sanitizers, decide nothing of what
    a file must include)."""
    quote, angle, settings = [], [], []
    words = iter(arguments)
    for word in words:
        if word in ("-I", "-isystem", "-iquote"):
            folder = next(words, "")
            (quote if word == "-iquote" else angle).append(os.path.normpath(os.path.join(directory, folder)))
        elif word.startswith("-I"):
            angle.append(os.path.normpath(os.path.join(directory, word[2:])))
        elif word.startswith(("-D", "-U", "-std=", "-include")):
            settings.append(word)
    return tuple(quote), tuple(angle), settings


def batched_files(build_dir):
    """(file, its batch's command, the command's folder, the batch's file) for every file the build
    compiles in a batch."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as listing:
        entries = json.load(listing)
    for entry in entries:
        if UNITY_FILE.search(entry["file"]):
            with open(entry["file"], encoding="utf-8") as unity:
                files = [os.path.normpath(name) for name in UNITY_INCLUDE.findall(unity.read())]
            arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
            for path in files:
                yield path, arguments, entry["directory"], entry["file"]


class Keys:
    """A file's key: the hash of what its compile alone depends on, with the source and build
    folders' own paths left out (also from the macros that name a program or a folder), so that a
    record made in one checkout holds in another."""

    def __init__(self, source_dir, build_dir, system_dirs):
        self.source_dir = source_dir
        self.build_dir = os.path.abspath(build_dir)
        self.system_dirs = system_dirs
        self.includes = Includes()
        self.digests = {}

    def digest(self, path):
        """A project file's text hashed; a file the build generated (an embedded resource names its
        source by its path) with the two folders' paths left out of it too."""
        if path not in self.digests:
            generated = path.startswith(self.build_dir + os.sep)
            if generated or path.startswith(self.source_dir):
                with open(path, "rb") as source:
                    text = source.read()
                if generated:
                    text = self.setting(text.decode("utf-8", "surrogateescape")).encode("utf-8", "surrogateescape")
                self.digests[path] = hashlib.sha1(text).hexdigest()
            else:
                self.digests[path] = "system"
        return self.digests[path]

    def relative(self, path):
        if path.startswith(self.build_dir + os.sep):
            return os.path.join("<build>", os.path.relpath(path, self.build_dir))
        return os.path.relpath(path, self.source_dir) if path.startswith(self.source_dir) else path

    def setting(self, word):
        return word.replace(self.build_dir, "<build>").replace(self.source_dir.rstrip(os.sep), "<source>")

    def key(self, path, arguments, directory):
        quote, angle, settings = command_settings(arguments, directory)
        reached = self.includes.closure(path, quote, angle + self.system_dirs)
        words = [self.relative(path), self.digest(path)] + [self.setting(s) for s in settings]
        words += sorted("%s %s" % (self.relative(h), self.digest(h)) for h in reached)
        return hashlib.sha1("\n".join(words).encode("utf-8")).hexdigest()


def alone_command(arguments, unity, path):
    """The batch's command made to check `path` alone: no object file, no dependency file."""
    command = []
    words = iter(arguments)
    for word in words:
        if word in ("-o", "-MF", "-MT", "-MQ"):
            next(words, None)
        elif word not in ("-MD", "-MMD", "-c"):
            command.append(path if os.path.normpath(word) == os.path.normpath(unity) else word)
    if os.path.basename(command[0]) == "ccache":
        command = command[1:]
    return command + ["-fsyntax-only"]


def compile_alone(job):
    path, arguments, directory, unity = job
    run = subprocess.run(alone_command(arguments, unity, path), cwd=directory, capture_output=True, text=True)
    return path, run.returncode, run.stderr


def read_record(path):
    try:
        with open(path, encoding="utf-8") as record:
            return {line.split(" ", 1)[0] for line in record if line.strip()}
    except OSError:
        return set()


def write_record(path, lines):
    with open(path, "w", encoding="utf-8") as record:
        record.writelines(line + "\n" for line in sorted(lines, key=lambda l: (l.split(" ", 1)[1], l)))


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    source_dir = os.path.abspath(argv[1]) + os.sep
    build_dir = argv[2]
    jobs = int(argv[argv.index("--jobs") + 1]) if "--jobs" in argv else os.cpu_count() or 1
    keys = Keys(source_dir, build_dir, system_include_dirs())
    known = read_record(os.path.join(source_dir, RECORD))
    # A file compiled in two targets (a shared source) has a key for each target's command.
    lines, unchecked = {}, {}
    for path, arguments, directory, unity in batched_files(build_dir):
        key = keys.key(path, arguments, directory)
        lines[key, path] = "%s %s" % (key, keys.relative(path))
        if key not in known:
            unchecked[key, path] = (path, arguments, directory, unity)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max(1, jobs)) as pool:
        for entry, (path, status, errors) in zip(unchecked, pool.map(compile_alone, unchecked.values())):
            if status != 0:
                failures.append((path, errors))
                del lines[entry]
    for path, errors in failures:
        first = [line for line in errors.splitlines() if "error" in line][:3]
        print("%s does not compile on its own: it compiles in its batch only thanks to an earlier file's "
              "include\n  %s" % (keys.relative(path), "\n  ".join(first)))
    write_record(os.path.join(build_dir, "compiled_alone.txt"), lines.values())
    if "--update" in argv and not failures:
        write_record(os.path.join(source_dir, RECORD), lines.values())
    print("%d batched compiles; %d not in %s compiled alone, %d of them failed%s" % (
        len(lines) + len(failures), len(unchecked), RECORD, len(failures),
        "" if not unchecked or "--update" in argv or failures else
        "; the record is behind by %d files: rerun with --update and commit %s" % (len(unchecked), RECORD)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
