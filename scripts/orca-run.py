#!/usr/bin/env python3
"""Plays a program under the Orca screen reader and prints what Orca said.

    scripts/orca-run.py [--display :N] [--wait SECONDS] [--start SECONDS]
                        [--cwd DIR] -- PROGRAM [ARGUMENTS...]

The steps come on standard input, one a line: a label, a tab, then the keys,
separated by spaces. A key is an xdotool key name (Tab, Right, F5, ctrl+z,
alt+g ...), "type:TEXT" types TEXT, "wait:SECONDS" waits. Empty lines and
lines starting with "#" are skipped. For each step the output is a line
"### LABEL" and then one line for each utterance Orca spoke during it. The
block "### start" holds what was spoken while the program started.

Everything the run needs is started for it alone and stopped after it: an
Xvfb display, a session bus with the accessibility bus, the openbox window
manager, Orca with its debug output, and speech-dispatcher with espeak-ng
playing into ALSA's "null" device, so nothing is heard. Orca's words are
taken from its debug output ("SPEECH OUTPUT:" lines), which goes to a
pseudo-terminal so that Orca writes each line at once. Orca starts only
when no other Orca of the same user runs; the run gives it a pgrep that
finds none, so runs on different displays can go side by side. The run uses
the C.UTF-8 locale: Orca's own words are English, the program's as they are.
"""
import argparse
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LanguageDefaultModule "ja" "espeak-ng"
"""

# The pgrep Orca asks whether another Orca runs: another run's Orca on
# another display is none of its business.
PGREP = """#!/bin/sh
case " $* " in
  *" -x orca "*) exit 1 ;;
esac
exec /usr/bin/pgrep "$@"
"""

# "SPEECH OUTPUT: 'words'", perhaps followed by the voice: " {'established': ...}".
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\{.*)?$")


class Session:
    """The private desktop of one run."""

    def __init__(self, display, folder):
        self.folder = folder
        self.children = []
        self.display = display
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "run")
        bin_dir = os.path.join(folder, "bin")
        for d in (home, runtime, bin_dir, os.path.join(home, ".config", "speech-dispatcher")):
            os.makedirs(d, exist_ok=True)
        os.chmod(runtime, 0o700)
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        pgrep = os.path.join(bin_dir, "pgrep")
        with open(pgrep, "w") as f:
            f.write(PGREP)
        os.chmod(pgrep, 0o755)
        keep = ("PATH", "USER", "LOGNAME", "SHELL", "TERM")
        self.env = {k: v for k, v in os.environ.items() if k in keep}
        self.env.update(
            DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
            LC_ALL="C.UTF-8", XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            PATH=bin_dir + ":" + os.environ.get("PATH", "/usr/bin:/bin"))
        self.lines = []
        self.lock = threading.Lock()

    def spawn(self, command, cwd=None, stderr=None):
        log = open(os.path.join(self.folder, os.path.basename(command[0]) + ".log"), "ab")
        child = subprocess.Popen(command, env=self.env, cwd=cwd or self.folder,
                                 stdin=subprocess.DEVNULL, stdout=log,
                                 stderr=stderr if stderr is not None else subprocess.STDOUT,
                                 start_new_session=True)
        self.children.append(child)
        return child

    def start(self):
        number = self.display.lstrip(":")
        self.spawn(["Xvfb", self.display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"])
        for _ in range(50):
            if os.path.exists("/tmp/.X11-unix/X" + number):
                break
            time.sleep(0.1)
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=self.env, capture_output=True, text=True,
                             check=True)
        address, pid = bus.stdout.split()[:2]
        self.bus_pid = int(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        time.sleep(1)
        self.spawn(["openbox"])
        time.sleep(1)
        # Orca's debug output on a terminal: written a line at a time.
        master, slave = pty.openpty()
        self.spawn(["orca", "--debug-file=/dev/stderr"], stderr=slave)
        os.close(slave)
        threading.Thread(target=self.read, args=(master,), daemon=True).start()
        for _ in range(120):
            with self.lock:
                if any("Screen reader on" in line for line in self.lines):
                    break
            time.sleep(0.25)
        self.taken = self.count()

    def read(self, fd):
        pending = b""
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *whole, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(l.decode("utf-8", "replace").rstrip("\r") for l in whole)

    def count(self):
        with self.lock:
            return len(self.lines)

    def spoken(self):
        """What Orca said since the last call, one utterance a line."""
        with self.lock:
            new = self.lines[self.taken:]
            self.taken = len(self.lines)
        said = []
        for line in new:
            found = SPEECH.search(line)
            if found:
                said.append(found.group(1))
        return said

    def press(self, keys):
        for key in keys:
            if key.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", "120", key[5:]], env=self.env)
            elif key.startswith("wait:"):
                time.sleep(float(key[5:]))
            else:
                subprocess.run(["xdotool", "key", "--delay", "120", key], env=self.env)
                time.sleep(0.15)

    def stop(self):
        for child in reversed(self.children):
            try:
                os.killpg(child.pid, signal.SIGTERM)
            except OSError:
                pass
        time.sleep(1)
        for child in reversed(self.children):
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except OSError:
                pass
            child.wait()
        try:
            os.kill(self.bus_pid, signal.SIGTERM)
        except OSError:
            pass
        # What the run's programs started on their own (speech-dispatcher
        # leaves its parent's session): every process that names the run's
        # folder.
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    command = f.read().decode("utf-8", "replace")
            except OSError:
                continue
            if self.folder in command:
                try:
                    os.kill(int(entry), signal.SIGTERM)
                except OSError:
                    pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--display", default=":170")
    parser.add_argument("--wait", type=float, default=2.0, help="seconds after each step")
    parser.add_argument("--start", type=float, default=6.0, help="seconds after the start")
    parser.add_argument("--cwd", help="the folder the program starts in (default: an empty one)")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not program:
        parser.error("no program given")
    steps = sys.stdin.read().splitlines()
    folder = tempfile.mkdtemp(prefix="sorabel-orca-run.")
    session = Session(args.display, folder)
    try:
        session.start()
        cwd = args.cwd or tempfile.mkdtemp(dir=folder)
        session.spawn([os.path.abspath(program[0])] + program[1:], cwd=cwd)
        time.sleep(args.start)
        print("### start")
        print("\n".join(session.spoken()))
        for step in steps:
            if not step.strip() or step.startswith("#"):
                continue
            label, _, keys = step.partition("\t")
            session.press(keys.split())
            time.sleep(args.wait)
            print("### " + label)
            for utterance in session.spoken():
                print(utterance)
            sys.stdout.flush()
    finally:
        session.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
