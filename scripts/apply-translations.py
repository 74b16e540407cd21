#!/usr/bin/env python3
"""Fills in a Qt .ts file from TSV rows (context, Chinese source, English; "\\n" for a line
break) and marks those entries finished. A context matches with or without the "mivaro::"
namespace that tr() in the program's classes carries. Entries already finished keep their
English, so the wording stays consistent; a row that would say it differently is listed (use
--overwrite to take the rows' English instead). With --report, only lists the entries still
unfinished and fails when there are any."""
import sys
import xml.etree.ElementTree as ElementTree

NAMESPACE = "mivaro::"


def unescape(text):
    return text.replace("\\r", "\r").replace("\\n", "\n").replace("\\t", "\t")


def read_rows(paths):
    rows = {}
    for path in paths:
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.split("\t")
                if len(fields) != 3:
                    sys.exit(f"{path}:{number}: expected three tab-separated fields")
                context, source, english = (unescape(field) for field in fields)
                rows[(context.removeprefix(NAMESPACE), source)] = english
    return rows


def element_text(element):
    """The text of a .ts element; lupdate writes control characters as <byte value="xd"/>."""
    text = element.text or ""
    for byte in element:
        value = byte.get("value")
        code = int(value[1:], 16) if value.startswith("x") else int(value)
        text += chr(code) + (byte.tail or "")
    return text


def set_element_text(element, text):
    for byte in list(element):
        element.remove(byte)
    pieces = text.split("\r")
    element.text = pieces[0]
    for piece in pieces[1:]:
        byte = ElementTree.SubElement(element, "byte", value="xd")
        byte.tail = piece


def messages(tree):
    for context in tree.getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            yield name, message


def unfinished(tree):
    return [(name, element_text(message.find("source")))
            for name, message in messages(tree)
            if message.find("translation").get("type") is not None]


def main():
    if sys.argv[1] == "--report":
        tree = ElementTree.parse(sys.argv[2])
        left = unfinished(tree)
        for name, source in left:
            print(f"unfinished: {name}\t{source!r}")
        sys.exit(1 if left else 0)

    arguments = sys.argv[1:]
    overwrite = "--overwrite" in arguments
    if overwrite:
        arguments.remove("--overwrite")
    ts_path, tsv_paths = arguments[0], arguments[1:]
    rows = read_rows(tsv_paths)
    tree = ElementTree.parse(ts_path)
    used = set()
    for name, message in messages(tree):
        key = (name.removeprefix(NAMESPACE), element_text(message.find("source")))
        if key not in rows:
            continue
        translation = message.find("translation")
        used.add(key)
        finished = translation.get("type") is None
        if finished and not overwrite:
            if element_text(translation) != rows[key]:
                print(f"kept: {name}\t{key[1]!r}: {element_text(translation)!r}, "
                      f"not {rows[key]!r}", file=sys.stderr)
            continue
        set_element_text(translation, rows[key])
        translation.attrib.pop("type", None)
    for context, source in sorted(set(rows) - used):
        print(f"not in the sources: {context}\t{source!r}", file=sys.stderr)
    tree.write(ts_path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main()
