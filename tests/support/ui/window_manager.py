"""twm, a window manager of Debian's, on a display test's Xvfb server with the tests' configuration
(tests/support/ui/twmrc: Ctrl+F11 and Shift+F11 minimise the window that has the keyboard, Ctrl+F4 closes it
through WM_DELETE_WINDOW, Ctrl+right click closes the window under the pointer): the display tests' scripts import it (with tests/support/ui on sys.path)."""
import contextlib
import os
import shutil
import subprocess

from xvfb_server import start_xvfb

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "twmrc")


def start_twm(display, config=CONFIG):
    """Starts twm on display with the configuration file config (the tests' by default) and waits
    (60 s at most) until it manages the screen (its icon manager's window stands).  Answers the
    process, or None when twm is missing or did not come up (a process that started is ended then)."""
    if shutil.which("twm") is None:
        return None
    # twm's fonts for other character sets are missing on Xvfb: under a UTF-8 locale it gives up.
    env = dict(os.environ, DISPLAY=display, LC_ALL="C")
    twm = subprocess.Popen(["twm", "-f", config], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    found = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--name", "^TWM Icon Manager$"],
                           env=env, capture_output=True)
    if found.returncode == 0 and twm.poll() is None:
        return twm
    twm.kill()
    twm.wait()
    return None


@contextlib.contextmanager
def managed_display(screen="1280x1024x24", config=CONFIG):
    """An Xvfb server of the test's own (start_xvfb) managed by twm (start_twm with config): yields (DISPLAY, "") while
    both run, or (None, why not); both are ended after."""
    server, display, pipe = start_xvfb(screen)
    twm = None
    try:
        if display is None:
            yield None, "Xvfb did not start (exit status %s)" % server.returncode
            return
        twm = start_twm(display, config)
        yield (display, "") if twm is not None else (None, "twm did not come up on %s" % display)
    finally:
        if twm is not None:
            twm.terminate()
            twm.wait()
        server.kill()
        server.wait()
        os.close(pipe)
