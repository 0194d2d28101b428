#!/usr/bin/python3
# What a screen reader learns from the programs, read through the real AT-SPI bus as a screen
# reader reads it, while the programs are driven by the keyboard (xdotool), as in the rest of
# the end-to-end suite. Run inside a session bus of its own (dbus-run-session) on the suite's X
# display:
#
#   a11y.py exercise PROGRAM WORK     the exercise, started in the folder WORK
#   a11y.py workshop PROGRAM FILE     the workshop, started on FILE
#
# It listens for events the way a screen reader does, before the program starts: Qt sends
# events only for kinds that some listener asked for. Prints what failed and exits non-zero.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("    FAIL: " + message, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


# --- listening ---------------------------------------------------------------------------

announcements = []  # names of notifications that appeared, in order
focus_events = []  # (role, name) of every object that took the focus


def on_showing(event):
    if not event.detail1:
        return
    try:
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            announcements.append(event.source.name)
    except Exception:  # the object went away
        pass


def on_focused(event):
    if not event.detail1:
        return
    try:
        focus_events.append((event.source.getRoleName(), event.source.name))
    except Exception:
        pass


def listen():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_focused, "object:state-changed:focused")


def pump(seconds):
    """Handles the bus's messages for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, condition, seconds=15):
    """Handles the bus's messages until condition() holds; fails after seconds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        try:
            if condition():
                return True
        except Exception:  # an object that went away while it was asked
            pass
        time.sleep(0.05)
    fail("timed out waiting for: " + what)
    return False


# --- the accessible tree ---------------------------------------------------------------------


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def walk(node, depth=0):
    yield node
    if depth > 14:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None, starts=None):
    for node in walk(root):
        try:
            if node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if starts is not None and not node.name.startswith(starts):
                continue
            return node
        except Exception:
            pass
    return None


def focused_nodes(root):
    out = []
    for node in walk(root):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                out.append(node)
        except Exception:
            pass
    return out


def focused(root):
    return [(node.getRoleName(), node.name) for node in focused_nodes(root)]


def inside(node, ancestor):
    while node is not None:
        if node == ancestor:
            return True
        node = node.parent
    return False


def focused_widget(root):
    """The one focused control, as (role, name); a table's current cell or a tab bar's current
    tab may say it is focused as well, but nothing outside that control. None otherwise."""
    nodes = focused_nodes(root)
    if not nodes or not all(inside(node, nodes[0]) for node in nodes):
        return None
    return (nodes[0].getRoleName(), nodes[0].name)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "30", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def start(argv, cwd):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(cwd.rstrip("/") + ".log", "w")  # the suite shows it when the scenario fails
    return subprocess.Popen(argv, cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT)


# --- the exercise ----------------------------------------------------------------------------


def help_messages(program, *codes):
    """The help box's messages of the help codes, from the program's own table: e2e/help_tool
    in the build folder of program."""
    tool = os.path.join(os.path.dirname(program), "e2e", "help_tool")
    run = lambda code: subprocess.run([tool, str(code)], check=True, capture_output=True, text=True)
    return [run(code).stdout.rstrip("\n") for code in codes]


def records(program, work):
    """The records of the working folder as (score, name) pairs from rank 1 down, read by
    e2e/records_tool in the build folder of program."""
    tool = os.path.join(os.path.dirname(program), "e2e", "records_tool")
    file = os.path.join(work, "sub", "Merkflunder.rek")
    dump = subprocess.run([tool, "dump", file], check=True, capture_output=True).stdout
    return [tuple(line.split("\t", 1)) for line in dump.decode("cp1252").splitlines()]


def wrong_cells(grid):
    """The grid's cells that say "falsch", by their place among the cells: the fragment's row
    of 42 comes first, then the input's."""
    out = []
    for i in range(grid.childCount):
        cell = grid.getChildAtIndex(i)
        if cell.description == "falsch":
            out.append(i)
    return out


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def notifications_showing(app):
    """Notifications still in the "showing" state (their names are not asked: a reader asking
    for a name is what ends that state)."""
    out = 0
    for node in walk(app):
        try:
            if node.getRole() == pyatspi.ROLE_NOTIFICATION and node.getState().contains(
                pyatspi.STATE_SHOWING
            ):
                out += 1
        except Exception:
            pass
    return out


def exercise(program, work):
    # The text has one fragment of 7 characters; the lowest record is 1, so a right answer beats
    # it and no other record.
    fragment, wrong1, wrong2, name = "Gut so.", "Gut sa.", "Gxt so.", "anna"
    before = records(program, work)
    # The help messages of memorising, a wrong input, the name prompt and the completion.
    help_memorise, help_wrong, help_record, help_finished = help_messages(program, 3, 5, 77, 9)
    proc = start([program], work)
    app = None
    wait_for("the program on the bus", lambda: application(proc.pid) is not None)
    app = application(proc.pid)
    if app is None:
        return proc
    frame = app.getChildAtIndex(0)
    check(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a {frame.getRoleName()}")
    check(frame.name == "Merkflunder", f"the window is named {frame.name!r}")
    wait_for("the load button focused", lambda: ("push button", "Text laden") in focused(app))
    score = find(app, pyatspi.ROLE_LABEL, starts="Punkte: ")
    check(score is not None and score.name == "Punkte: 0", "the score label is not 'Punkte: 0'")
    box = find(app, pyatspi.ROLE_TEXT, "Eingabefeld")
    grid = find(app, pyatspi.ROLE_PANEL, "Korrektur")
    if not (score and box and grid):
        fail("score label, input box or correction grid not found")
        return proc
    check(box.description == "", f"the input box is described before writing: {box.description!r}")

    keys("Return")  # "Text laden"
    wait_for("the text loaded", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Übung starten"))
    keys("Return")  # "Übung starten": the fragment is said, and the box carries the instruction
    wait_for("the fragment shown", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Schreiben"))
    wait_for("the fragment announced", lambda: announcements[-1:] == ["Merke dir: " + fragment])
    check(box.description == help_memorise, f"the box is described by {box.description!r}")
    focused_before = len(focus_events)
    keys("Return")  # "Schreiben"
    wait_for("the length caption describes the box", lambda: box.description == "7 Zeichen fehlen noch.")
    check(focused(app) == [("text", "Eingabefeld")], f"focused while writing: {focused(app)}")
    # The focus goes from the button straight to the box, not by way of the help box.
    check(
        focus_events[focused_before:] == [("text", "Eingabefeld")],
        f"focus on the way into writing: {focus_events[focused_before:]}",
    )
    keys("F1")  # what the length caption says now
    wait_for("F1 said the length caption", lambda: announcements[-1:] == ["7 Zeichen fehlen noch."])

    # Two wrong checks: the second marks its own wrong letter, not the first one's.
    for attempt, (typed, column) in enumerate([(wrong1, 6), (wrong2, 2)]):
        if attempt:
            keys("Return")  # "Schreiben": the input is kept and selected
            wait_for("writing again", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Prüfen"))
            keys("BackSpace")
        type_text(typed)
        wait_for("the lengths match", lambda: box.description == "Anzahl der Zeichen stimmt.")
        keys("Return")  # "Prüfen"
        wait_for("the wrong check announced", lambda: announcements.count(help_wrong) == attempt + 1)
        want = [42 + column - 1]
        wait_for(
            f"only column {column} of the input row says 'falsch'",
            lambda: wrong_cells(grid) == want,
        )
        # The grid's rows as two lines of text.
        wait_for(
            "the grid read as two lines",
            lambda: text_of(grid) == f"Original: {fragment}\nDeine Eingabe: {typed}",
        )
        check(
            ("push button", "Schreiben") in focused(app),
            f"focused after the wrong check: {focused(app)}",
        )
    check(score.name == "Punkte: 0", f"after the penalties at 0 points the score label is {score.name!r}")

    keys("Return")  # "Schreiben"
    wait_for("writing again", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Prüfen"))
    keys("BackSpace")
    type_text(fragment)
    wait_for("the lengths match", lambda: box.description == "Anzahl der Zeichen stimmt.")
    keys("Return")  # "Prüfen": right; the count, then the name prompt
    wait_for("the name prompt announced", lambda: help_record in announcements)
    type_text(name)
    wait_for("the name typed", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Fortsetzen"))
    keys("Return")  # "Fortsetzen": the completion
    wait_for("the completion announced", lambda: help_finished in announcements)

    # The whole exercise as it was said. The penalties at 0 points said nothing; the count of
    # the right answer is said once, with the score the label ends on.
    points = score.name.split()[-1]
    check(points.isdigit() and 14 <= int(points) <= 23, f"a fragment of 7 characters earned {points}")
    writing = "Schreibe jetzt. 7 Zeichen."
    # The records as before, the new one in place of the lowest.
    ranks = [f"{held} Punkte: {holder}" for held, holder in before[:-1]]
    ranks.append(f"{points} Punkte: {name}")
    said_records = ", ".join(f"{rank}. {record}" for rank, record in enumerate(ranks, 1))
    expected = [
        "Merke dir: Gut so.",
        writing,
        "7 Zeichen fehlen noch.",
        help_wrong,
        "Fehler ab Zeichen 6: „a“ statt „o“",
        writing,
        help_wrong,
        "Fehler ab Zeichen 2: „x“ statt „u“",
        writing,
        "Punkte: " + points,
        help_record,
        "Fertig! Herzlichen Glückwunsch! Du hast jetzt den ganzen Text korrekt abgeschrieben! "
        f"bisherige Punkt-Rekorde: {said_records}.",
        help_finished,
    ]
    check(announcements == expected, "announced:\n      " + "\n      ".join(announcements))
    print("    announced, in order:", flush=True)
    for said in announcements:
        print("      " + said, flush=True)
    # Read, every notification has left the "showing" state.
    wait_for("no notification showing any more", lambda: notifications_showing(app) == 0)
    return proc


# --- the workshop ----------------------------------------------------------------------------


def workshop(program, path):
    proc = start([program, path], os.path.dirname(path))
    wait_for("the workshop on the bus", lambda: application(proc.pid) is not None)
    app = application(proc.pid)
    if app is None:
        return proc
    frame = app.getChildAtIndex(0)
    check(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a {frame.getRoleName()}")
    editor = find(app, pyatspi.ROLE_TEXT, "Text der Übung")
    fragments = find(app, pyatspi.ROLE_TABLE, "Schnipsel")
    hints = find(app, pyatspi.ROLE_TABLE, starts="Hinweise")
    preview = find(app, pyatspi.ROLE_TEXT, "Textansicht der Übung")
    for what, node in [("editor", editor), ("fragment table", fragments), ("hint table", hints),
                       ("preview", preview)]:
        check(node is not None, f"no {what} with its German name")
    if hints:
        # The title above the table labels it, and the table is named by the title's text.
        title = find(app, pyatspi.ROLE_LABEL, starts="Hinweise: 1")
        targets = [
            target
            for relation in (title.getRelationSet() if title else [])
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
            for target in (relation.getTarget(i) for i in range(relation.getNTargets()))
        ]
        check(targets == [hints], "the hints title is not the label of the hint table")
        check(
            title is not None and hints.name == title.name,
            f"the hint table is named {hints.name!r}",
        )
    editor_only = [("text", "Text der Übung")]
    wait_for("the editor focused", lambda: focused(app) == editor_only)
    # Tab leaves the editor and goes round the controls, back to the editor; Shift+Tab goes
    # the same way back. At every step one control is focused.
    order = [focused_widget(app)]
    for _ in range(4):
        keys("Tab")
        moved = wait_for(
            "the focus moved on, to one control",
            lambda: focused_widget(app) not in (None, order[-1]),
        )
        if not moved:
            fail(f"focused at once: {focused(app)}")
            break
        order.append(focused_widget(app))
    print("    Tab order:", order)
    check(
        order
        == [
            ("text", "Text der Übung"),
            ("page tab list", "Schnipsel"),
            ("table", "Schnipsel"),
            ("table", "Hinweise: 1 (ein Klick zeigt die Stelle)"),
            ("text", "Text der Übung"),
        ],
        f"Tab order: {order}",
    )
    back = [order[-1]]
    for _ in range(4):
        keys("shift+Tab")
        moved = wait_for(
            "the focus moved back, to one control",
            lambda: focused_widget(app) not in (None, back[-1]),
        )
        if not moved:
            fail(f"focused at once: {focused(app)}")
            break
        back.append(focused_widget(app))
    check(back == list(reversed(order)), f"Shift+Tab goes back another way: {back}")
    # Ctrl+F opens the find bar with its named field focused.
    keys("ctrl+f")
    wait_for("the find field named and focused", lambda: focused_widget(app) == ("text", "Suchen"))
    return proc


def main():
    what, program, where = sys.argv[1:4]
    listen()
    pump(0.5)  # the registry and the bus are up before the program asks for them
    proc = exercise(program, where) if what == "exercise" else workshop(program, where)
    proc.terminate()
    proc.wait(10)
    if FAILURES:
        print(f"    {len(FAILURES)} failed", flush=True)
        sys.exit(1)


main()
