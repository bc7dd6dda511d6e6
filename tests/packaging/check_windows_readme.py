#!/usr/bin/env python3
"""The Windows readme, made from its template and the Linux readme, speaks of Windows
only, in Windows text; a section the template names that the Linux readme lacks stops
the build rather than leaving a hole.

    check_windows_readme.py MAKE_README LINUX_README TEMPLATE
"""
import os
import subprocess
import sys
import tempfile

make_readme, linux_readme, template = sys.argv[1:4]
failures = []


def make(readme, out):
    return subprocess.run([sys.executable, make_readme, readme, template, "9.8.7", out],
                          capture_output=True, text=True)


with tempfile.TemporaryDirectory() as tmp:
    out = os.path.join(tmp, "readme.txt")
    made = make(linux_readme, out)
    if made.returncode != 0:
        sys.exit(f"make_readme failed: {made.stderr}")
    data = open(out, "rb").read()
    if data.replace(b"\r\n", b"").count(b"\n") or b"\r" in data.replace(b"\r\n", b""):
        failures.append("a line does not end in CR LF")
    text = data.decode("utf-8")
    for wanted in ["%APPDATA%\\Vellamund\\VLM.ini", "%LOCALAPPDATA%\\Programs\\Vellamund",
                   "vellamund-9.8.7-windows-x86_64-setup.exe", "Notepad", "vellamund.exe FILE.txt",
                   "Uninstall", "THE FILE FORMAT", "Frequencies may be", "KEYS", "--seed 42"]:
        if wanted not in text:
            failures.append(f"lacks {wanted!r}")
    for linux in ["~/.config", "XDG", "xdg-open", "made on Windows loads here", '"vellamund FILE.txt"',
                  "{{", "@PROJECT_VERSION@"]:
        if linux in text:
            failures.append(f"speaks of {linux!r}")

    # A Linux readme whose nested-file section was renamed.
    renamed = os.path.join(tmp, "renamed.txt")
    with open(linux_readme, encoding="utf-8") as f:
        open(renamed, "w", encoding="utf-8").write(f.read().replace("NESTED FILES", "COMBINED FILES"))
    broken = make(renamed, os.path.join(tmp, "broken.txt"))
    if broken.returncode == 0 or "NESTED FILES" not in broken.stderr:
        failures.append("a missing section did not stop it: " + broken.stderr)
    if os.path.exists(os.path.join(tmp, "broken.txt")):
        failures.append("a failed run left a readme")

for failure in failures:
    print("Windows readme:", failure)
sys.exit(1 if failures else 0)
