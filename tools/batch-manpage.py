#!/usr/bin/env python3
"""Writes the man page of morvel-batch from its own --help texts.

    batch-manpage.py MORVEL_BATCH VERSION OUTPUT

The page holds the general --help (usage, description, options, commands, the options applied to every
document) and, for every command listed there, the options of `morvel-batch COMMAND --help`.
"""
import re
import subprocess
import sys

ENTRY = re.compile(r"^  (\S(?:.*?\S)?)\s{2,}(\S.*)$")
HEADING = re.compile(r"^(\S.*):$")


def help_text(batch, *args):
    run = subprocess.run([batch, *args, "--help"], capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


def roff(text):
    """Escapes text for a roff line: backslashes, hyphens of options, and a leading dot or quote."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def entry(term, description):
    return [".TP", "\\fB" + roff(term) + "\\fR", roff(description)]


def general(lines):
    """The general --help: usage, description, option and command tables, closing notes."""
    usage = lines[0].split(":", 1)[1].strip().split(" ", 1)
    out = [".SH SYNOPSIS", ".B " + roff(usage[0]), roff(usage[1]), ".SH DESCRIPTION"]
    commands = []
    section = None
    for line in lines[1:]:
        if not line.strip():
            continue
        heading, item = HEADING.match(line), ENTRY.match(line)
        if heading:
            section = heading.group(1)
            out += [".SH " + roff(section.upper())]
        elif item:
            if section is None and not out[-1].startswith(".SH OPTIONS"):
                out += [".SH OPTIONS"]
                section = "Options"
            if section == "Commands":
                commands.append(item.group(1))
            out += entry(item.group(1), item.group(2))
        else:
            out += [".PP", roff(line.strip())]
    return out, commands


def command(batch, name):
    """The section of one command: its usage, what it does and its own options."""
    lines = help_text(batch, name)
    out = [".SS " + roff(name), ".B " + roff(lines[0].split(":", 1)[1].strip())]
    section = None
    for line in lines[1:]:
        if not line.strip():
            continue
        heading, item = HEADING.match(line), ENTRY.match(line)
        if heading:
            section = heading.group(1)
        elif item and section == "Options":
            out += entry(item.group(1), item.group(2))
        elif not item and section is None:
            out += [".PP", roff(line.strip())]
    return out


# The files of the encodings and the document state, which --help does not describe.
FILES = [
    ".SH FILES",
    ".TP", "\\fIENC\\fR.menc",
    roff("An encoding: what a fitted run (--save-encoding, fit) needs to encode other files as it encoded its "
         "test file: the settings, the training file's columns, class column, missing mark and continuous "
         "flags, the class numbering and per converted column its value tables (codes, random texts, counts "
         "or probabilities) or the standardization figures. Text, one key and its tab-separated fields a line, "
         "version 1, ended by a line \"end\"; apply refuses a file that is cut short, of another version or "
         "inconsistent, naming the line. The help page batch.html describes every line."),
    ".TP", "\\fIPART\\fR.mpart",
    roff("The summary of one part of a dataset (fit --part): the same lines with the part's class and value "
         "counts; fit --merge combines summaries, in the order given, into the encoding of the whole."),
    ".TP", "\\fIFILE\\fR.mdoc",
    roff("A document state: read or written by any command in place of a dataset file, it holds the document "
         "as it stands (every cell, a cell never assigned too, the column names, the format, the class column, "
         "the missing mark, the continuous flags and the text encoding), so that commands run one after "
         "another find the document as the one before left it, whatever a dataset layout could carry. Text "
         "in the form of the encoding file, version 1, then a line per row, ended by a line \"end\"; "
         "docs/document-state-format.md describes the lines."),
]


def main():
    batch, version, output = sys.argv[1:4]
    lines = help_text(batch)
    body, commands = general(lines)
    description = next((l.strip() for l in lines[1:] if l.strip()), "")
    page = ['.TH MORVEL\\-BATCH 1 "" "Morvel %s" "User Commands"' % version,
            ".SH NAME", "morvel\\-batch \\- " + roff(description[0].lower() + description[1:].rstrip("."))]
    page += body
    page += [".SH COMMAND OPTIONS"]
    for name in commands:
        page += command(batch, name)
    page += FILES
    page += [".SH SEE ALSO", "\\fBmorvel\\fR, the desktop program, and its help (F1)."]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
