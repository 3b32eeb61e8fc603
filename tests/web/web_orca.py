#!/usr/bin/env python3
"""The web page as a blind user meets it: Firefox showing the page under the screen reader Orca, in an
X server of its own with a D-Bus session and the accessibility bus, worked only by keys.

Orca speaks into no sound device: the session of the desktop's screen-reader test collects what it
says. The test checks that Orca reads the number field by its name as the focus enters it, and says
the window core's announcement of each result from the page's live region.
"""

import argparse
import json
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from velmora_e2e import Failure, check, end_with_this_test  # noqa: E402
from velmora_orca import Session, say  # noqa: E402

# A profile that starts straight into the page, and reaches no host but this machine.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.tabs.warnOnClose": False,
    # No first-run tab of its own (the privacy notice, the welcome page) to take the focus.
    "datareporting.policy.firstRunURL": "",
    "startup.homepage_welcome_url": "about:blank",
    "startup.homepage_welcome_url.additional": "",
    "browser.startup.homepage": "about:blank",
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
    "browser.uitour.enabled": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "127.0.0.1",
    "network.proxy.allow_hijacking_localhost": False,
}


def core_announcements(tool, entries):
    """The window core's announcement of each entry."""
    output = subprocess.run([tool, "10", *entries], check=True, capture_output=True, text=True).stdout
    return [answer["announcement"] for answer in json.loads(output)["answers"]]


def heard(session, what, start, holds):
    """The first utterance since `start` of which `holds` is true, once Orca has said it."""
    said = session.speech.wait_for(what, start, lambda said: any(holds(s) for s in said))
    spoken = next(s for s in said if holds(s))
    print(f"ok: {what}: {spoken!r}", flush=True)
    return spoken


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built page")
    parser.add_argument("--server", required=True, help="the page's server, serve.mjs")
    parser.add_argument("--dots", required=True, help="velmora_readout_dots, for the core's announcements")
    parser.add_argument("--artifacts", help="where to keep Orca's log when a check fails")
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside"))
    entries = ["42", "117", "129"]
    sentences = core_announcements(options.dots, entries)

    with tempfile.TemporaryDirectory(prefix="velmora-web-orca-") as folder:
        work = Path(folder)
        session = Session(work)
        try:
            session.start_session()
            server = subprocess.Popen(["node", options.server, options.site], stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, preexec_fn=end_with_this_test)
            session.children.append(server)
            url = server.stdout.readline().decode().strip()
            check(url.startswith("http://127.0.0.1:"), f"the page is served at {url}")

            profile = work / "firefox"
            profile.mkdir()
            (profile / "user.js").write_text(
                "".join(f'user_pref("{name}", {json.dumps(value)});\n' for name, value in FIREFOX_PREFS.items()))
            start = session.speech.count()
            session.spawn(["firefox-esr", "--no-remote", "--new-instance", "--profile", str(profile), url],
                          dict(session.env, GNOME_ACCESSIBILITY="1", MOZ_ENABLE_WAYLAND="0"))
            heard(session, "Orca reads the page", start, lambda s: "Velmora" in s)

            # The page puts the focus into the number field, as the desktop window does. Whether Orca then
            # reads the page in its browse mode or passes the keys on to the field depends on when the
            # focus came: its command toggles the mode until it passes them on.
            heard(session, "Orca reads the number field by its name", start, lambda s: "Bank program number" in s)
            # Orca may also switch to focus mode of itself while it catches up with the focus, just before
            # it handles the command; so the mode is the last one said once it has handled the command.
            for _ in range(2):
                said = say(session, "Insert+a")
                modes = [s for s in said if s.startswith("Focus mode") or s == "Browse mode"]
                check(modes, f"Orca changes its mode: {modes[-1] if modes else said}")
                # A second press soon after the first makes the focus mode sticky, which passes keys on too.
                if modes[-1].startswith("Focus mode"):
                    break

            for entry, sentence in zip(entries, sentences):
                start = session.speech.count()
                session.keys("ctrl+a")
                session.type(entry)
                heard(session, f"after {entry!r} Orca says the core's announcement", start,
                      lambda s, want=sentence: want in s)
        except Failure as failure:
            print(f"FAILED: {failure}", flush=True)
            if options.artifacts:
                session.keep_logs(Path(options.artifacts))
            return 1
        finally:
            session.close()
    print("all screen-reader checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
