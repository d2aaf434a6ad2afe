#!/usr/bin/env python3
"""rtm preview --theme NAME on a real X display (an Xvfb server, the SDL backend), once per registered theme.

Each run's form is photographed as the X server shows it (ImageMagick's import) into the test's output folder
(preview-THEME.png, under $TEST_OUTPUT_DIR or the system's temporary folder) and closed with Escape.  The toolbar's
band differs from theme to theme (each theme draws its own bars), and the saved theme stays as it was.
Then a double click on Print (xdotool's two clicks 60 ms apart) shows one print dialog; its Cancel closes it and
leaves no other, the preview stays open, and Escape there ends rtm with status 0.
Skips (exit 0 with a note) when Xvfb, xdotool or import is missing.
Usage: rtm_preview_display_test.py RTM.
"""
import os
import subprocess
import sys
import tempfile
import time

from rtm_fixtures import fail, skipped_without, write_text

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "ui"))
from xvfb_server import start_xvfb  # noqa: E402
EXAMPLES = os.path.join(ROOT, "docs", "examples")
THEMES = ["Aluminum", "OfficeXP", "Office2003", "Whidbey", "Default"]
TITLE = "Print Preview"


def await_window(env, seconds=60):
    """The X window id of the visible preview form, once it is shown."""
    result = subprocess.run(["timeout", str(seconds), "xdotool", "search", "--sync", "--onlyvisible", "--name",
                             "^%s$" % TITLE], capture_output=True, env=env)
    if result.returncode != 0:
        fail("the preview form did not appear on the display")
    return result.stdout.split()[0].decode()


def toolbar_band(shot):
    """The pixels of the form's toolbar row (a few rows below the caption) as raw RGB bytes."""
    raw = subprocess.run(["convert", shot, "-crop", "400x6+4+34", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return raw


def settled_band(display, window, shot, env, seconds=30):
    """Photographs the window into shot until its toolbar row is drawn (more than one colour) and the
    same in two shots a quarter second apart; answers that row."""
    previous = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        subprocess.run(["import", "-display", display, "-window", window, shot], check=True, env=env)
        band = toolbar_band(shot)
        if band == previous and len({band[i:i + 3] for i in range(0, len(band), 3)}) > 1:
            return band
        previous = band
        time.sleep(0.25)
    fail("the preview's toolbar did not settle on the display")


def visible(env, name):
    """The X window ids of the visible windows whose name is exactly name."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name], capture_output=True,
                           env=env)
    return found.stdout.split()


def await_windows(env, name, count, seconds=60):
    """Waits until exactly count visible windows bear the name; fails with what was seen."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if len(visible(env, name)) == count:
            return
        time.sleep(0.1)
    fail("%d window(s) named %r, not %d" % (len(visible(env, name)), name, count))


def double_click_print(rtm, args, env):
    """See the last paragraph above."""
    run = subprocess.Popen([rtm, "preview", *args], cwd=EXAMPLES, env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
    try:
        window = await_window(env)
        settled_band(env["DISPLAY"], window, os.path.join(tempfile.gettempdir(), "double-print.png"), env)
        # The Print button: the toolbar's first, below the caption.
        subprocess.run(["xdotool", "mousemove", "--window", window, "23", "34", "click", "--repeat", "2", "--delay",
                        "60", "1"], env=env, capture_output=True)
        await_windows(env, "Print", 1)
        # The dialog's Cancel button, at its foot on the right (the dialog draws its own frame here).
        subprocess.run(["xdotool", "mousemove", "--window", visible(env, "Print")[0], "437", "316", "click", "1"],
                       env=env, capture_output=True)
        await_windows(env, "Print", 0)
        if run.poll() is not None or not visible(env, TITLE):
            fail("the preview did not stay open after Cancel: exit %s %r" % (run.poll(), run.stderr.read()))
        # The dialog had the display's keyboard: Escape goes to the preview's window by name.
        subprocess.run(["xdotool", "mousemove", "--window", window, "300", "200", "click", "1", "sleep", "0.3",
                        "key", "--window", window, "Escape"], env=env, capture_output=True)
        _, err = run.communicate(timeout=60)
    finally:
        if run.poll() is None:
            run.kill()
    if run.returncode != 0:
        fail("a double click on Print: exit %d %r" % (run.returncode, err))


def main():
    rtm = os.path.abspath(sys.argv[1])
    if skipped_without("rtm preview on a display", ("Xvfb", "xdotool", "import", "convert")):
        return
    out_dir = os.environ.get("TEST_OUTPUT_DIR", tempfile.gettempdir())
    args = ["templates/employees.rtm", "--data", "data/staff150.dfm"]
    with tempfile.TemporaryDirectory() as folder:
        server, display, pipe = start_xvfb("1280x1024x24")
        if display is None:
            fail("Xvfb did not start (exit status %s)" % server.returncode)
        try:
            settings = os.path.join(folder, "Quendry", "System")
            os.makedirs(settings, exist_ok=True)
            saved = write_text(settings, "DUzodive.ini", "[ThemeInfo]\nThemeName=Default\n")
            env = dict(os.environ, DISPLAY=display, PR_DISPLAY="sdl", XDG_CONFIG_HOME=folder)
            for name in ("PR_UI_SCRIPT", "PR_UI_TRANSCRIPT", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
                env.pop(name, None)
            bands = {}
            for theme in THEMES:
                run = subprocess.Popen([rtm, "preview", *args, "--theme", theme], cwd=EXAMPLES, env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                try:
                    window = await_window(env)
                    shot = os.path.join(out_dir, "preview-%s.png" % theme)
                    bands[theme] = settled_band(display, window, shot, env)
                    # A click on the page gives the form the keyboard (no window manager runs here).
                    subprocess.run(["xdotool", "mousemove", "--window", window, "300", "200", "click", "1",
                                    "sleep", "0.3", "key", "Escape"], env=env, capture_output=True)
                    _, err = run.communicate(timeout=60)
                finally:
                    if run.poll() is None:
                        run.kill()
                if run.returncode != 0:
                    fail("rtm preview --theme %s: exit %d %r" % (theme, run.returncode, err))
            with open(saved, "rb") as f:
                if b"ThemeName=Default" not in f.read():
                    fail("a --theme run changed the saved theme")
            if len(set(bands.values())) != len(THEMES):
                same = [t for t in THEMES if list(bands.values()).count(bands[t]) > 1]
                fail("the toolbar looks the same in %r" % same)
            double_click_print(rtm, args, env)
        finally:
            server.kill()
            server.wait()
            os.close(pipe)
    print("rtm preview on a display: %d themes shown and photographed in %s; a double click on Print showed one "
          "dialog" % (len(THEMES), out_dir))


if __name__ == "__main__":
    main()
