"""What a screen reader hears of a run, through AT-SPI: the window is started
on an X display with the accessibility bus of this D-Bus session, the power
is set and Button2 pressed through their accessible interfaces, and every
event the window sends is recorded until the run has ended.

usage: screen_reader.py VARNOK   (DISPLAY and DBUS_SESSION_BUS_ADDRESS set,
xdotool on PATH)
Exit status: 0 as expected, 1 not, 77 when AT-SPI is not to be had here.
"""
import os
import subprocess
import sys
import warnings

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:
    print(f"screen_reader: no AT-SPI bindings ({missing})", file=sys.stderr)
    sys.exit(77)

TIMEOUT_MS = 60000
events = []  # (type, role, name, text)


def record(event):
    source = event.source
    try:
        role, name = source.get_role_name(), source.get_name()
    except GLib.Error:
        role, name = "?", "?"
    text = event.any_data if isinstance(event.any_data, str) else ""
    events.append((event.type, role, name, text))


def find(node, role, name):
    if node.get_role_name() == role and node.get_name() == name:
        return node
    for index in range(node.get_child_count()):
        found = find(node.get_child_at_index(index), role, name)
        if found is not None:
            return found
    return None


def window_application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == "varnok":
            return application
    return None


def press(button):
    with warnings.catch_warnings():  # get_action_name, the one this version has
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(button, index)
                 for index in range(Atspi.Action.get_n_actions(button))]
    return "Press" in names and Atspi.Action.do_action(button, names.index("Press"))


def main():
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        print("screen_reader: needs a D-Bus session and a display", file=sys.stderr)
        return 77
    Atspi.init()
    listener = Atspi.EventListener.new(record)
    for kind in ("object:text-changed", "object:property-change:accessible-name", "focus:"):
        listener.register(kind)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    window = subprocess.Popen([sys.argv[1]], env=environment)
    loop = GLib.MainLoop()
    state = {"started": False, "failure": "the run did not end in time"}

    def step():
        try:
            return advance()
        except (GLib.Error, subprocess.SubprocessError) as error:
            state["failure"] = f"the window could not be driven: {error}"
            loop.quit()
            return False

    def advance():
        if not state["started"]:
            application = window_application()
            if application is None:
                return True
            power = find(application, "spin button", "Power")
            button = find(application, "push button", "Button2, method 2")
            if power is None or button is None:
                return True
            # With no window manager, the window has the keyboard only when
            # given it.
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Varnok",
                            "windowfocus", "--sync"], check=True, timeout=30)
            Atspi.Value.set_current_value(power, 8.0)
            state["started"] = press(button)
            return True
        status = [e for e in events if e[1] == "status bar"]
        if sum(1 for e in status if e[0] == "object:text-changed:insert") >= 2:
            state["failure"] = None
            loop.quit()
            return False
        return True

    GLib.timeout_add(100, step)
    GLib.timeout_add(TIMEOUT_MS, loop.quit)
    loop.run()
    window.terminate()
    window.wait()
    for event in events:
        print("\t".join(event))
    if state["failure"] is not None:
        print(f"screen_reader: {state['failure']}", file=sys.stderr)
        return 1
    return check()


def check():
    told = [e[3] for e in events if e[1] == "status bar" and e[0] == "object:text-changed:insert"]
    renamed = [e for e in events if e[1] == "status bar" and "accessible-name" in e[0]]
    focus = [e[2] for e in events if e[0].startswith("focus")]
    problems = []
    if len(told) != 2 or told[0] != "Method 2, N = 8, running":
        problems.append(f"the status bar told {told}")
    elif not told[1].startswith("Total run time  ") or not told[1].endswith(" seconds "):
        problems.append(f"the status bar's last message is {told[1]!r}")
    if renamed:
        problems.append(f"the status bar was renamed {len(renamed)} times")
    if focus[-2:] != ["STOP", "Button2, method 2"]:
        problems.append(f"the focus went to {focus}")
    for problem in problems:
        print(f"screen_reader: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
