#!/usr/bin/env python3
"""Writes the C++ header of the interface texts and the profile keys of every language.

Reads the English source catalogue (voltrane.pot), one gettext catalogue per other language
(<code>.po) and one profile key file per language (<code>.keys), and writes a header that lists, per
language, the translated texts (table, row, text) and the profile keys (row, key). Each message's
context names its table and row ("Main 10"). A message without a translation (empty or fuzzy) is left
out, so the program shows its English text.

Usage: generate_texts.py OUTPUT POT KEYS_DIR [PO...]"""

import os
import re
import sys


def fail(where, why):
    sys.exit(f"{where}: {why}")


def unquote(literal, where):
    """The text of a catalogue string literal "..." with its C escapes."""
    if len(literal) < 2 or literal[0] != '"' or literal[-1] != '"':
        fail(where, f"expected a quoted string, found {literal!r}")
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    out, i, body = [], 0, literal[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\":
            i += 1
            if i == len(body) or body[i] not in escapes:
                fail(where, f"unknown escape in {literal!r}")
            c = escapes[body[i]]
        elif c == '"':
            fail(where, f"unescaped quote in {literal!r}")
        out.append(c)
        i += 1
    return "".join(out)


def read_catalogue(path):
    """The messages of a .po or .pot file: {(table, row): (source, translation)}."""
    messages = {}
    entry, field, fuzzy = {}, None, False

    def finish(lineno):
        nonlocal entry, field, fuzzy
        if "msgid" in entry and "msgctxt" in entry:
            match = re.fullmatch(r"([A-Za-z]+) ([0-9]+)", entry["msgctxt"])
            if not match:
                fail(f"{path}:{lineno}", f"context {entry['msgctxt']!r} is not 'Table row'")
            key = (match.group(1), int(match.group(2)))
            if key in messages:
                fail(f"{path}:{lineno}", f"context {entry['msgctxt']!r} appears twice")
            messages[key] = (entry["msgid"], "" if fuzzy else entry.get("msgstr", ""))
        elif entry.get("msgid", "") != "":
            fail(f"{path}:{lineno}", "a message without its context (msgctxt 'Table row')")
        entry, field, fuzzy = {}, None, False

    with open(path, encoding="utf-8") as lines:
        for lineno, line in enumerate(lines, 1):
            line = line.strip()
            where = f"{path}:{lineno}"
            if not line:
                finish(lineno)
            elif line.startswith("#~"):
                continue  # an obsolete message
            elif line.startswith("#,"):
                fuzzy = "fuzzy" in (flag.strip() for flag in line[2:].split(","))
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                if field is None:
                    fail(where, "a continued string without its keyword")
                entry[field] += unquote(line, where)
            else:
                keyword, _, literal = line.partition(" ")
                if keyword not in ("msgctxt", "msgid", "msgstr"):
                    fail(where, f"unknown keyword {keyword!r}")
                if keyword == "msgctxt" and "msgid" in entry:
                    finish(lineno)
                field = keyword
                entry[field] = unquote(literal.strip(), where)
        finish(lineno + 1)
    return messages


def read_keys(path):
    """The profile keys of a .keys file: {row: key}."""
    keys = {}
    with open(path, encoding="utf-8") as lines:
        for lineno, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            match = re.fullmatch(r'([0-9]+) "([^"]*)"', line)
            if not match or not match.group(2):
                fail(f"{path}:{lineno}", 'expected: row "key"')
            row = int(match.group(1))
            if row in keys:
                fail(f"{path}:{lineno}", f"row {row} appears twice")
            keys[row] = match.group(2)
    return keys


def cxx(text):
    return 'u"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace(
        "\t", "\\t") + '"'


def identifier(code):
    return re.sub(r"[^A-Za-z0-9]", "_", code)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    output, pot, keys_dir, po_files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    source = read_catalogue(pot)
    languages = {"en": {key: text for key, (text, _) in source.items()}}
    for path in sorted(po_files):
        code = os.path.splitext(os.path.basename(path))[0]
        translated = {}
        for key, (text, translation) in read_catalogue(path).items():
            if key not in source:
                fail(path, f"context '{key[0]} {key[1]}' is not in {pot}")
            if source[key][0] != text:
                fail(path, f"context '{key[0]} {key[1]}' translates {text!r}, not {source[key][0]!r}")
            if translation:
                translated[key] = translation
        languages[code] = translated

    out = ["// Written by tools/generate_texts.py from po/ and settings/profile_keys/ at build time.",
           "#pragma once", "", '#include "settings/text_sources.h"', "",
           "namespace voltrane::generated {", ""]
    rows = []
    for code in sorted(languages):
        name = identifier(code)
        keys_path = os.path.join(keys_dir, code + ".keys")
        if not os.path.exists(keys_path):
            fail(keys_path, f"language {code} has texts but no profile keys")
        if languages[code]:
            out.append(f"inline constexpr TextEntry kTexts_{name}[] = {{")
            out += [f"    {{TextTable::{table}, {row}, {cxx(text)}}},"
                    for (table, row), text in sorted(languages[code].items())]
            out.append("};")
        else:
            out.append(f"inline constexpr std::span<const TextEntry> kTexts_{name};")
        keys = read_keys(keys_path)
        if not keys:
            fail(keys_path, "no profile keys")
        out.append(f"inline constexpr KeyEntry kKeys_{name}[] = {{")
        out += [f"    {{{row}, {cxx(key)}}}," for row, key in sorted(keys.items())]
        out += ["};", ""]
        rows.append(f'    {{"{code}", kTexts_{name}, kKeys_{name}}},')
    for path in sorted(os.listdir(keys_dir)):
        if path.endswith(".keys") and path[:-5] not in languages:
            fail(os.path.join(keys_dir, path), "profile keys of a language without texts")
    out += ["inline constexpr LanguageSources kLanguageSources[] = {"] + rows + ["};", "",
                                                                             "}  // namespace voltrane::generated", ""]
    text = "\n".join(out)
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text:
        os.makedirs(os.path.dirname(output), exist_ok=True)
        with open(output, "w", encoding="utf-8") as file:
            file.write(text)


if __name__ == "__main__":
    main()
