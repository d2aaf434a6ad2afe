#!/usr/bin/env python3
"""rtm preview played headless (PR_UI_SCRIPT): the preview form as a person drives it.

1. The example template over 150 employees: the form shows on page 1 of all the pages rtm pages
   makes, Ctrl+PgDn and Ctrl+End page to 2 and to the last, 200 typed into the zoom edit zooms, the
   outline is shown throughout, Escape closes the form and rtm exits 0.
2. A template with an auto-search criterion shows the auto-search dialog first: its OK previews,
   its Cancel previews nothing; both exit 0.  Search Data (pressed by name) with K, S, K, S runs
   the report over the pipeline's own file each time (the page counts of each value, not of the
   value before), and Cancel then leaves the pages shown; a template without criteria has no
   Search Data button.
3. --theme NAME: the form opens in that theme while the user's saved theme stays in the settings
   and is the one a run without --theme uses; an unknown name is refused with the registered names.
4. Text search over the example with its search panel shown and pages made on demand: one click on
   the find box after the outline takes the keyboard, the word typed is searched alone, and Escape
   clears the box, leaves it, and only then closes the preview (Enter's search leaves the keys in
   the box); a name typed
   with Enter finds the first page's matches ("...more..." while pages remain), page 40 typed
   during the search searches on to the last page (the whole count, no "...more..."), Next and
   Last move through the matches (Done reading Cancel while they run), Escape cancels the search;
   the option menu's "Start Search on Current Page" starts no search but the next one on the page
   shown, and Show All leaves only Done; the counts are those of rtm pages.
5. SIGTERM or SIGINT while the preview of a template with a criterion shows (its copy of the data
   file in the temporary folder) closes the form as its close box does: rtm exits 0 and leaves no
   temporary file.
6. F10 gives the keyboard to the toolbar and Escape, a step of its own, runs inside the toolbar's
   keyboard loop and gives it back; the next Escape closes the preview (exit 0, within a short time
   limit).  The zoom buttons note their zoom as they are pressed, before any page changes.  A double
   click on Print shows one print dialog; its Cancel leaves the preview open (Ctrl+End then shows the
   last page) and Escape closes it.
Usage: rtm_preview_test.py RTM.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from rtm_fixtures import fail, played, rtm_run, scripted_env, succeeded, text_pipeline, transcript_of, write_text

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


def short_run(rtm, args, folder, name, script):
    """The script played headless with a time limit of two minutes; answers the transcript."""
    env = scripted_env(folder, name, script, in_settings(folder))
    env["PR_UI_SCRIPT_TIMEOUT"] = "120"
    result = rtm_run(rtm, "preview", *args, env=env, cwd=EXAMPLES)
    transcript = transcript_of(env)
    if result.returncode != 0 or transcript[-2:] != ["HIDE TrpPrintPreview", "EXIT 0"]:
        fail("%s: exit %d %r %s" % (name, result.returncode, result.stderr, transcript))
    return transcript


def toolbar_case(rtm, folder, args):
    """See 6 above."""
    short_run(rtm, args, folder, "f10", "key F10\nkey Esc\nkey Esc\n")
    transcript = short_run(rtm, args, folder, "zooms",
                           "click PageWidthButton\nclick Zoom100Button\nclick WholePageButton\nkey Esc\n")
    zooms = [int(re.search(r"zoom (\d+)%", note)[1]) for note in notes(transcript)]
    if len(zooms) != 4 or zooms[2] != 100 or zooms[3] != zooms[0] or zooms[1] in (zooms[0], 100):
        fail("the zoom buttons noted %r" % notes(transcript))
    transcript = short_run(rtm, args, folder, "double-print",
                           "dblclick PrintButton\nclick btnCancel\nkey Ctrl+End\nkey Esc\n")
    dialogs = [line for line in transcript if line.startswith("SHOW ") and "Print Preview" not in line]
    if len(dialogs) != 1 or not dialogs[0].startswith("SHOW TrpPrintDialog"):
        fail("a double click on Print showed %r" % dialogs)
    # The preview stays open after the dialog's Cancel: it takes Ctrl+End to its last page then.
    after = transcript[transcript.index("HIDE TrpPrintDialog"):]
    if not any(re.match(r"NOTE Page (\d+) of \1,", line) for line in after):
        fail("the preview did not stay open after Cancel: %r" % transcript)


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
        search_data_case(rtm, folder)
        check_theme(rtm, folder, args)
        search_case(rtm, folder)
        signal_case(rtm, folder)
        toolbar_case(rtm, folder, args)
    print("rtm preview: 10 passed, 0 failed")


def signal_case(rtm, folder):
    """A termination signal ends the preview as a close does: status 0, no temporary file left."""
    for number in (signal.SIGTERM, signal.SIGINT):
        temporary = os.path.join(folder, "tmp-%d" % number)
        os.mkdir(temporary)
        shown = os.path.join(folder, "shown-%d" % number)
        env = scripted_env(folder, "signalled", "click btnOK\nsignal %s\nawait %s.never\n" % (shown, shown),
                           dict(in_settings(folder), TMPDIR=temporary))
        process = subprocess.Popen([rtm, "preview", "templates/employees-region.rtm", "--data",
                                    "data/staff150-by-region.dfm"], cwd=EXAMPLES, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # The script says when the form shows; it never ends by itself (PR_UI_SCRIPT_TIMEOUT bounds it).
        while not os.path.exists(shown) and process.poll() is None:
            time.sleep(0.02)
        copies = os.listdir(temporary)
        process.send_signal(number)
        status = process.wait()
        if not copies or status != 0 or os.listdir(temporary):
            fail("%s during the preview: copies %r, exit %d %r, left %r, %r" % (
                signal.Signals(number).name, copies, status, process.stderr.read(), os.listdir(temporary),
                transcript_of(env)))


def search_data_case(rtm, folder):
    """Search Data runs the report again over the pipeline's own file each time; Cancel keeps it."""
    names = ["Somchai%02d" % i for i in range(60)] + ["Kanya%d" % i for i in range(5)] + ["Malee%02d" % i for i in range(15)]
    csv = write_text(folder, "many.csv", "".join(name + "\n" for name in names))
    data = write_text(folder, "many.dfm", text_pipeline(csv, [("Name", 10)]))
    # Two passes: each run knows its page count at its first page.
    template = write_text(folder, "twopass.rtm", SEARCHED.replace("  AutoStop = False\n", "  AutoStop = False\n  PassSetting = psTwoPass\n"))
    script = ("click btnOK\n"
              "click AutoSearchButton\ntype S\nclick btnOK\n"
              "click AutoSearchButton\ntype K\nclick btnOK\n"
              "click AutoSearchButton\ntype S\nclick btnOK\n"
              "click AutoSearchButton\ntype K\nclick btnCancel\n"
              "key Esc\n")
    transcript = played(rtm, "preview", [template, "--data", data], folder, "datasearch", script, cwd=folder,
                        env=in_settings(folder))
    counts = [re.match(r"Page 1 of (\d+),", note) for note in notes(transcript)]
    if None in counts or transcript[-1] != "EXIT 0":
        fail("Search Data: %r" % transcript)
    seen = [int(c[1]) for c in counts]
    if len(seen) != 4 or seen[0] != 1 or seen[1] < 3 or seen[2:] != [1, seen[1]]:
        fail("Search Data with K, S, K, S, then Cancel went through pages %r" % seen)
    env = scripted_env(folder, "nosearch", "click AutoSearchButton\n", in_settings(folder))
    rtm_run(rtm, "preview", "templates/employees.rtm", "--data", "data/staff150.dfm", env=env, cwd=EXAMPLES)
    plain = transcript_of(env)
    if not any('"AutoSearchButton" is not shown' in line for line in plain):
        fail("a template without criteria showed Search Data: %r" % plain)


def matches_per_page(rtm, args, word):
    """How many draw texts of each page hold word, from rtm pages' dump."""
    dump = succeeded("rtm pages", rtm, "pages", *args, cwd=EXAMPLES).stdout.decode("cp874")
    counts = []
    for line in dump.splitlines():
        if line.startswith("page "):
            counts.append(0)
        elif line.startswith("TrpDrawText ") and word in line:
            counts[-1] += line.count(word)
    return counts


def search_case(rtm, folder):
    args = ["templates/employees-search.rtm", "--data", "data/staff150.dfm"]
    counts = matches_per_page(rtm, args, "Anan")
    total, pages = sum(counts), len(counts)
    if counts[0] == 0 or total <= counts[0]:
        fail("the search case needs matches on page 1 and later: %r" % counts)
    second_page = next(i + 1 for i, n in enumerate(counts) if sum(counts[:i + 1]) >= 2)
    last_page = max(i + 1 for i, n in enumerate(counts) if n)
    # One click on the find box after a click on the outline takes the keyboard and selects the
    # placeholder: the word typed is searched alone.  Escape there clears the box, then leaves it;
    # only from the page does Escape close the preview.  Enter searches and leaves the keys in the
    # box, so three Escapes close the preview after it.
    script = ("click OutlineViewer\nclick FindEdit\ntype Anan\nkey Esc\nkey Esc\nkey PgDn\n"
              "click FindEdit\ntype Anan\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n")
    typed = notes(played(rtm, "preview", args, folder, "typed", script, cwd=EXAMPLES, env=in_settings(folder)))
    pages_seen = [int(re.match(r"Page (\d+)", state)[1]) for state in typed]
    if 2 not in pages_seen or not any(", Found 1 of " in state for state in typed):
        fail("one click on the find box, the word typed, Escape twice and PgDn: %r" % typed)
    # The Find Text button hides the panel the template shows, and shows it again with the keyboard
    # in the find box: the word typed at once is searched.
    script = "click TextSearchButton\nclick TextSearchButton\ntype Anan\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n"
    toggled = notes(played(rtm, "preview", args, folder, "toggled", script, cwd=EXAMPLES, env=in_settings(folder)))
    if not any(", Found 1 of " in state for state in toggled):
        fail("the Find Text button twice, then the word typed and Enter: %r" % toggled)
    script = "set FindEdit Anan\nkey Enter\nset PageNoEdit 40\nkey Enter\nclick NextButton\nclick LastButton\nkey Esc\n"
    states = notes(played(rtm, "preview", args, folder, "search", script, cwd=EXAMPLES, env=in_settings(folder)))
    found = [re.fullmatch(r"Page (\d+)( of \d+)?, zoom \d+%, outline \d+ entries(, (.*), buttons ?(.*))?", s) for s in states]
    if None in found:
        fail("an unreadable state: %r" % states)
    seen = [(int(m[1]), m[4], m[5]) for m in found if m[3]]
    expected = [
        (1, "Found 1 of %d...more..." % counts[0], "Next Last Done"),
        (pages, "Found 1 of %d" % total, "Next Last Done"),
        (second_page, "Found 2 of %d" % total, "First Prior Next Last Done"),
        (last_page, "Found %d of %d" % (total, total), "First Prior Done"),
        (last_page, "Text Search Cancelled", ""),
    ]
    # An action that moves to another page notes that page before it ends: such states lie between
    # the expected ones.
    if [state for state in expected if state not in seen] or seen[-1] != expected[-1]:
        fail("the search went through %r, expected %r in order" % (seen, expected))
    positions = [seen.index(state) for state in expected]
    if positions != sorted(positions):
        fail("the search went through %r, expected %r in order" % (seen, expected))
    # A page shown in the middle of Next or Last is noted while the search runs: Done reads Cancel.
    if not any(buttons.endswith("Cancel") for _, _, buttons in seen[positions[1]:positions[3]]):
        fail("Done never read Cancel during a search: %r" % seen)

    # The option menu (right button on the find box): "Start Search on Current Page" searches nothing
    # when chosen (the page typed next is noted without a search), and Find Text then starts on that
    # page; Show All leaves only Done enabled.  Find Text keeps the keys its click gave it: Escape
    # there gives the page the keys, and the next closes the preview.
    start = 3
    first = next(no for no in range(start, pages + 1) if counts[no - 1])
    script = ("set FindEdit Anan\nmenu FindEdit Down Down Down Down Down Enter\nset PageNoEdit %d\nkey Enter\n"
              "click FindButton\nmenu FindEdit Down Enter\nclick FindButton\nkey Esc\nkey Esc\n" % start)
    states = notes(played(rtm, "preview", args, folder, "options", script, cwd=EXAMPLES, env=in_settings(folder)))
    found = [re.fullmatch(r"Page (\d+)( of \d+)?, zoom \d+%, outline \d+ entries(, (.*), buttons ?(.*))?", s) for s in states]
    if None in found:
        fail("an unreadable state: %r" % states)
    seen = [(int(m[1]), m[4], m[5]) for m in found]
    expected = [
        (1, None, None),
        (start, None, None),
        (first, "Found 1 of %d...more..." % counts[first - 1], "Next Last Done"),
        (first, "Found %d...more...%sShow All" % (counts[first - 1], " " * 10), "Done"),
        (first, "Text Search Cancelled", ""),
    ]
    if seen != expected:
        fail("the option menu's searches went through %r, expected %r" % (seen, expected))


if __name__ == "__main__":
    main()
