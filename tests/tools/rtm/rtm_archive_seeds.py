#!/usr/bin/env python3
"""Archives of the rtm tests' templates, as seeds of the archive fuzzer (scripts/fuzz-readers.sh).

Every template text of the rtm test scripts (a module-level text that starts with a report object)
is printed by rtm to the archive device; the templates that need data or fail to print are passed
over.  Each archive goes to FOLDER as <script>-<name>.raf.

Usage: rtm_archive_seeds.py RTM FOLDER.  Prints how many archives it wrote.
"""
import glob
import importlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def templates():
    """(script, name, text) of every report template the test scripts hold."""
    sys.path.insert(0, HERE)
    for path in sorted(glob.glob(os.path.join(HERE, "rtm_*_test.py")) + [os.path.join(HERE, "rtm_test.py")]):
        script = os.path.splitext(os.path.basename(path))[0]
        module = importlib.import_module(script)
        for name, value in sorted(vars(module).items()):
            if isinstance(value, str) and value.startswith("object Report1: TrpReport"):
                yield script, name, value


def main():
    rtm, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    written = 0
    with tempfile.TemporaryDirectory() as work:
        for script, name, text in templates():
            template = os.path.join(work, "%s-%s.rtm" % (script, name))
            with open(template, "wb") as f:
                f.write(text.replace("\n", "\r\n").encode("cp874"))
            out = os.path.join(folder, "%s-%s.raf" % (script, name))
            result = subprocess.run([rtm, "print", template, "--device", "ArchiveFile", "--out", out],
                                    capture_output=True)
            if result.returncode == 0 and os.path.getsize(out) > 4:
                written += 1
            elif os.path.exists(out):
                os.remove(out)
    print(written)


if __name__ == "__main__":
    main()
