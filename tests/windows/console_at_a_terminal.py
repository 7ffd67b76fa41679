#!/usr/bin/env python3
"""dbmaint.exe at a Windows console, as Wine gives one on a terminal.

Usage: console_at_a_terminal.py WINE DBMAINT_EXE EXAMPLE_SDS

Names and texts are typed through the wide console calls: a name outside
the console's code page is taken whole, a text for the database is stored in
the game's code page and one it cannot hold is refused and asked for again.
What is shown, the game's texts and the file names alike, is shown in the
terminal's characters."""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

TIMEOUT = 60
# What a terminal is told besides the text: colours, cursor moves, titles.
CONTROL = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(\x07|\x1b\\)|[@-Z\\-_])")


def shown(raw):
    return CONTROL.sub(b"", raw).replace(b"\r", b"").decode("utf-8", "replace")


class Terminal:
    """One run of a program on a pseudo-terminal of its own."""

    def __init__(self, argv, folder):
        env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # Wide enough that no line of the program's is wrapped.
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
            os.chdir(folder)
            os.execvpe(argv[0], argv, env)
        self.output = b""
        self.seen = 0  # how much of what was shown the prompts so far took

    def read_until(self, text):
        """Waits for `text` to be shown after the last prompt waited for."""
        deadline = time.monotonic() + TIMEOUT
        while (at := shown(self.output).find(text, self.seen)) < 0:
            if time.monotonic() > deadline or not self._read(deadline):
                sys.exit(f"FAILED: no {text!r} after:\n{shown(self.output)[self.seen:]}")
        self.seen = at + len(text)

    def type_line(self, line):
        # The console takes the terminal's keys once it has made the terminal
        # pass them one by one; what is typed before that arrives as lines.
        deadline = time.monotonic() + TIMEOUT
        while termios.tcgetattr(self.fd)[3] & termios.ICANON and time.monotonic() < deadline:
            time.sleep(0.05)
        os.write(self.fd, line.encode("utf-8") + b"\r")

    def finish(self):
        deadline = time.monotonic() + TIMEOUT
        while self._read(deadline):
            pass
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status), shown(self.output)

    def _read(self, deadline):
        ready, _, _ = select.select([self.fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            return False
        try:
            got = os.read(self.fd, 4096)
        except OSError:
            return False
        self.output += got
        return bool(got)


def check(condition, what, output):
    if not condition:
        sys.exit(f"FAILED: {what}\n{output}")


def main():
    wine, exe, example = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    folder = tempfile.mkdtemp(prefix="console ")
    try:
        shutil.copy(example, os.path.join(folder, "in.sds"))
        output_name = "вывод ё.sds"
        run = Terminal([wine, exe, "in.sds"], folder)
        for prompt, answer in [
            ("(pick one: C, E, or R)?", "E"),
            ("name of the output db file", output_name),
            ("choice>", "P"),
            ("player name for the character", "Alice"),
            ("to end this segment", "N"),
            ("(currently:Alice)", "Жора"),
            ("please type the text again", "Žofie"),
            ("to end this segment", "S"),
            ("(Y or N)", "N"),
            ("choice>", "Q"),
        ]:
            run.read_until(prompt)
            run.type_line(answer)
        status, output = run.finish()
        check(status == 0, f"the edit ended with status {status}", output)
        check('The game cannot store "Ж" (U+0416); please type the text again\n'
              "Enter their new character name (currently:Alice)\n" in output,
              "the refusal names the character as typed", output)
        with open(os.path.join(folder, output_name), "rb") as written:
            check(b"\x05\x00\x00\x00\x8eofie" in written.read(),
                  "Žofie is stored in the game's code page", output)

        run = Terminal([wine, exe, "--diff", "in.sds", output_name], folder)
        status, output = run.finish()
        check(status == 1, f"the diff ended with status {status}", output)
        check(f"Comparing in.sds with {output_name}\n" in output, "the name is shown", output)
        check('name: "Alice" -> "Žofie"\n' in output, "the captain is shown", output)
    finally:
        shutil.rmtree(folder)
    print("dbmaint.exe at a console: typed and shown in the terminal's characters")


main()
