#!/usr/bin/env python3
"""rtm on a template written by hand in the text form.

The text template holds every band kind the report core knows, a group with its two bands, a page
break and a parameter.  Converted to the binary form and back, each form must come back byte for
byte; the binary form must start "TPF0" and the text form "object"; an offset leaves that many zero
bytes before the data and is found again, also through a little-endian pointer in the first four
bytes.  Junk, short and empty files and missing files are refused with exit status 1 and the
message on standard error.

Usage: rtm_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import struct
import subprocess
import sys
import tempfile

from rtm_fixtures import read, write

TEMPLATE = """object Report1: TrpReport
  object Title1: TrpTitleBand
    mmHeight = 10000
  end
  object Header1: TrpHeaderBand
    mmHeight = 10000
  end
  object Detail1: TrpDetailBand
    mmHeight = 10000
    object Break1: TrpPageBreak
    end
  end
  object Summary1: TrpSummaryBand
    mmHeight = 10000
  end
  object Footer1: TrpFooterBand
    mmHeight = 10000
  end
  object Group1: TrpGroup
    BreakName = 'Name'
    object GroupHeader1: TrpGroupHeaderBand
    end
    object GroupFooter1: TrpGroupFooterBand
    end
  end
  object Parameters1: TrpParameterList
    object Region: TrpParameter
      Value = 'North'
    end
  end
end
""".replace("\n", "\r\n").encode()

BANDS = [
    "band TrpTitleBand -1 0",
    "band TrpHeaderBand -1 0",
    "band TrpGroupHeaderBand 0 0",
    "band TrpDetailBand -1 1",
    "band TrpGroupFooterBand 0 0",
    "band TrpFooterBand -1 0",
    "band TrpSummaryBand -1 0",
]


def run(rtm, *args, cwd=None):
    return subprocess.run([rtm, *args], capture_output=True, cwd=cwd)


def check(condition, what):
    if not condition:
        sys.exit("FAIL: " + what)


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        p = lambda name: os.path.join(folder, name)
        write(p("a.txt"), TEMPLATE)
        info = run(rtm, "info", p("a.txt"))
        check(info.returncode == 0, "info of the text template: " + info.stderr.decode())
        check(info.stdout.decode().splitlines() == ["form=text offset=0"] + BANDS, "info: " + info.stdout.decode())

        # The template keeps the name of the file it is saved to: each step saves under the same
        # relative name in a folder of its own.
        steps = [("a.txt", "t.rtm", "--binary"), ("1/t.rtm", "t.txt", "--text"), ("2/t.txt", "t.rtm", "--binary"),
                 ("3/t.rtm", "t.txt", "--text"), ("4/t.txt", "t.txt", None)]
        for number, (source, target, form) in enumerate(steps, 1):
            os.mkdir(p(str(number)))
            args = ["convert", os.path.join("..", source), target] + ([form] if form else [])
            result = run(rtm, *args, cwd=p(str(number)))
            check(result.returncode == 0, "convert step %d: %s" % (number, result.stderr.decode()))
        check(read(p("1/t.rtm")).startswith(b"TPF0"), "binary form")
        check(read(p("2/t.txt")).startswith(b"object Report"), "text form")
        check(read(p("3/t.rtm")) == read(p("1/t.rtm")), "the binary form comes back byte for byte")
        check(read(p("4/t.txt")) == read(p("2/t.txt")), "the text form comes back byte for byte")
        check(read(p("5/t.txt")) == read(p("4/t.txt")), "without a form asked, the form found is kept")
        write(p("b.rtm"), read(p("1/t.rtm")))

        check(run(rtm, "convert", p("b.rtm"), p("g.rtm"), "--offset", "16").returncode == 0, "with an offset")
        offset = read(p("g.rtm"))
        check(offset[:16] == bytes(16) and offset[16:20] == b"TPF0", "16 zero bytes, then the data")
        info = run(rtm, "info", p("g.rtm"), "--offset", "16")
        check(info.stdout.decode().splitlines()[0] == "form=binary offset=16", "offset found: " + info.stdout.decode())
        write(p("h.rtm"), struct.pack("<i", 100) + bytes(96) + TEMPLATE)
        info = run(rtm, "info", p("h.rtm"))
        check(info.stdout.decode().splitlines()[0] == "form=text offset=100", "pointer found: " + info.stdout.decode())

        # The template finder skips a UTF-8 byte order mark: the text form, read as UTF-8.
        write(p("bom.rtm"), b"\xef\xbb\xbf" + TEMPLATE)
        info = run(rtm, "info", p("bom.rtm"))
        check(info.stdout.decode().splitlines()[0] == "form=text offset=0", "byte order mark: " + info.stdout.decode())
        for name, data in [("empty", b""), ("short", b"abc"), ("junk", b"junk" * 10),
                           ("past the end", struct.pack("<i", 1000) + b"junk"),
                           ("objection", b"objection, your honour\n"), ("signature only", b"TPF0garbagegarbage")]:
            write(p(name), data)
            result = run(rtm, "info", p(name))
            check(result.returncode == 1, name + " refused")
            check(result.stderr.decode().strip() == p(name) + ": Invalid Template Format",
                  name + ": " + result.stderr.decode())
        result = run(rtm, "info", p("missing.rtm"))
        check(result.returncode == 1 and result.stderr.decode().strip() == "File not found: " + p("missing.rtm"),
              "missing file: " + result.stderr.decode())
        check(run(rtm, "convert", p("a.txt")).returncode == 2, "a missing argument is wrong usage")
    print("ok")


if __name__ == "__main__":
    main()
