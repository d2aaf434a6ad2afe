"""What the rtm test scripts share: failing with a message, skipping where a program is missing,
running rtm (checked, or played headless from a UI script with its transcript) with its progress
lines due at once, writing a fixture's text with the CR LF line ends the tool's templates and
pipelines are saved with, reading and writing a file's bytes, the text form of a text pipeline, of a
report of one field and of a sub-report, an example's data repeated, and where the test servers and
programs (tests/support/shims) are."""

import os
import re
import shutil
import subprocess
import sys

# The test servers and recording programs the scripts start (an SMTP sink, a scripted SMTP server).
SHIMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support", "shims")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "docs", "examples")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def skipped_without(what, tools):
    """Whether a program of tools is not on the path: then says that the test of what is skipped, naming them."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("%s: skipped, %s missing" % (what, ", ".join(missing)))
    return bool(missing)


def repeated_data(folder, name, times):
    """The pipeline stream of the examples' data/NAME.dfm over its rows times over, written in folder (a print of it
    fills that many more pages); answers its path."""
    with open(os.path.join(EXAMPLES, "data", name + ".csv"), "rb") as f:
        rows = f.read().splitlines()
    csv = os.path.join(folder, name + ".csv")
    with open(csv, "wb") as f:
        f.write(b"\r\n".join(rows * times) + b"\r\n")
    with open(os.path.join(EXAMPLES, "data", name + ".dfm")) as f:
        pipeline = f.read().replace("'data/%s.csv'" % name, "'%s'" % csv)
    dfm = os.path.join(folder, name + ".dfm")
    with open(dfm, "w") as f:
        f.write(pipeline)
    return dfm


def report_pages(rtm, template, data):
    """How many pages the examples' template makes of the pipeline stream data, as rtm pages lists them."""
    listing = subprocess.run([rtm, "pages", template, "--data", data], cwd=EXAMPLES, capture_output=True)
    return sum(1 for line in listing.stdout.splitlines() if line.startswith(b"page "))


def pdf_pages(pdf):
    """The pages of a PDF file, as pdfinfo counts them (None when it cannot)."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True).stdout.decode(errors="replace")
    found = re.search(r"^Pages:\s+(\d+)$", info, re.M)
    return int(found.group(1)) if found else None


def progress_at_once(env=None):
    """env (the process's by default) with PR_RTM_PROGRESS_SECONDS=0: rtm's progress lines are due
    from the first page.  rtm writes them to a terminal only, or to a pipe when --progress asks; a
    test that compares standard error runs rtm so, and sees every line or none, however fast or busy
    the machine is."""
    return dict(os.environ if env is None else env, PR_RTM_PROGRESS_SECONDS="0")


def rtm_run(rtm, command, *args, **options):
    """rtm COMMAND ARGS with its output captured; options go to subprocess.run (env, cwd, timeout)."""
    return subprocess.run([rtm, command, *args], capture_output=True, **options)


def succeeded(what, rtm, command, *args, **options):
    """rtm_run, failing with what, the exit code and the error output unless rtm exits 0."""
    result = rtm_run(rtm, command, *args, **options)
    if result.returncode != 0:
        fail("%s: exit %d %r" % (what, result.returncode, result.stderr))
    return result


# A played run's time limit, which only ends a script that would never end: a print under the
# sanitizers on a loaded machine takes minutes (CTest's own limit is 900 s).
SCRIPT_SECONDS = "600"


def scripted_env(folder, name, script, env=None):
    """Writes the UI script to folder/name.script and answers env (the process's by default) with
    PR_UI_SCRIPT naming it, PR_UI_TRANSCRIPT its ".log", PR_UI_SCRIPT_TIMEOUT SCRIPT_SECONDS and no
    PR_DISPLAY, so rtm plays the script headless and writes what it showed to the transcript."""
    path = os.path.join(folder, name + ".script")
    with open(path, "w") as f:
        f.write(script)
    played_env = dict(os.environ if env is None else env, PR_UI_SCRIPT=path, PR_UI_TRANSCRIPT=path + ".log",
                      PR_UI_SCRIPT_TIMEOUT=SCRIPT_SECONDS)
    played_env.pop("PR_DISPLAY", None)
    return played_env


def transcript_of(env):
    """The lines of the transcript of env's UI script; none when rtm wrote none."""
    path = env["PR_UI_TRANSCRIPT"]
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return f.read().splitlines()


def played(rtm, command, args, folder, name, script, **options):
    """rtm COMMAND ARGS played headless from the UI script (see scripted_env); fails naming the run,
    its exit code, error output and transcript unless rtm exits 0; answers the transcript's lines."""
    env = scripted_env(folder, name, script, options.pop("env", None))
    result = rtm_run(rtm, command, *args, env=env, **options)
    transcript = transcript_of(env)
    if result.returncode != 0:
        fail("%s: exit %d %r %s" % (name, result.returncode, result.stderr, transcript))
    return transcript


def read(path):
    """The bytes of the file at path."""
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    """Makes bytes data the whole of the file at path."""
    with open(path, "wb") as f:
        f.write(data)


def write_text(folder, name, text, encoding="ascii"):
    """Writes text to folder/name in the encoding, each line ending in CR LF; answers the path."""
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode(encoding))
    return path


def text_pipeline(path, fields):
    """The text form of the text pipeline "Data" over the file at path.  fields lists its fields
    in order as (name, length) or (name, length, data type)."""
    text = "object Data: TrpTextPipeline\n  FileName = '%s'\n  UserName = 'Data'\n" % path
    for number, (name, length, *data_type) in enumerate(fields, 1):
        text += "  object DataField%d: TrpField\n    FieldName = '%s'\n" % (number, name)
        if data_type:
            text += "    DataType = %s\n" % data_type[0]
        text += "    FieldLength = %d\n    DisplayWidth = %d\n  end\n" % (length, length)
    return text + "end\n"


ONE_FIELD_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
{settings}  object Detail1: TrpDetailBand
    mmHeight = {height}
    object DBText1: TrpDBText
      DataField = 'F1'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
{in_band}  end
{after_band}end
"""


def one_field_report(settings=(), height=20000, in_band="", after_band=""):
    """The text of a template over the pipeline "Data" whose detail band (height thousandths of a
    mm high) shows its field F1; settings are more lines of the report's own properties
    ("EmailSettings.Subject = 'X'"), in_band the text of more components of the band, after_band
    the text of more objects of the report after it."""
    return ONE_FIELD_REPORT.format(settings="".join("  %s\n" % line for line in settings), height=height,
                                   in_band=in_band, after_band=after_band)


def child_sub_report(file_name, height=20000):
    """The text of a sub-report (a band's component, at 8 mm from the band's top, 180 mm wide and
    height thousandths of a mm high) whose child report is read from the template file_name."""
    return """    object SubReport1: TrpSubReport
      mmLeft = 0
      mmTop = 8000
      mmWidth = 180000
      mmHeight = %d
      object ChildReport1: TrpChildReport
        SaveAsTemplate = True
        Template.FileName = '%s'
      end
    end
""" % (height, file_name)
