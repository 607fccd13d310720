#!/usr/bin/env python3
"""Writes the Unicode tables of the core from the Unicode Character Database.

    gen_unicode_tables.py UCD_DIR OUTPUT

UCD_DIR holds UnicodeData.txt, SpecialCasing.txt, CaseFolding.txt and
DerivedCoreProperties.txt (Debian's unicode-data puts them in /usr/share/unicode).
OUTPUT is a C++ fragment for cleaning/unicode_tables.cpp: one record per distinct
set of properties, and a two-stage table from code point to record
(cleaning/unicode_tables.h describes both).

Properties, as the program uses them:
- white space: general category Zs, Zl or Zp, or a control (Cc) that separates
  (bidirectional class B, S or WS): tab to carriage return, U+001C to U+001F, U+0085;
- control: general category Cc;
- decimal digit value: for general category Nd;
- cased, case ignorable: DerivedCoreProperties, for the final sigma context;
- full lower and title case: SpecialCasing's unconditional entries, else the simple
  mappings of UnicodeData (a missing title mapping is the upper one);
- the final sigma: SpecialCasing's one entry with the Final_Sigma condition;
- full case folding: CaseFolding's statuses C and F.
"""

import re
import sys
from pathlib import Path

MAX_CODE_POINT = 0x10FFFF

WHITE_SPACE, CONTROL, CASED, CASE_IGNORABLE = 1, 2, 4, 8


def code_points(field):
    return [int(part, 16) for part in field.split()]


def data_lines(path):
    """The fields of every line that is not a comment, split at ";"."""
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def read_unicode_data(ucd):
    """Per code point: (general category, bidi class, decimal value, upper, lower, title)."""
    chars = {}
    range_first = None
    for fields in data_lines(ucd / "UnicodeData.txt"):
        code = int(fields[0], 16)
        entry = (fields[2], fields[4], fields[6], fields[12], fields[13], fields[14])
        if fields[1].endswith(", First>"):
            range_first = code
            continue
        first = code
        if fields[1].endswith(", Last>"):
            first, range_first = range_first, None
        for c in range(first, code + 1):
            chars[c] = entry
    return chars


def read_derived_properties(ucd, wanted):
    found = {name: set() for name in wanted}
    for fields in data_lines(ucd / "DerivedCoreProperties.txt"):
        if fields[1] not in found:
            continue
        first, _, last = fields[0].partition("..")
        found[fields[1]].update(range(int(first, 16), int(last or first, 16) + 1))
    return found


def read_special_casing(ucd):
    """Unconditional (lower, title) mappings, and the Final_Sigma (from, to)."""
    lower, title, final_sigma = {}, {}, []
    for fields in data_lines(ucd / "SpecialCasing.txt"):
        code = int(fields[0], 16)
        condition = fields[4] if len(fields) > 4 else ""
        if not condition:
            lower[code] = code_points(fields[1])
            title[code] = code_points(fields[2])
        elif condition == "Final_Sigma":
            final_sigma.append((code, code_points(fields[1])))
    if len(final_sigma) != 1 or len(final_sigma[0][1]) != 1:
        sys.exit("SpecialCasing.txt: expected one Final_Sigma entry of one code point")
    return lower, title, (final_sigma[0][0], final_sigma[0][1][0])


def read_case_folding(ucd):
    folding = {}
    for fields in data_lines(ucd / "CaseFolding.txt"):
        if fields[1] in ("C", "F"):
            folding[int(fields[0], 16)] = code_points(fields[2])
    return folding


def ucd_version(ucd):
    with open(ucd / "CaseFolding.txt", encoding="utf-8") as lines:
        match = re.search(r"CaseFolding-(\d+\.\d+\.\d+)\.txt", lines.readline())
    if not match:
        sys.exit("CaseFolding.txt: no version in its first line")
    return match.group(1)


class Mappings:
    """The code points of the mappings longer than one, one after the other."""

    def __init__(self):
        self.pool = []
        self.where = {}

    def encode(self, code, mapping):
        """(length, value): a delta for a single code point, else an index in the pool."""
        if len(mapping) == 1:
            return 1, mapping[0] - code
        key = tuple(mapping)
        if key not in self.where:
            self.where[key] = len(self.pool)
            self.pool.extend(mapping)
        return len(mapping), self.where[key]


def build_records(ucd):
    chars = read_unicode_data(ucd)
    derived = read_derived_properties(ucd, ("Cased", "Case_Ignorable"))
    special_lower, special_title, final_sigma = read_special_casing(ucd)
    folding = read_case_folding(ucd)
    mappings = Mappings()
    no_props = (0, -1, 1, 0, 1, 0, 1, 0)
    records, record_of, per_code_point = [no_props], {no_props: 0}, []
    for c in range(MAX_CODE_POINT + 1):
        category, bidi, decimal, upper, lower, title = chars.get(c, ("Cn", "", "", "", "", ""))
        flags = 0
        if category in ("Zs", "Zl", "Zp") or (category == "Cc" and bidi in ("B", "S", "WS")):
            flags |= WHITE_SPACE
        if category == "Cc":
            flags |= CONTROL
        if c in derived["Cased"]:
            flags |= CASED
        if c in derived["Case_Ignorable"]:
            flags |= CASE_IGNORABLE
        digit = int(decimal) if category == "Nd" else -1
        full_lower = special_lower.get(c) or code_points(lower) or [c]
        full_title = special_title.get(c) or code_points(title or upper) or [c]
        full_fold = folding.get(c) or [c]
        record = (flags, digit, *mappings.encode(c, full_lower), *mappings.encode(c, full_title),
                  *mappings.encode(c, full_fold))
        if record not in record_of:
            record_of[record] = len(records)
            records.append(record)
        per_code_point.append(record_of[record])
    return records, per_code_point, mappings.pool, final_sigma, sorted(folding)


def two_stage(per_code_point, shift):
    """(first stage, second stage): the blocks of 2**shift entries, each stored once."""
    size = 1 << shift
    last = max(c for c, record in enumerate(per_code_point) if record != 0)
    limit = (last // size + 1) * size
    blocks, block_at, first_stage = [], {}, []
    for start in range(0, limit, size):
        block = tuple(per_code_point[start:start + size])
        if block not in block_at:
            block_at[block] = len(blocks) * size
            blocks.append(block)
        first_stage.append(block_at[block])
    return first_stage, [entry for block in blocks for entry in block]


def int_type(values):
    top = max(values)
    for bits in (8, 16, 32):
        if top < (1 << bits):
            return f"std::uint{bits}_t", bits // 8
    sys.exit("value too large for a table")


def table_bytes(stages):
    return sum(len(stage) * int_type(stage)[1] for stage in stages)


def array(name, c_type, values, per_line=16):
    lines = []
    for start in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[start:start + per_line]) + ",")
    return f"inline constexpr {c_type} {name}[] = {{\n" + "\n".join(lines) + "\n};\n"


def write_tables(ucd, output):
    records, per_code_point, pool, final_sigma, folded = build_records(ucd)
    shift = min(range(4, 10), key=lambda s: table_bytes(two_stage(per_code_point, s)))
    first_stage, second_stage = two_stage(per_code_point, shift)
    record_lines = "\n".join(
        "    {%d, %d, {%d, %d}, {%d, %d}, {%d, %d}}," % record for record in records)
    text = (
        f"// Generated by cleaning/gen_unicode_tables.py from the Unicode Character Database\n"
        f"// {ucd_version(ucd)}. Do not edit.\n"
        "#include <cstdint>\n\n"
        '#include "cleaning/unicode_tables.h"\n\n'
        "namespace vorlen::unicode_tables {\n\n"
        f'inline constexpr char ucd_version[] = "{ucd_version(ucd)}";\n'
        f"inline constexpr unsigned block_shift = {shift};\n"
        f"inline constexpr char32_t table_limit = {len(first_stage) << shift};\n"
        f"inline constexpr char32_t final_sigma_capital = {final_sigma[0]};\n"
        f"inline constexpr char32_t final_sigma_small = {final_sigma[1]};\n\n"
        + array("block_starts", int_type(first_stage)[0], first_stage)
        + array("record_indexes", int_type(second_stage)[0], second_stage, 32)
        + "inline constexpr CharRecord records[] = {\n" + record_lines + "\n};\n"
        + array("long_mappings", "char32_t", pool, 12)
        + array("changed_by_fold", "char32_t", folded, 12)
        + "\n}  // namespace vorlen::unicode_tables\n")
    Path(output).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_tables(Path(sys.argv[1]), sys.argv[2])
