#!/usr/bin/python3
"""Prints what AT-SPI tells of a running program's accessible objects, one JSON object a line: its
role, its name, whether it takes the focus, its text, the word and the sentence that AT-SPI gives at
the text's end (where a screen reader's word query once went unanswered for good), the names of its
actions and whether it offers a value to set.

Run with the Python whose GObject bindings reach AT-SPI (Debian's python3-gi and gir1.2-atspi-2.0), in
the session of the program: the environment names its D-Bus session, which leads to the accessibility
bus.
"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def items_at_end(text):
    """The word and the sentence at the end of a text, or the error that the query met."""
    count = text.get_character_count()
    items = {}
    # The boundary kinds that Orca asks with.
    for name, boundary in (("word", Atspi.TextBoundaryType.WORD_START),
                           ("sentence", Atspi.TextBoundaryType.SENTENCE_START)):
        try:
            items[name] = text.get_text_at_offset(count, boundary).content
        except GLib.Error as error:
            items[name] = f"error: {error.message}"
    return items


def objects(node):
    yield node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from objects(child)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: atspi_objects.py PROCESS-ID")
    process = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None or application.get_process_id() != process:
            continue
        for node in objects(application):
            text = node.get_text_iface()
            action = node.get_action_iface()
            print(json.dumps({"role": node.get_role_name(), "name": node.get_name(),
                              "focusable": node.get_state_set().contains(Atspi.StateType.FOCUSABLE),
                              "text": text.get_text(0, text.get_character_count()) if text else None,
                              "at_end": items_at_end(text) if text else None,
                              "actions": [action.get_action_name(i) for i in range(action.get_n_actions())]
                              if action else [],
                              "value": node.get_value_iface() is not None}))
        return 0
    sys.exit(f"no application of process {process} on the accessibility bus")


if __name__ == "__main__":
    sys.exit(main())
