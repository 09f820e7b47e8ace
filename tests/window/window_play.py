#!/usr/bin/env python3
"""The game in a real window, worked by the pointer as a player would: it opens at its size, its title leads to the
lobby, whose first story is told over the room, the lobby to a level, the signal that a desktop sends at log-out ends it cleanly, a second start on the same
saves comes back to the lobby, and a third start while it runs says why it cannot in a window that waits for OK. Run under an X server of its own (xvfb-run)."""
import os
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

WINDOW_LIMIT = 60
STEP_LIMIT = 60

# Where the buttons stand, as fractions of the window: the title's Play, the lobby's Play, the start window's Play.
TITLE_PLAY = (0.5, 0.822)
LOBBY_PLAY = (0.5, 0.868)
START_PLAY = (0.5, 0.797)


ERRORS = tempfile.TemporaryFile(mode="w+")


def fail(message):
    ERRORS.seek(0)
    said = ERRORS.read().splitlines()
    if said:
        print("The game said, last:", *said[-40:], sep="\n", file=sys.stderr)
    print(message, file=sys.stderr)
    sys.exit(1)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=30).stdout.strip()


def find_window(game, *search):
    """The first visible window that xdotool's search finds: by default the game's, by its name."""
    deadline = time.monotonic() + WINDOW_LIMIT
    while time.monotonic() < deadline:
        if game.poll() is not None:
            fail(f"the game ended before its window showed, with status {game.returncode}")
        found = xdotool("search", "--onlyvisible", *(search or ("--name", "^Plum Vista$"))).split()
        if found:
            return found[0]
        time.sleep(0.5)
    fail("no window showed")


def await_end(process, failure):
    try:
        return process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(failure)


def window_size(window):
    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(geometry["WIDTH"]), int(geometry["HEIGHT"])


def click(window, place):
    width, height = window_size(window)
    xdotool("mousemove", "--window", window, str(round(place[0] * width)), str(round(place[1] * height)))
    xdotool("click", "1")


def tell_of_saves_in_use(command, environment):
    """Starts the game on saves that another copy holds: it must say so in a window, and end once OK is pressed."""
    other = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=ERRORS)
    message = find_window(other, "--pid", str(other.pid))
    time.sleep(1)
    if other.poll() is not None:
        fail("the message window closed by itself")
    width, height = window_size(message)
    # The OK button stands centred at the foot of the window.
    xdotool("mousemove", "--window", message, str(width // 2), str(height - 52))
    xdotool("click", "1")
    status = await_end(other, "the message window did not close on OK")
    if status != 1:
        fail(f"a start on saves in use ended with status {status}, not 1")


def stored_keys(data):
    """The plain keys of the saves, read as another program would while the game runs."""
    try:
        with sqlite3.connect(f"file:{data}/preferences.db?mode=ro", uri=True) as store:
            return {row[0].decode() if isinstance(row[0], bytes) else row[0]
                    for row in store.execute("select * from plain")}
    except sqlite3.Error:
        return set()


def stored_value(data, key):
    with sqlite3.connect(f"file:{data}/preferences.db?mode=ro", uri=True) as store:
        for row in store.execute("select * from plain"):
            name = row[0].decode() if isinstance(row[0], bytes) else row[0]
            if name == key:
                return row[1]
    return None


def reach_lobby(game, window, data, before):
    """Presses the title's Play until the lobby has begun a session that was not there before."""
    deadline = time.monotonic() + STEP_LIMIT
    while time.monotonic() < deadline:
        if game.poll() is not None:
            fail(f"the game ended on its title, with status {game.returncode}")
        if "SessionStartDateTime" in stored_keys(data) and stored_value(data, "LastLoginTime") != before:
            return
        click(window, TITLE_PLAY)
        time.sleep(2)
    fail("the title's Play never led to the lobby")


def lit_share(window):
    """The share of the window's middle, between the bars of a story, that is not near black, from a shot of it."""
    shot = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True, timeout=30).stdout
    if len(shot) < 100:
        return 0.0
    header = struct.unpack(">25I", shot[:100])
    size, byte_order, bits, line, width, height = header[0], header[7], header[11], header[12], header[4], header[5]
    if bits != 32:
        fail(f"a shot of the window has {bits} bits a pixel, which this check does not read")
    pixels = shot[size + header[19] * 12:]
    lit = seen = 0
    for y in range(height * 2 // 10, height * 8 // 10, 8):
        for x in range(0, width, 8):
            offset = y * line + x * 4
            pixel = int.from_bytes(pixels[offset:offset + 4], "little" if byte_order == 0 else "big")
            seen += 1
            lit += max(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF) > 60
    return lit / seen if seen else 0.0


def see_the_room(window):
    """The first visit's story is told over the room: once the cover has opened, most of the middle is lit."""
    deadline = time.monotonic() + STEP_LIMIT
    best = 0.0
    while time.monotonic() < deadline:
        best = max(best, lit_share(window))
        if best > 0.8:
            return
        time.sleep(0.5)
    fail(f"the lobby's first story never showed the room: at most {best:.0%} of the window's middle was lit")


def stop(game):
    game.send_signal(signal.SIGTERM)
    status = await_end(game, "the game did not end within 20 s of being asked to")
    if status != 0:
        fail(f"the game ended with status {status} when asked to quit")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        # The libraries that only a real window loads, the session bus's and the graphics driver's, keep memory until
        # the process ends, which a leak checker would count against the game; its own leaks are checked offscreen.
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy",
                           ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        command = [program, "--data-dir", data]
        game = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=ERRORS)
        window = find_window(game)
        if window_size(window) != (1280, 720):
            fail(f"the window opened at {window_size(window)}, not 1280 x 720")
        reach_lobby(game, window, data, None)
        see_the_room(window)
        first_login = stored_value(data, "LastLoginTime")
        click(window, LOBBY_PLAY)
        time.sleep(3)
        click(window, START_PLAY)
        time.sleep(5)
        if game.poll() is not None:
            fail(f"the game ended in the level, with status {game.returncode}")
        stop(game)

        # The same saves, a second time: the lobby comes back and counts a new login.
        time.sleep(1.1)
        game = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=ERRORS)
        window = find_window(game)
        reach_lobby(game, window, data, first_login)
        tell_of_saves_in_use(command, environment)
        stop(game)
    print("The game opened, went from its title through the lobby, its story shown over the room, to a level, quit cleanly, started again, and told a "
          "third start that its saves were in use")


if __name__ == "__main__":
    main()
