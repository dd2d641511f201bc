#!/usr/bin/python3
"""Takes a whole test with the keyboard while Orca listens, then reads what
Orca said from its debug log.

Starts its own X server (Xvfb), D-Bus session bus, window manager (openbox),
accessibility bus and Orca, runs Lumra in a language (English unless told), and drives the road a
blind user takes: language, length 20, Start, twenty answers with one Back,
the results row by row, a description read by line, Close, Stop. Every step
waits for the focus event it causes, with a time limit. Exits 0 when Orca
spoke every statement with its position, the earlier answer after Back,
every result row and the description's title and text; else 1 with the
reason and the log's path.

    /usr/bin/python3 tests/screenreader/orca_road.py PROGRAM OUTPUT_FOLDER [LANGUAGE]

LANGUAGE is the name of a language file beside the program without ".lng"
(English when left out); the road looks and listens for that file's texts.
"""

import os
import pty
import re
import threading
import tty

import gi

gi.require_version("Atspi", "2.0")
import shutil
import subprocess
import sys
import tempfile
import time

# The longest wait for one reaction of the program. Qt hands each key to the
# screen reader first and waits up to 25 s for its answer while Orca is busy.
STEP_SECONDS = 60
SPEECH_SECONDS = 90  # Orca, logging everything, may lag behind a flood of events
QUESTIONS = 20
BACK_AT = 5  # the statement after which the road goes one back


class RoadError(Exception):
    pass


def fail(message):
    raise RoadError(message)


class Processes:
    """The processes started here, each ended by its own id on the way out."""

    def __init__(self):
        self.started = []

    def start(self, name, args, **kwargs):
        log = open(os.path.join(OUT, name + ".log"), "wb")
        proc = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT,
                                start_new_session=True, **kwargs)
        self.started.append((name, proc))
        return proc

    def stop(self, proc, seconds=10):
        if proc.poll() is not None:
            return
        proc.terminate()
        try:
            proc.wait(seconds)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)

    def stop_all(self):
        for _, proc in reversed(self.started):
            self.stop(proc, 5)


def wait_until(what, condition, seconds=STEP_SECONDS, poll=0.05):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(poll)
    fail("timed out after %d s waiting for %s" % (seconds, what))


def start_x(procs, env):
    read, write = os.pipe()
    procs.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                         "-nolisten", "tcp"], pass_fds=(write,), env=env)
    os.close(write)
    digits = b""
    end = time.monotonic() + STEP_SECONDS
    while not digits.endswith(b"\n"):
        if time.monotonic() > end:
            fail("Xvfb did not start")
        chunk = os.read(read, 16)
        if not chunk:
            fail("Xvfb ended before it told its display")
        digits += chunk
    os.close(read)
    return ":" + digits.decode().strip()


def start_session_bus(procs, env):
    proc = procs.start("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                       env=env)
    # The address is the first line the bus writes to its log.
    path = os.path.join(OUT, "dbus.log")
    address = wait_until("the session bus address",
                         lambda: open(path).readline().strip() if os.path.getsize(path) else "")
    if proc.poll() is not None:
        fail("dbus-daemon ended at start")
    return address


def bus(address):
    from gi.repository import Gio
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
             Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def call(connection, name, path, interface, method, args=None):
    """The reply of a D-Bus call, or None while the other side is not there."""
    from gi.repository import GLib
    try:
        return connection.call_sync(name, path, interface, method, args, None, 0, 5000,
                                    None).unpack()
    except GLib.Error:
        return None


def a11y_bus_address(session):
    reply = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")
    return reply[0] if reply else None


def enable_accessibility(session):
    # What a desktop's accessibility switch sets; Qt and Orca read it.
    from gi.repository import GLib
    call(session, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
         GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))))
    reply = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                 "Get", GLib.Variant("(ss)", ("org.a11y.Status", "IsEnabled")))
    return bool(reply and reply[0])


def orca_listening(a11y):
    # Orca asks the registry for focus events once it watches the desktop; until
    # then keys and focus changes go unheard.
    reply = call(a11y, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                 "org.a11y.atspi.Registry", "GetRegisteredEvents")
    return bool(reply) and any("StateChanged:Focused" in event for _, event in reply[0])


class Words:
    """What the road looks and listens for, in the language taken, from its file."""

    def __init__(self, path):
        with open(path, "rb") as f:
            raw = f.read()
        text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode()
        values = {}
        for line in text.splitlines():
            key, equals, value = line.partition("=")
            if equals and not line.startswith((";", "[")):
                values.setdefault(key.strip(), value.strip())
        self.values = values
        self.language = values["Language"]
        self.length = values["frmMain.rgNumberOfQuestions.Items[0]"]
        self.back = values["frmTest.btnBack.Caption"].strip("<> ").replace("&", "")
        self.close = values["frmTestResults.btnClose.Caption"].replace("&", "")
        self.quit = values["frmMain.btnClose.Caption"].replace("&", "")
        self.description = values["frmGiftDescription.Caption"]
        self.test_title = values.get("frmTest.Caption", "Test")
        spoken, answered = values["SStatementSpoken"], values["SStatementAnswered"]
        self.statement_pattern = spoken[:spoken.index("%3")]
        between = answered[answered.index("%3") + 2:answered.index("%4")]
        self.answered = between.strip(" .,:;\u00a0\u060c")
        row = values["SResultRow"]
        self.row_pattern = row[:row.index("%3")]

    def position(self, n, total=20):
        return self.statement_pattern.replace("%1", str(n)).replace("%2", str(total))

    def row(self, rank):
        return self.row_pattern.replace("%1", str(rank)).replace("%2", "20")

    def gift(self, row):
        """The gift's name in a result row. The numbers may stand on either side
        of it and the language's separators inside it (a Chinese comma, say)."""
        parts = re.split(r"(%[1-5])", self.values["SResultRow"])
        pattern = "".join("(?P<gift>.+)" if p == "%3" else r"\d+" if re.fullmatch("%[1-5]", p)
                          else re.escape(p) for p in parts)
        m = re.fullmatch(pattern, row)
        if not m:
            fail("a result row not in the language's form: %r" % row)
        return m.group("gift")


class Speech:
    """Orca's debug log as Orca writes it. Orca buffers a file in blocks but
    writes a terminal line by line, so it gets one, read here as it goes."""

    def __init__(self, path):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.terminal = os.ttyname(slave)
        self.slave = slave
        self.lines = []
        self.said = []
        self.open = None  # an utterance whose end has not come yet
        self.lock = threading.Lock()
        self.file = open(path, "w")
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            pending += chunk
            *whole, pending = pending.split(b"\n")
            for raw in whole:
                self.take(raw.decode("utf-8", "replace").rstrip("\r"))

    # An utterance ends with its quote and Orca's voice settings; a text with line
    # breaks spans several lines of the log.
    START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)$")
    END = re.compile(r"^(.*)'\s?(\{[^{}]*\})?\s*$")
    STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")

    def take(self, line):
        self.file.write(line + "\n")
        with self.lock:
            self.lines.append(line)
            if self.open is not None and self.STAMP.match(line):
                self.said.append(self.open)  # cut short: keep what came
                self.open = None
            if self.open is None:
                m = self.START.match(line)
                if not m:
                    return
                self.open, line = "", m.group(1)
            else:
                self.open += "\n"
            m = self.END.match(line)
            if m and (m.group(2) or not self.open):
                self.said.append(self.open + m.group(1))
                self.open = None
            else:
                self.open += line

    def close(self):
        os.close(self.slave)
        self.thread.join(10)
        self.file.close()

    def count(self):
        with self.lock:
            return len(self.said)

    def since(self, start):
        with self.lock:
            return list(self.said[start:])

    def logged(self, text):
        with self.lock:
            return any(text in line for line in self.lines)

    def wait(self, what, contains, start=0, seconds=None):
        """Waits until Orca says something that holds contains, after utterance start."""
        def heard():
            return next((s for s in self.since(start) if contains in s), None)
        return wait_until("Orca to say %r (%s)" % (contains, what), heard,
                          seconds or SPEECH_SECONDS)


class Focus:
    """The object that has the keyboard focus, as AT-SPI reports it."""

    def __init__(self, pyatspi, GLib):
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.name = ""
        self.role = ""
        self.count = 0
        self.seen = []
        self.source = None
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused")

    def on_event(self, event):
        if not event.detail1:
            return
        try:
            self.name = event.source.name or ""
            self.role = event.source.getRoleName()
        except Exception:  # an object gone by the time we ask
            return
        self.source = event.source
        self.count += 1
        self.seen.append((self.role, self.name))

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def wait(self, what, condition, seconds=STEP_SECONDS):
        def met():
            self.pump()
            return condition(self.role, self.name)
        wait_until(what + " (focus last on %s %r)" % (self.role, self.name), met, seconds)
        return self.name


def keys(env, *names):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(names), env=env, check=True,
                   timeout=STEP_SECONDS)


def screenshot(env, name):
    """A picture of the screen beside the log, where ImageMagick is at hand."""
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", os.path.join(OUT, name + ".png")], env=env,
                       timeout=STEP_SECONDS, capture_output=True)


def press_until(focus, env, key, what, condition, times=25):
    """Presses key until condition holds for the focus; at most times presses."""
    for _ in range(times):
        focus.pump()
        if condition(focus.role, focus.name):
            return focus.name
        before = focus.count
        keys(env, key)
        focus.wait("the focus to move after " + key, lambda r, n: focus.count > before)
    if condition(focus.role, focus.name):
        return focus.name
    fail("%s not reached with %s (focus on %s %r)" % (what, key, focus.role, focus.name))


def drive(env, procs, program, program_env, speech, words, languages):
    from gi.repository import GLib
    import pyatspi  # connects to the accessibility bus as it is imported

    focus = Focus(pyatspi, GLib)
    app = procs.start("lumra", [program], env=program_env)
    road = {"statements": {}, "rows": [], "after_back": "", "gift": "", "lines": [],
            "tabbed_to_back": []}

    def step(key, what, condition):
        """Presses key, waits for the focus it moves and for Orca to say its name."""
        heard = speech.count()
        keys(env, key)
        name = focus.wait(what, condition)
        speech.wait(what, name, heard)
        return name

    # Main window: the language group has the focus at Nederlands; the language
    # is chosen with the arrows. The buttons stand in the order of the files, in
    # columns of at most ten filled from the top down: across to the column of
    # the language first, then up or down to it.
    focus.wait("the main window", lambda r, n: r == "radio button" and n == "Nederlands")
    columns = max(1, -(-len(languages) // 10))
    rows = -(-len(languages) // columns)
    here = divmod(languages.index("Nederlands"), rows)
    there = divmod(languages.index(words.language), rows)
    if there[0] != here[0]:
        across = languages[there[0] * rows + here[1]]
        press_until(focus, env, "Right" if there[0] > here[0] else "Left", across,
                    lambda r, n: n == across, abs(there[0] - here[0]) + 1)
    press_until(focus, env, "Down" if there[1] > here[1] else "Up", words.language,
                lambda r, n: n == words.language, abs(there[1] - here[1]) + 1)
    speech.wait("the language chosen", words.language)
    keys(env, "Tab")
    focus.wait("the test lengths", lambda r, n: r == "radio button" and n != words.language)
    press_until(focus, env, "Up", words.length, lambda r, n: n == words.length)
    speech.wait("the test length chosen", words.length)

    def statement(n):
        return lambda r, name: name.startswith(words.position(n, QUESTIONS))

    # Start is the default button.
    road["statements"][1] = step("Return", "statement 1", statement(1))
    answer = 0
    n = 1
    while n < QUESTIONS:
        if n == BACK_AT + 1 and not road["after_back"]:
            # Back is reached with Tab and pressed with Space.
            seen = len(focus.seen)
            press_until(focus, env, "Tab", words.back, lambda r, name: name == words.back)
            road["tabbed_to_back"] = focus.seen[seen:]
            screenshot(env, "test-window")
            road["after_back"] = step("space", "statement %d again" % BACK_AT,
                                      statement(BACK_AT))
            n = BACK_AT
        n += 1
        answer += 1
        spoken = step(str(answer % 4 + 1), "statement %d" % n, statement(n))
        road["statements"].setdefault(n, spoken)

    # Results: the best gift has the focus; Down goes through the ranking, End and Home to the ends.
    def row(k):
        return lambda r, name: name.startswith(words.row(k))

    heard = speech.count()
    keys(env, "4")
    road["rows"].append(focus.wait("the first result row", row(1)))
    speech.wait("the first result row", road["rows"][0], heard)
    for k in range(2, 21):
        road["rows"].append(step("Down", "result row %d" % k, row(k)))
    step("Home", "Home on the first row", row(1))
    step("End", "End on the last row", row(20))
    best = step("Home", "the first row again", row(1))
    road["gift"] = words.gift(best)

    # Description: Enter opens it on its text, read by line with the arrow keys.
    heard = speech.count()
    keys(env, "Return")
    focus.wait("the description's text", lambda r, name: r == "text" and name == road["gift"])
    speech.wait("the description's title", road["gift"] + " - " + words.description, heard)
    speech.wait("the description's text taking the focus", road["gift"] + " read only", heard)
    screenshot(env, "description")
    text = focus.source.queryText()
    road["description"] = text.getText(0, text.characterCount)
    # Three lines with words, past any empty line between paragraphs: Orca 43
    # now and then says nothing on an empty line, but must read on after it.
    for _ in range(8):
        if len(road["lines"]) == 3:
            break
        heard = speech.count()
        before = text.caretOffset
        keys(env, "Down")
        line = wait_until("the caret to move down a line",
                          lambda: caret_line(text, focus, before), STEP_SECONDS)
        if line[1]:
            road["lines"].append(speech.wait("the line under the caret", line[1], heard))

    press_until(focus, env, "Tab", words.close, lambda r, name: name == words.close)
    step("space", "the results again", lambda r, name: name.startswith(words.row(1)))
    press_until(focus, env, "Tab", words.close, lambda r, name: name == words.close)
    step("Return", "the main window again", lambda r, name: r == "radio button")
    # On to Quit, past the picture, which is a link named after the program.
    heard = speech.count()
    road["picture"] = press_until(focus, env, "Tab", "the picture",
                                  lambda r, name: r == "link")
    speech.wait("the picture link", road["picture"] + " link", heard)
    press_until(focus, env, "Tab", words.quit, lambda r, name: name == words.quit)
    keys(env, "Return")
    try:
        app.wait(STEP_SECONDS)
    except subprocess.TimeoutExpired:
        fail("Lumra did not end after Quit")
    road["focus"] = focus.seen
    return road


def caret_line(text, focus, before):
    """(offset, stripped line) under the caret once it has moved from before."""
    focus.pump()
    import pyatspi
    try:
        offset = text.caretOffset
        if offset == before:
            return None
        return offset, text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip()
    except Exception:  # the program busy with the key: asked again
        return None


def check(road, said, description_text, speech_log, words):
    problems = []

    def opening(text):
        # Orca reads a window's texts as it opens it, and now and then that is
        # before the focus event of the first statement reaches it (known, left open).
        return sum(1 for s in said if text in s and s.startswith(words.test_title + " dialog"))

    def count(text):
        # The statement gone back to is a longer text that holds the first one.
        answered = words.answered in text
        return sum(1 for s in said if text in s and (words.answered in s) == answered)

    for n in range(1, QUESTIONS + 1):
        text = road["statements"].get(n, "")
        if not text:
            problems.append("statement %d was never reached" % n)
        elif count(text) == 0:
            problems.append("statement %d was not spoken: %r" % (n, text))
        elif any(s.count(text[len(words.position(n)):]) > 1 for s in said if text in s):
            problems.append("statement %d was read twice in one go" % n)
        elif count(text) - opening(text) > 1 and n != BACK_AT + 1:  # after Back comes twice
            problems.append("statement %d was spoken %d times" % (n, count(text)))
    if not road["after_back"] or words.answered not in road["after_back"]:
        problems.append("after Back the statement did not name the earlier answer: %r"
                        % road["after_back"])
    elif count(road["after_back"]) == 0:
        problems.append("the earlier answer was not spoken after Back: %r" % road["after_back"])
    for row in road["rows"]:
        if count(row) == 0:
            problems.append("result row not spoken: %r" % row)
    if len(road["rows"]) != 20:
        problems.append("only %d result rows reached" % len(road["rows"]))
    title = road.get("gift", "")
    if not title or not any(title + " - " + words.description in s for s in said):
        problems.append("the description window's title %r was not spoken" % title)
    flat = lambda text: " ".join(text.split())
    body = flat(description_text)
    if not body:
        problems.append("the description window showed no text")
    elif body not in flat(" ".join(said)):
        problems.append("the description's text was not spoken whole: %r..." % body[:80])
    elif sum(1 for s in said if body[:200] in flat(s)) != 1:
        # Orca also says the line under the caret as the text takes the focus: a
        # line, not the text a second time.
        problems.append("the description's text was spoken more than once")
    if len(road["lines"]) != 3:
        problems.append("the description was not read line by line")
    if road["tabbed_to_back"] and any(role == "link" for role, _ in road["tabbed_to_back"]):
        problems.append("Tab went through a link between the statement and the answers: %r"
                        % road["tabbed_to_back"])
    # Noise: while the statements come, nothing but the statement changes its name.
    log = speech_log
    first = next((i for i, l in enumerate(log)
                  if "focused for [label | " + words.position(1) in l), None)
    last = next((i for i, l in enumerate(log) if "focused for [link | " + words.row(1) in l), None)
    if first is None or last is None:
        problems.append("the statements or the results are missing from Orca's log")
    else:
        renamed = [l for l in log[first:last]
                   if re.search(r"EVENT MANAGER: object:property-change:accessible-"
                                r"(name|description) for \[push button", l)]
        if renamed:
            problems.append("buttons were renamed while the statements came: %s" % renamed[:3])
    if not road.get("picture"):
        problems.append("the main window's picture link has no name")
    return problems


def main():
    global OUT
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    OUT = os.path.abspath(sys.argv[2])
    # The language files beside the program, in the order of their buttons.
    folder = os.path.dirname(program)
    files = sorted(f for f in os.listdir(folder) if f.endswith(".lng"))
    chosen = (sys.argv[3] if len(sys.argv) == 4 else "English") + ".lng"
    if chosen not in files:
        print("screen reader test: no %s beside %s" % (chosen, program))
        return 2
    words = Words(os.path.join(folder, chosen))
    languages = [Words(os.path.join(folder, f)).language if f != "Nederlands.lng" else "Nederlands"
                 for f in files]
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(OUT)
    for tool in ("Xvfb", "dbus-daemon", "openbox", "orca", "xdotool"):
        if not shutil.which(tool):
            print("screen reader test: %s is missing (scripts/setup.sh installs it)" % tool)
            return 1
    home = tempfile.mkdtemp(prefix="lumra-orca-")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI", "QT_"))}
    env.update({"HOME": home, "XDG_CONFIG_HOME": home + "/config", "XDG_DATA_HOME": home + "/data",
                "XDG_CACHE_HOME": home + "/cache", "XDG_RUNTIME_DIR": home + "/run",
                "LANG": "C.UTF-8", "NO_AT_BRIDGE": "0"})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    procs = Processes()
    orca_log = os.path.join(OUT, "orca-debug.out")
    deadline = time.monotonic() + 600
    try:
        env["DISPLAY"] = start_x(procs, env)
        env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(procs, env)
        os.environ.clear()
        os.environ.update(env)
        procs.start("openbox", ["openbox", "--sm-disable"], env=env)
        procs.start("a11y-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    env=env)
        session = bus(env["DBUS_SESSION_BUS_ADDRESS"])
        address = wait_until("the accessibility bus", lambda: a11y_bus_address(session))
        wait_until("accessibility to be switched on", lambda: enable_accessibility(session))
        # Speech stays off (no sound device here); Orca still logs every utterance.
        speech = Speech(orca_log)
        orca = procs.start("orca", ["orca", "-d", "speech", "-d", "braille",
                                    "--debug-file=" + speech.terminal], env=env)
        a11y = bus(address)
        def listening():
            if orca.poll() is not None:
                # Orca ends at once when another Orca of this user runs.
                fail("Orca ended at start: %s" % open(os.path.join(OUT, "orca.log")).read().strip())
            return orca_listening(a11y)
        wait_until("Orca to listen", listening, seconds=60)
        program_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="nl_NL.UTF-8",
                           LC_ALL="", LC_MESSAGES="")
        road = drive(env, procs, program, program_env, speech, words, languages)
        # Orca is asked to end; its log came line by line, so it is whole already,
        # and an Orca that hangs on its way out is ended the hard way.
        procs.stop(orca, 30)
        speech.close()
    except RoadError as error:
        procs.stop_all()
        print("screen reader test FAILED: %s\nOrca's log: %s" % (error, orca_log))
        return 1
    finally:
        procs.stop_all()
        shutil.rmtree(home, ignore_errors=True)
    if time.monotonic() > deadline:
        print("screen reader test FAILED: the road took longer than 10 minutes")
        return 1
    said = speech.since(0)
    with open(os.path.join(OUT, "focus.txt"), "w") as f:
        f.write("".join("%s: %s\n" % seen for seen in road.get("focus", [])))
    with open(os.path.join(OUT, "speech.txt"), "w") as f:
        f.write("\n".join(said) + "\n")
    problems = check(road, said, road.get("description", ""), speech.lines, words)
    if problems:
        print("screen reader test FAILED:\n  " + "\n  ".join(problems))
        print("What Orca said: %s\nOrca's log: %s" % (os.path.join(OUT, "speech.txt"), orca_log))
        return 1
    print("screen reader test passed: Orca spoke %d statements, the earlier answer, %d result "
          "rows and the description of %s (%s)" % (len(road["statements"]), len(road["rows"]),
                                                   road["gift"], os.path.join(OUT, "speech.txt")))
    return 0


OUT = ""

if __name__ == "__main__":
    sys.exit(main())
