#!/usr/bin/env python3
"""rtm tells each file it reads outside the folders of the template and the data modules given.

A data module naming a data file in another folder (absolute, by "..", through a link in its own
folder), a child template and a picture file in another folder: rtm pages says each on standard
error once ("rtm: reads the data file NAME, outside the folders of the template and data modules
given") and goes on (exit status 0, the pages listed).  Files beside the template or a data module,
and a data file's filtered copy in the temporary folder (a search criterion), are not mentioned.

Usage: rtm_reads_outside_test.py RTM.
"""
import os
import struct
import sys
import tempfile
import zlib

from rtm_fixtures import child_sub_report, fail, one_field_report, rtm_run, text_pipeline, write_text

CHILD_TEMPLATE = """object ChildReport1: TrpChildReport
  object Title1: TrpTitleBand
    mmHeight = 5000
  end
end
"""

PICTURE = """    object Photo1: TrpDBImage
      DataField = 'F2'
      DataPipelineName = 'Data'
      mmLeft = 60000
      mmTop = 1000
      mmWidth = 5000
      mmHeight = 5000
    end
"""

CRITERION = """  object Criterion1: TrpAutoSearchField
    FieldName = 'F1'
    TableName = 'Data'
    SearchOperator = soEqual
    SearchExpression = 'R1'
  end
"""

def png():
    """A PNG of one white pixel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\x00\xff\xff\xff")) + chunk(b"IEND", b""))


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        work, priv, other = (os.path.join(folder, name) for name in ("work", "priv", "other"))
        for made in (work, priv, other):
            os.mkdir(made)
        temp = os.path.join(folder, "temp")
        os.mkdir(temp)
        with open(os.path.join(other, "photo.png"), "wb") as f:
            f.write(png())
        with open(os.path.join(work, "mine.png"), "wb") as f:
            f.write(png())
        write_text(other, "child.rtm", CHILD_TEMPLATE)
        write_text(work, "mine-child.rtm", CHILD_TEMPLATE)
        secret = write_text(priv, "secret.csv", "R1,%s\n" % os.path.join(other, "photo.png"))
        own = write_text(work, "own.csv", "R1,%s\n" % os.path.join(work, "mine.png"))
        os.symlink(secret, os.path.join(work, "linked.csv"))
        fields = [("F1", 10), ("F2", 200)]
        cases = [
            ("absolute", secret, "", "", ["rtm: reads the data file %s" % secret,
                                          "rtm: reads the picture file %s" % os.path.join(other, "photo.png")]),
            ("dot-dot", os.path.join(work, "..", "priv", "secret.csv"), "", "",
             ["rtm: reads the data file %s" % os.path.join(work, "..", "priv", "secret.csv"),
              "rtm: reads the picture file %s" % os.path.join(other, "photo.png")]),
            ("link", os.path.join(work, "linked.csv"), "", "",
             ["rtm: reads the data file %s" % os.path.join(work, "linked.csv"),
              "rtm: reads the picture file %s" % os.path.join(other, "photo.png")]),
            ("child", own, child_sub_report(os.path.join(other, "child.rtm"), 10000), "",
             ["rtm: reads the template file %s" % os.path.join(other, "child.rtm")]),
            ("own folder", own, child_sub_report(os.path.join(work, "mine-child.rtm"), 10000), CRITERION, []),
        ]
        for name, data, child, criterion, expected in cases:
            pipeline = write_text(work, name + ".dfm", text_pipeline(data, fields))
            template = write_text(work, name + ".rtm", one_field_report(height=30000, in_band=PICTURE + child, after_band=criterion))
            result = rtm_run(rtm, "pages", template, "--data", pipeline, cwd=work, timeout=300,
                             env=dict(os.environ, TMPDIR=temp))
            said = [line.split(", outside")[0] for line in result.stderr.decode().splitlines()]
            if result.returncode != 0 or said != expected or b"R1" not in result.stdout:
                fail("%s: exit %d, said %r, not %r" % (name, result.returncode, result.stderr, expected))
            if expected and not result.stderr.decode().splitlines()[0].endswith(
                    ", outside the folders of the template and data modules given"):
                fail("%s: said %r" % (name, result.stderr))
    print("ok")


if __name__ == "__main__":
    main()
