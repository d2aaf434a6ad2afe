#!/usr/bin/env python3
"""rtm preview over report settings files (DUzodive.ini) a user meets: the preview opens and the
file stays byte for byte.

A table of files, each with a saved theme, comment lines and a line before the first section:
- commented and writable: the saved theme is shown; loading it writes nothing;
- read-only (mode 0444; the tests run as root, whom the mode does not stop): the same, and the file
  is never replaced;
- unreadable, as left by a program once run as another user (mode 000, the preview run as
  "nobody"), and unreadable through a fault injected by strace at its open (EACCES) or at its read
  (EIO): read as absent, so the default theme shows, with a warning on standard error naming the
  file; rtm exits 0.
Usage: rtm_preview_settings_test.py RTM.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, scripted_env, transcript_of

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
EXAMPLES = os.path.join(ROOT, "docs", "examples")
ARGS = ["templates/employees.rtm", "--data", "data/employees.dfm"]
SAVED = "Aluminum"   # not the theme a run without settings shows
SETTINGS = (b"; the user's own note\r\nstray=1\r\n[ThemeInfo]\r\n; chosen by hand\r\nThemeName=Aluminum\r\n")
NOBODY = 65534


def themes(transcript):
    return [line[len("NOTE theme "):] for line in transcript if line.startswith("NOTE theme ")]


def as_nobody():
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def run_case(rtm, root, name, mode, wrapper, user, read, warned):
    folder = os.path.join(root, name)
    system = os.path.join(folder, "Quendry", "System")
    os.makedirs(system)
    for path in (folder, os.path.join(folder, "Quendry"), system):
        os.chmod(path, 0o777)
    settings = os.path.join(system, "DUzodive.ini")
    with open(settings, "wb") as f:
        f.write(SETTINGS)
    os.chmod(settings, mode)
    env = scripted_env(folder, "preview", "key Esc\n", dict(os.environ, XDG_CONFIG_HOME=folder, TMPDIR=folder))
    if wrapper:   # the leak checker of a sanitized build cannot work under ptrace
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    command = [part.replace("FILE", settings).replace("LOG", os.path.join(folder, "strace.log")) for part in wrapper]
    result = subprocess.run(command + [rtm, "preview"] + ARGS, cwd=EXAMPLES, env=env, capture_output=True,
                            preexec_fn=as_nobody if user else None)
    transcript = transcript_of(env)
    errors = result.stderr.decode(errors="replace")
    os.chmod(settings, 0o644)
    with open(settings, "rb") as f:
        after = f.read()
    if result.returncode != 0 or transcript[-2:] != ["HIDE TrpPrintPreview", "EXIT 0"]:
        fail("%s: the preview did not open and close: exit %d %r %r" % (name, result.returncode, errors, transcript))
    shown = themes(transcript)
    if len(shown) != 1 or (shown[0] == SAVED) != read:
        fail("%s: the preview showed the themes %r, the saved one %s" % (name, shown, "read" if read else "not read"))
    if after != SETTINGS:
        fail("%s: the settings file changed to %r" % (name, after))
    said = '"%s" cannot be read' % settings in errors
    if said != warned:
        fail("%s: the warning on standard error %s: %r" % (name, "is missing" if warned else "is out of place", errors))


def main():
    rtm = os.path.abspath(sys.argv[1])
    strace = shutil.which("strace")
    cases = [
        ("commented", 0o644, [], False, True, False),
        ("read-only", 0o444, [], False, True, False),
        ("another user's", 0o000, [], True, False, True),
    ]
    if strace:
        traced = [strace, "-f", "-qq", "-o", "LOG", "-P", "FILE"]
        reads = "read,pread64,readv,preadv"
        cases += [("open refused", 0o644, traced + ["-e", "trace=openat", "-e", "inject=openat:error=EACCES"],
                   False, False, True),
                  ("read error", 0o644, traced + ["-e", "trace=" + reads, "-e", "inject=%s:error=EIO" % reads],
                   False, False, True)]
    else:
        print("strace is missing: the injected faults are not tried")
    with tempfile.TemporaryDirectory(dir="/tmp") as root:
        os.chmod(root, 0o777)
        for case in cases:
            run_case(rtm, root, *case)
    print("rtm preview over report settings files: %d passed, 0 failed" % len(cases))


if __name__ == "__main__":
    main()
