#!/usr/bin/env python3
"""rtm preview played headless (PR_UI_SCRIPT): the preview form as a person drives it.

1. The example template over 150 employees: the form shows on page 1 of all the pages rtm pages
   makes, Ctrl+PgDn and Ctrl+End page to 2 and to the last, 200 typed into the zoom edit zooms, the
   outline is shown throughout, Escape closes the form and rtm exits 0.
2. A template with an auto-search criterion shows the auto-search dialog first: its OK previews,
   its Cancel previews nothing; both exit 0.
3. --theme NAME: the form opens in that theme while the user's saved theme stays in the settings
   and is the one a run without --theme uses; an unknown name is refused with the registered names.
Usage: rtm_preview_test.py RTM.
"""
import os
import re
import sys
import tempfile

from rtm_fixtures import fail, played, rtm_run, scripted_env, succeeded, text_pipeline, write_text

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
EXAMPLES = os.path.join(ROOT, "docs", "examples")

SEARCHED = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 10000
    object Name1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
  object Criterion1: TrpAutoSearchField
    FieldAlias = 'Name'
    FieldName = 'Name'
    TableName = 'Data'
    DataType = dtString
    SearchOperator = soLike
    SearchExpression = 'K'
  end
end
"""


def in_settings(folder):
    """The process's environment with the user settings (the saved theme among them) in folder."""
    return dict(os.environ, XDG_CONFIG_HOME=folder)


def notes(transcript):
    return [line[len("NOTE "):] for line in transcript if line.startswith("NOTE ") and not line.startswith("NOTE theme ")]


def themes(transcript):
    return [line[len("NOTE theme "):] for line in transcript if line.startswith("NOTE theme ")]


def check_theme(rtm, folder, args):
    """The run's theme is the one asked for; the saved one stays saved and rules without --theme."""
    settings = os.path.join(folder, "Quendry", "System", "DUzodive.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    saved = "[ThemeInfo]\nThemeName=Default\n"
    write_text(os.path.dirname(settings), "DUzodive.ini", saved)
    for extra, shown in ((["--theme", "aluminum"], ["Aluminum"]), ([], ["Default"])):
        transcript = played(rtm, "preview", args + extra, folder, "themed", "key Esc\n", cwd=EXAMPLES,
                            env=in_settings(folder))
        if themes(transcript) != shown:
            fail("--theme %r showed %r" % (extra, themes(transcript)))
        with open(settings) as f:
            if "ThemeName=Default" not in f.read():
                fail("--theme %r changed the saved theme" % extra)
    env = scripted_env(folder, "refused", "key Esc\n", in_settings(folder))
    refused = rtm_run(rtm, "preview", *args, "--theme", "Plastic", env=env, cwd=EXAMPLES)
    message = refused.stderr.decode()
    if refused.returncode != 1 or "unknown theme Plastic" not in message or not all(
            name in message for name in ("Default", "Aluminum", "Office2003")):
        fail("an unknown theme: exit %d %r" % (refused.returncode, message))


def main():
    rtm = os.path.abspath(sys.argv[1])
    args = ["templates/employees.rtm", "--data", "data/staff150.dfm"]
    dump = succeeded("rtm pages", rtm, "pages", *args, cwd=EXAMPLES).stdout
    pages = len(re.findall(rb"^page ", dump, re.M))
    if pages < 3:
        fail("150 employees make %d pages" % pages)
    with tempfile.TemporaryDirectory() as folder:
        transcript = played(rtm, "preview", args, folder, "employees",
                            "key Ctrl+PgDn\nkey Ctrl+End\nset ZoomEdit 200\nkey Enter\nkey Esc\n", cwd=EXAMPLES,
                            env=in_settings(folder))
        if transcript[1:2] != ["SHOW TrpPrintPreview|Print Preview"] or transcript[-2:] != ["HIDE TrpPrintPreview", "EXIT 0"]:
            fail("the preview form was not shown and closed: %r" % transcript)
        states = [re.fullmatch(r"Page (\d+) of (\d+), zoom (\d+)%, outline (\d+) entries", note) for note in notes(transcript)]
        if None in states:
            fail("a state without the outline: %r" % notes(transcript))
        seen = [(int(s[1]), int(s[2]), int(s[3])) for s in states]
        whole = seen[0][2]
        expected = [(1, pages, whole), (2, pages, whole), (pages, pages, whole), (pages, pages, 200)]
        if seen != expected:
            fail("the preview went through %r, expected %r" % (seen, expected))

        csv = write_text(folder, "names.csv", "Somchai\nKanya\nMalee\n")
        data = write_text(folder, "data.dfm", text_pipeline(csv, [("Name", 10)]))
        template = write_text(folder, "searched.rtm", SEARCHED)
        searched = played(rtm, "preview", [template, "--data", data], folder, "searched", "click btnOK\nkey Esc\n",
                          cwd=folder, env=in_settings(folder))
        shown = [line.split("|")[0] for line in searched if line.startswith("SHOW ")]
        first = notes(searched)[:1]
        if shown != ["SHOW TrpAutoSearchDialog", "SHOW TrpPrintPreview"] or not first or not first[0].startswith("Page 1 of 1,"):
            fail("OK in the auto-search dialog: %r" % searched)
        cancelled = played(rtm, "preview", [template, "--data", data], folder, "cancelled", "click btnCancel\n",
                           cwd=folder, env=in_settings(folder))
        if any(line.startswith("SHOW TrpPrintPreview") for line in cancelled):
            fail("Cancel in the auto-search dialog previewed: %r" % cancelled)
        check_theme(rtm, folder, args)
    print("rtm preview: 4 passed, 0 failed")


if __name__ == "__main__":
    main()
