#!/usr/bin/env python3
"""Writes the Windows package's readme.txt from a template and the Linux readme, so that
the text the two share has one source.

In the template, a line "{{HEADING}}" becomes that section of the Linux readme (its
heading, its underline and its text up to the next heading), "{{HEADING -Opening}}" the
same without the paragraph that begins with "Opening", and "{{top}}" the text before the
first heading; @PROJECT_VERSION@ is the version. Lines end in CR LF, as Windows text does.

    make_readme.py LINUX_README TEMPLATE VERSION OUTPUT
"""
import os
import re
import sys


def sections(text):
    """The readme's sections by heading: a heading is a line under which stand dashes."""
    lines = text.split("\n")
    found = {"top": []}
    current = "top"
    for i, line in enumerate(lines):
        following = lines[i + 1] if i + 1 < len(lines) else ""
        if line.strip() and re.fullmatch(r"-{3,}", following):
            current = line
            found[current] = []
        found[current].append(line)
    return {name: "\n".join(body).strip("\n") + "\n" for name, body in found.items()}


def without_paragraph(text, opening):
    paragraphs = text.split("\n\n")
    kept = [p for p in paragraphs if not p.startswith(opening)]
    if len(kept) == len(paragraphs):
        raise SystemExit(f'make_readme: no paragraph begins "{opening}"')
    return "\n\n".join(kept)


def main(linux_readme, template, version, output):
    with open(linux_readme, encoding="utf-8") as f:
        parts = sections(f.read().replace("\r\n", "\n"))
    out = []
    with open(template, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            m = re.fullmatch(r"\{\{([^}]+?)(?: -([^}]+))?\}\}", line)
            if not m:
                out.append(line.replace("@PROJECT_VERSION@", version) + "\n")
                continue
            name, opening = m.group(1), m.group(2)
            if name not in parts:
                raise SystemExit(f'make_readme: {linux_readme} has no section "{name}"')
            part = parts[name]
            out.append(without_paragraph(part, opening) if opening else part)
    text = "".join(out).rstrip("\n") + "\n"
    # Written whole, then put in place.
    with open(output + ".tmp", "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
