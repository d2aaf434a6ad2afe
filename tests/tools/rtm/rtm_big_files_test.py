#!/usr/bin/env python3
"""Files too big to hold are refused before they are read.

A sparse file of 3 GB (no block of it on disk) named as a child report's template, and as the
picture file a data row names, ends rtm pages with exit status 1 and a message naming the file and
its size, while rtm's peak memory stays far below the file's size (before, the whole file was read).
A picture file of a megabyte of zeros named .png is refused by its first bytes ("it does not start
as a PNG picture does"), and so is a child template of 60 MB of zeros ("Invalid Template Format").

Usage: rtm_big_files_test.py RTM.
"""
import os
import subprocess
import sys
import tempfile

from rtm_fixtures import child_sub_report, fail, text_pipeline, write_text

MAIN = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 30000
%s  end
end
"""

CHILD = child_sub_report("big.rtm")

PICTURE = """    object Photo1: TrpDBImage
      DataField = 'F1'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 20000
      mmHeight = 20000
    end
"""

BIG = 3 << 30


def sparse(path, size):
    with open(path, "wb") as f:
        f.truncate(size)
    return path


def peak_run(command, cwd):
    """Runs command in a child of its own and answers (result, its peak resident memory in bytes)."""
    probe = ("import resource, subprocess, sys\n"
             "r = subprocess.run(sys.argv[1:], capture_output=True)\n"
             "sys.stderr.buffer.write(r.stderr)\n"
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024)\n"
             "sys.exit(r.returncode)\n")
    result = subprocess.run([sys.executable, "-c", probe, *command], cwd=cwd, capture_output=True, timeout=600)
    return result, int(result.stdout.decode().strip() or 0)


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        sparse(os.path.join(folder, "big.rtm"), BIG)
        big_picture = sparse(os.path.join(folder, "big.png"), BIG)
        zeros = sparse(os.path.join(folder, "zeros.png"), 1 << 20)
        sparse(os.path.join(folder, "zeros.rtm"), 60 << 20)
        cases = [("child template", CHILD, "x", "big.rtm is %d bytes: a template file above 64 MB is not read" % BIG),
                 ("picture", PICTURE, big_picture,
                  "%s is %d bytes: a picture file above 256 MB is not read" % (big_picture, BIG)),
                 ("not a picture", PICTURE, zeros, "it does not start as a PNG picture does"),
                 ("not a template", CHILD.replace("big.rtm", "zeros.rtm"), "x", "zeros.rtm: Invalid Template Format")]
        for name, body, value, expected in cases:
            data = write_text(folder, name.replace(" ", "-") + ".csv", value + "\n")
            pipeline = write_text(folder, name.replace(" ", "-") + ".dfm", text_pipeline(data, [("F1", 200)]))
            template = write_text(folder, name.replace(" ", "-") + ".rtm", MAIN % body)
            result, peak = peak_run([rtm, "pages", template, "--data", pipeline], folder)
            said = result.stderr.decode()
            if result.returncode != 1 or expected not in said:
                fail("%s: exit %d, said %r, not %r" % (name, result.returncode, said, expected))
            # The sanitizers' own memory aside, nothing near the file's size.
            if peak > BIG // 4:
                fail("%s: rtm's peak was %d bytes" % (name, peak))
    print("ok")


if __name__ == "__main__":
    main()
