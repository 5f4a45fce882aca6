#!/usr/bin/env python3
"""Writes charset/cp932_table.cc, code page 932 as a table of its own.

The source is the system's iconv converter "CP932" (on Debian, the GNU C
library's, which follows Microsoft's published cp932 mapping). Every single
byte and every lead/trail pair is converted on its own; what converts to one
code point is a character, everything else is none.

Usage: generate_cp932.py > charset/cp932_table.cc &&
       clang-format -i charset/cp932_table.cc
Run it once where the GNU C library's iconv is; the table it writes is
committed, so every platform decodes code page 932 the same way.
"""

import ctypes
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
FIRST_TRAIL, LAST_TRAIL = 0x40, 0xFC
PER_LINE = 10

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]

cd = libc.iconv_open(b"UTF-32BE", b"CP932")
if cd is None or cd == ctypes.c_void_p(-1).value:
    sys.exit("generate_cp932.py: iconv knows no CP932")


def code_point(data):
    """The one code point iconv makes of data, or None."""
    libc.iconv(cd, None, None, None, None)
    source = ctypes.create_string_buffer(data, len(data))
    target = ctypes.create_string_buffer(16)
    in_ptr = ctypes.c_char_p(ctypes.addressof(source))
    out_ptr = ctypes.c_char_p(ctypes.addressof(target))
    in_left = ctypes.c_size_t(len(data))
    out_left = ctypes.c_size_t(16)
    done = libc.iconv(cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                      ctypes.byref(out_ptr), ctypes.byref(out_left))
    if done == ctypes.c_size_t(-1).value or in_left.value != 0:
        return None
    if 16 - out_left.value != 4:
        return None
    return int.from_bytes(target.raw[:4], "big")


def check(condition, what):
    if not condition:
        sys.exit("generate_cp932.py: " + what)


singles = [code_point(bytes([b])) for b in range(256)]
for b in range(0x80):
    check(singles[b] == b, "byte 0x%02X is not ASCII" % b)
for b in LEADS:
    check(singles[b] is None, "lead byte 0x%02X is a character" % b)

pairs = []
for lead in LEADS:
    row = []
    for trail in range(FIRST_TRAIL, LAST_TRAIL + 1):
        c = code_point(bytes([lead, trail]))
        check(c is None or 0 < c < 0xFFFD, "pair %02X%02X" % (lead, trail))
        row.append(c or 0)
    pairs.append(row)
# A pair outside these ranges would be lost.
for lead in range(0x80, 0x100):
    for trail in range(0x100):
        inside = lead in LEADS and FIRST_TRAIL <= trail <= LAST_TRAIL
        if not inside and singles[lead] is None:
            check(code_point(bytes([lead, trail])) is None,
                  "pair %02X%02X outside the table" % (lead, trail))

out = sys.stdout
out.write("// Code page 932, written by charset/generate_cp932.py from the GNU C\n"
          "// library's iconv converter CP932. Do not edit; run the script.\n"
          "#include \"charset/cp932_table.h\"\n\n")
out.write("// Bytes 0x80 to 0xFF on their own; 0 where the byte is none.\n")
out.write("const uint16_t kCp932HighBytes[128] = {\n")
values = [singles[b] or 0 for b in range(0x80, 0x100)]
for i in range(0, len(values), PER_LINE):
    out.write("    " + " ".join("0x%04X," % v for v in values[i:i + PER_LINE])
              + "\n")
out.write("};\n\n")
out.write("// Pairs, a row per lead byte and a column per trail byte; 0 where\n"
          "// the pair is none.\n")
out.write("const uint16_t kCp932Pairs[kCp932LeadCount][kCp932TrailCount] = {\n")
for lead, row in zip(LEADS, pairs):
    out.write("    // 0x%02X\n    {\n" % lead)
    for i in range(0, len(row), PER_LINE):
        out.write("        " +
                  " ".join("0x%04X," % v for v in row[i:i + PER_LINE]) + "\n")
    out.write("    },\n")
out.write("};\n")
