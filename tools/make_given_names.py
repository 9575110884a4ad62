#!/usr/bin/env python3
"""Builds src/players/GivenNames.cpp, the built-in list of 5,600 Italian given names.

Usage: make_given_names.py [SEED_FILE] [OUTPUT_FILE]

SEED_FILE is the tab-separated list of given names borne in Italy (name, sex,
weight; upper case UTF-8), by default tools/data/given-names-seed.tsv (see
tools/data/README.md for where it comes from and its licence). OUTPUT_FILE
defaults to src/players/GivenNames.cpp. Paths are taken from the repository
this script stands in, so it runs from any working directory.

The list must have exactly the shape the random players rely on:
  - 5,600 different entries of 7 to 15 lower-case ASCII letters, with fixed counts
    per length;
  - ascending byte order, with fixed first and last ten entries;
  - five entries ending in one byte above 0x7F at fixed positions, two of them
    standing directly before their plain twin.
The seed gives the traditional names; where the counts need more, further forms
are derived the way Italian names are derived (masculine and feminine forms,
diminutives in -ino, -ina, -etto, -etta, -ello, -ella). A greedy choice, best
first and checked against the counts still to fill, then picks, for every stretch of the alphabet between two fixed entries,
the most common names that make every count come out exactly.
The script is deterministic: the same seed always gives the same file.
"""

import csv
import os
import re
import sys
import unicodedata

TOTAL = 5600
LENGTH_COUNTS = {7: 2228, 8: 1733, 9: 996, 10: 433, 11: 133, 12: 46, 13: 18, 14: 11, 15: 2}

FIRST_TEN = [b"abbondanza", b"abbondanzia", b"abbondanzio", b"abbondazio", b"abbondia",
             b"abbondina", b"abbondio", b"abdenago", b"abelarda", b"abelardo"]
LAST_TEN = [b"zelmiro", b"zenaide", b"zenobia", b"zenobio", b"zerbina",
            b"zerbino", b"ziliante", b"zolferino", b"zoraide", b"zoraido"]

# (position counted from 1, entry). The plain twins felicita, liberta and niccolo
# are fixed too, because their places follow from the special entries.
FIXED_INSIDE = [
    (1929, b"felicit\x87"), (1930, b"felicita"),
    (3209, b"libert\x87"), (3210, b"liberta"),
    (3351, b"macall\xcb"),
    (3785, b"niccolo"), (3786, b"niccol\xda"),
    (5279, b"trinit\x87"),
]
# Plain forms that must not be in the list: the two special entries have no twin.
FORBIDDEN = {b"macalle", b"trinita"}
TWIN_BEFORE = {b"felicit\x87": b"felicita", b"libert\x87": b"liberta"}

MINIMUM_BASE_WEIGHT = 2  # names borne by fewer people in the seed are too often misspelt
VOWELS = set("aeiou")
DOUBLES = {c + c for c in "bcdfglmnprstvz"}
CLUSTERS = DOUBLES | {
    a + b for a in "lrnms" for b in "bcdfglmnpqrstvz" if a != b and a + b != "ml"
} | {a + "r" for a in "bcdfgptv"} | {a + "l" for a in "bcfgp"} | {"gn", "ch", "gh", "cq", "dm", "gd"}
# Italian names of a foreign-looking shape
SHAPE_EXCEPTIONS = {"carmine"}


def italian_looking(name):
    """True for names written the Italian way: no j k w x y, h only in ch/gh before
    e or i, q only in qu, vowel at the end, no sound groups foreign to Italian."""
    if name in SHAPE_EXCEPTIONS:
        return True
    if not re.fullmatch(r"[a-z]+", name):
        return False
    if re.search(r"[jkwxy]", name) or name[-1] not in "aeio":
        return False
    if re.search(r"(aa|ee|oo|uu|ii)", name) or re.search(r"[aeiou]{4}", name):
        return False
    if re.search(r"q(?!u)", name) or re.search(r"(?<![cg])h|h(?![ei])", name):
        return False
    # French, Arabic and English spellings that Italian does not use
    if re.search(r"(ou|ae$|ie$|ine$|ette$|ss$|^ss|aou|oe|ue$|ui$|ah|ih|uh|oh)", name) or name.startswith("nh"):
        return False
    consonants = re.findall(r"[^aeiou]+", name)
    for index, run in enumerate(consonants):
        if len(run) == 1:
            continue
        if len(run) > 3:
            return False
        at_start = name.startswith(run)
        if len(run) == 2:
            if run in CLUSTERS or (at_start and run in {"sc", "sp", "st", "sf", "sv", "sm", "sb", "sd", "sg", "sl", "sn", "gn", "ps"}):
                continue
            return False
        # three consonants: a liquid, nasal or s before a stop and r/l (ndr, str, mbr)
        if (run[0] in "lrnms" or run[0] == run[1]) and run[1:] in CLUSTERS and run[2] in "rl":
            continue
        if run in {"sch", "sgh", "cch", "ggh", "nch", "ngh", "rch", "rgh", "lch", "lgh", "scr", "spr", "str", "sfr"}:
            continue
        return False
    return True


def plain_form(raw):
    """The seed's spelling as lower-case ASCII, or None for compound or odd names."""
    raw = raw.strip().rstrip("'`")
    if " " in raw or "-" in raw or "," in raw:
        return None
    text = unicodedata.normalize("NFD", raw)
    text = "".join(ch for ch in text if unicodedata.category(ch) != "Mn").lower()
    return text if re.fullmatch(r"[a-z]+", text) else None


def read_seed(path):
    weights = {}
    with open(path, encoding="utf-8", newline="") as handle:
        for row in csv.DictReader(handle, delimiter="\t"):
            name = plain_form(row["name"])
            if name is None:
                continue
            weights[name] = weights.get(name, 0) + int(row["weight"])
    return without_slips(weights)


def edits(name):
    """Every spelling one slip away: a letter dropped, doubled, changed or two swapped."""
    letters = "abcdefghijklmnopqrstuvwxyz"
    for i in range(len(name) + 1):
        if i < len(name):
            yield name[:i] + name[i + 1:]
            for c in letters:
                yield name[:i] + c + name[i + 1:]
        if i + 1 < len(name):
            yield name[:i] + name[i + 1] + name[i] + name[i + 2:]
        for c in letters:
            yield name[:i] + c + name[i:]


def without_slips(weights):
    """The seed records misspellings next to the names (fracesco, aessandro): a
    name one slip away from a name borne by twenty times as many people is dropped."""
    kept = {}
    for name, weight in weights.items():
        if not any(weights.get(other, 0) >= 20 * weight for other in set(edits(name)) if other != name):
            kept[name] = weight
    return kept


def stem_of(name):
    """The stem that takes a suffix: mario -> mar, lucia -> luc, franco -> franch,
    michele -> michel. None when the name does not end in a vowel after a consonant."""
    if len(name) < 3 or name[-1] not in "aeo":
        return None
    if name.endswith(("io", "ia")) and len(name) >= 4 and name[-3] not in VOWELS:
        stem = name[:-2]
        return stem if stem[-1] != "h" else None
    stem = name[:-1]
    if stem[-1] in VOWELS:
        return None
    # c and g keep their hard sound before i and e with an h: franco -> franchino
    if stem[-1] in "cg" and name[-1] in "ao":
        stem += "h"
    return stem


def derived_forms(name):
    """Masculine and feminine forms and the usual diminutives of a seed name."""
    forms = []
    if name[-1] == "o":
        forms.append(("gender", name[:-1] + "a"))
    elif name[-1] == "a" and not name.endswith("ia"):
        forms.append(("gender", name[:-1] + "o"))
    elif name[-1] == "e":
        forms.append(("gender", name[:-1] + "a"))
    stem = stem_of(name)
    if stem is not None:
        feminine = name[-1] == "a"
        # each diminutive in both genders: Carla gives Carlina and Carlino
        endings = ["ina", "etta", "ella", "otta", "uccia", "uzza", "ino", "etto", "ello", "otto", "uccio", "uzzo"]
        if name.endswith(("io", "ia")):
            # the Latin -ianus names: Lucio, Luciano; Emilia, Emiliana
            endings += ["iana"] if feminine else ["iano", "iana"]
        for ending in endings:
            if stem.endswith(ending[:-1]) or stem[-1] == ending[1] or (ending[0] == "i" and stem[-1] == "h"):
                continue  # no marinino, no ducc-uccio
            forms.append(("diminutive", stem + ending))
    return forms


CLASSIC_ENDINGS = ("ino", "ina", "etto", "etta", "ello", "ella")


def candidates(weights):
    """Every usable name with its rank, best first: names borne in Italy by at
    least five people; then the feminine and masculine forms and the classic
    diminutives of common names; then the rarest names of the seed; then the other
    derived forms. Within a rank, the more people bear the name (or its base), the better."""
    rank = {}

    def offer(name, key):
        if name not in rank or key < rank[name]:
            rank[name] = key

    for name, weight in weights.items():
        if 7 <= len(name) <= 15 and italian_looking(name):
            offer(name, (0 if weight >= 5 else 2, -weight))
    for name, weight in weights.items():
        if not italian_looking(name) or weight < MINIMUM_BASE_WEIGHT:
            continue
        for kind, form in derived_forms(name):
            if not (7 <= len(form) <= 15) or not italian_looking(form) or form in weights:
                continue
            classic = kind == "gender" or form.endswith(CLASSIC_ENDINGS)
            offer(form, (1 if classic and weight >= 100 else 3, -weight))
    return {name.encode("ascii"): key for name, key in rank.items()}


def stretches():
    """The free stretches between fixed entries: (lower bound, upper bound, count)."""
    bounds = [(10, FIRST_TEN[-1])] + FIXED_INSIDE + [(TOTAL - 9, LAST_TEN[0])]
    result = []
    for (position, entry), (next_position, next_entry) in zip(bounds, bounds[1:]):
        if next_position == position + 1:
            continue
        # a stretch ends below the plain twin that follows its special entry
        # (felicita, liberta); names between niccolo and niccol\xda belong to no
        # stretch and so are never taken
        low = entry
        high = TWIN_BEFORE.get(next_entry, next_entry)
        result.append((low, high, next_position - position - 1))
    return result


def stretch_of(name, spans):
    for index, (low, high, _) in enumerate(spans):
        if low < name < high:
            return index
    return None


def feasible(row_needs, column_needs, capacity):
    """Whether the remaining needs can still be met: the transportation problem's
    cut condition, checked for every set of stretches (there are only six)."""
    rows = list(row_needs)
    total = sum(row_needs.values())
    for mask in range(1 << len(rows)):
        chosen = [row for index, row in enumerate(rows) if mask >> index & 1]
        cut = sum(row_needs[row] for index, row in enumerate(rows) if not mask >> index & 1)
        for column, need in column_needs.items():
            cut += min(need, sum(capacity.get((row, column), 0) for row in chosen))
        if cut < total:
            return False
    return True


def greedy_selection(ranked, row_needs, column_needs):
    """Takes the names best first, each one only while the names still to come can
    fill what remains of every stretch and every length exactly."""
    capacity = {}
    for _, row, column, _ in ranked:
        capacity[(row, column)] = capacity.get((row, column), 0) + 1
    if not feasible(row_needs, column_needs, capacity):
        raise SystemExit("the seed cannot fill the list")
    taken = []
    for _, row, column, name in ranked:
        capacity[(row, column)] -= 1
        if row_needs[row] == 0 or column_needs[column] == 0:
            continue
        row_needs[row] -= 1
        column_needs[column] -= 1
        if feasible(row_needs, column_needs, capacity):
            taken.append(name)
        else:
            row_needs[row] += 1
            column_needs[column] += 1
    return taken


def build_list(weights):
    fixed = FIRST_TEN + LAST_TEN + [entry for _, entry in FIXED_INSIDE]
    spans = stretches()
    length_needs = dict(LENGTH_COUNTS)
    for entry in fixed:
        length_needs[len(entry)] -= 1
    ranked = []
    for name, key in candidates(weights).items():
        if name in fixed or name in FORBIDDEN:
            continue
        span = stretch_of(name, spans)
        if span is not None:
            ranked.append((key, span, len(name), name))
    ranked.sort()
    chosen = list(fixed) + greedy_selection(ranked, {index: span[2] for index, span in enumerate(spans)}, length_needs)
    return arrange(chosen)


def arrange(entries):
    """Byte order, with felicit\\x87 and libert\\x87 moved before their plain twins."""
    ordered = sorted(entries)
    for special, twin in ((b"felicit\x87", b"felicita"), (b"libert\x87", b"liberta")):
        ordered.remove(special)
        ordered.insert(ordered.index(twin), special)
    return ordered


def check(entries):
    assert len(entries) == TOTAL and len(set(entries)) == TOTAL
    counts = {}
    for entry in entries:
        counts[len(entry)] = counts.get(len(entry), 0) + 1
    assert counts == LENGTH_COUNTS, counts
    assert entries[:10] == FIRST_TEN and entries[-10:] == LAST_TEN
    for position, entry in FIXED_INSIDE:
        assert entries[position - 1] == entry, (position, entries[position - 1])
    high = [entry for entry in entries if any(byte > 0x7F for byte in entry)]
    assert len(high) == 5
    for entry in entries:
        body = entry if entry not in high else entry[:-1]
        assert re.fullmatch(rb"[a-z]+", body), entry
    for before, after in zip(entries, entries[1:]):
        if after in (b"felicita", b"liberta"):
            assert after < before
        else:
            assert before < after, (before, after)


def c_literal(entry):
    text = ""
    for byte in entry:
        text += f"\\x{byte:02X}" if byte > 0x7F else chr(byte)
    return f'"{text}"'


def write_source(entries, path):
    lines = [
        "// Generated by tools/make_given_names.py from the list of given names borne in",
        "// Italy; do not edit by hand. Rebuild with: python3 tools/make_given_names.py",
        "",
        '#include "players/GivenNames.h"',
        "",
        "namespace griv::players {",
        "",
        "const std::array<std::string_view, kGivenNameCount> kGivenNames = {",
    ]
    row = "   "
    for entry in entries:
        literal = " " + c_literal(entry) + ","
        if len(row) + len(literal) > 100:
            lines.append(row)
            row = "   "
        row += literal
    lines.append(row)
    lines += ["};", "", "}  // namespace griv::players", ""]
    with open(path, "w", encoding="ascii", newline="\n") as handle:
        handle.write("\n".join(lines))


def main():
    repository = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    seed = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repository, "tools", "data", "given-names-seed.tsv")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(repository, "src", "players", "GivenNames.cpp")
    weights = read_seed(seed)
    entries = build_list(weights)
    check(entries)
    write_source(entries, output)
    derived = sum(1 for entry in entries if entry.decode("latin-1") not in weights)
    print(f"{output}: {len(entries)} names, {derived} not in the seed", file=sys.stderr)


if __name__ == "__main__":
    main()
