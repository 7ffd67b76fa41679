#!/usr/bin/env python3
"""Runs the README's edit through JSON exactly as it stands: each "$ " line
of its console block in a folder holding the multiplayer example, comparing
every line the commands print; then the same with the Python lines in place
of the jq line. Usage: json_edit.py README DBMAINT_FOLDER EXAMPLES_FOLDER"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def section(readme, heading):
    start = readme.index(heading + "\n")
    end = readme.find("\n### ", start + len(heading))
    return readme[start:end if end != -1 else len(readme)]


def fenced(text, language):
    match = re.search(r"```" + language + r"\n(.*?)```", text, re.S)
    if match is None:
        sys.exit(f"no ```{language} block")
    return match.group(1)


def run(commands, folder, path):
    """The console of the commands, each echoed as "$ command"."""
    console = ""
    for command in commands:
        console += "$ " + command + "\n"
        done = subprocess.run(command, shell=True, cwd=folder, capture_output=True, text=True,
                              env=dict(os.environ, PATH=path))
        console += done.stdout + done.stderr
    return console


def main():
    readme_name, dbmaint_folder, examples = sys.argv[1:4]
    with open(readme_name, encoding="utf-8") as f:
        text = section(f.read(), "### Editing through JSON")
    shown = fenced(text, "console")
    commands = [line[2:] for line in shown.splitlines() if line.startswith("$ ")]
    python = fenced(text, "python")
    path = os.path.abspath(dbmaint_folder) + os.pathsep + os.environ.get("PATH", "")
    failed = False
    for way in ("jq", "python"):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copy(os.path.join(examples, "multiplayer.sds"), folder)
            with open(os.path.join(folder, "edit.py"), "w", encoding="utf-8") as f:
                f.write(python)
            ran = commands if way == "jq" else [
                "python3 edit.py" if c.startswith("jq ") else c for c in commands]
            console = run(ran, folder, path)
            expected = shown if way == "jq" else shown.replace(
                "$ " + next(c for c in commands if c.startswith("jq ")), "$ python3 edit.py")
            if console != expected:
                failed = True
                print(f"The edit through {way} printed:\n{console}\nThe README shows:\n{expected}")
    sys.exit(1 if failed else 0)


main()
