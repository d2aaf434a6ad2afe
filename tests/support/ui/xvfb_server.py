"""An Xvfb server of a test's own, on the display number it picks: the display tests' scripts
import it (with tests/support/ui on sys.path)."""
import os
import subprocess


def start_xvfb(screen):
    """Starts Xvfb with one screen of that size ("1024x768x24").  Answers (process, DISPLAY, pipe):
    pipe is the end to close after the server has ended (a write to a closed pipe would end it);
    DISPLAY is None when the server exited before it listened.  The server writes its number to the
    pipe once it listens: the wait ends then, however long a loaded machine takes to start it."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            server.wait()
            return server, None, read
        number += chunk
    return server, ":" + number.decode().strip(), read
