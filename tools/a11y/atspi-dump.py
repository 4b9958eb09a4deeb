#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the accessible tree of a running Morvane as a screen reader receives it, and checks
that the table speaks: a window, 52 named cards, the stock with its count, and a card
offering the press action.

    atspi-dump.py [--wait SECONDS] [--press]

--press presses the first card that offers it and prints the tree again. Exits 1 when a
check fails, 2 when no Morvane is found on the accessibility bus."""

import argparse
import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# This version of the bindings has no other name for an action's name yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

CARD_NAME = re.compile(
    r"^(Waste, )?(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of "
    r"(clubs|diamonds|hearts|spades)$")
STOCK_NAME = re.compile(r"^Stock, (\d+) cards?$")


def find_application(wait):
    deadline = time.monotonic() + wait
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and (app.get_name() or "").lower().startswith("morvane"):
                return app
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def states_of(node):
    names = []
    state_set = node.get_state_set()
    for state in (Atspi.StateType.VISIBLE, Atspi.StateType.SHOWING, Atspi.StateType.ENABLED,
                  Atspi.StateType.FOCUSABLE, Atspi.StateType.SELECTED):
        if state_set.contains(state):
            names.append(state.value_nick)
    return names


def actions_of(node):
    if "Action" not in node.get_interfaces():
        return []
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def walk(node, depth, lines, cards):
    role = node.get_role_name()
    name = node.get_name() or ""
    description = node.get_description() or ""
    actions = actions_of(node)
    lines.append("%s%s %r%s [%s]%s" % (
        "  " * depth, role, name, (" - " + description) if description else "",
        ",".join(states_of(node)), (" actions: " + ",".join(actions)) if actions else ""))
    if role == "push button" and (CARD_NAME.match(name) or STOCK_NAME.match(name) or name == "Face-down card"):
        cards.append((node, name, actions))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, lines, cards)


def dump(app):
    lines, cards = [], []
    walk(app, 0, lines, cards)
    print("\n".join(lines))
    return cards


def check(app, cards):
    failures = []
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    if not any(w is not None and w.get_role() in (Atspi.Role.FRAME, Atspi.Role.WINDOW) for w in windows):
        failures.append("the main window is no window: %s" % [w.get_role_name() for w in windows if w])
    if len(cards) != 52:
        failures.append("%d named cards, not 52" % len(cards))
    if not any(STOCK_NAME.match(name) for _, name, _ in cards):
        failures.append("no stock named with its count")
    if not any(action.lower() == "press" for _, _, actions in cards for action in actions):
        failures.append("no card offers the press action")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wait", type=float, default=20)
    parser.add_argument("--press", action="store_true")
    options = parser.parse_args()

    app = find_application(options.wait)
    if app is None:
        print("atspi-dump: no Morvane on the accessibility bus", file=sys.stderr)
        return 2
    cards = dump(app)
    failures = check(app, cards)
    if options.press:
        for node, name, actions in cards:
            if actions:
                print("\npressing %r" % name)
                node.do_action(0)
                time.sleep(2)
                cards = dump(app)
                break
    for failure in failures:
        print("atspi-dump: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
