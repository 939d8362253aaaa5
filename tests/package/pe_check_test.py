#!/usr/bin/env python3
"""The PE checker (pe_check.py) against small made-up images: a program with only KnownDLLs
and every flag passes, up to 256 KiB; one more import, a delay-loaded library, a missing
flag, a cut file or one byte too many each fail, and say which."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_check  # noqa: E402

ALL_FLAGS = pe_check.DYNAMIC_BASE | pe_check.HIGH_ENTROPY_VA | pe_check.NX_COMPAT


def image(imports=(), delayed=(), characteristics=ALL_FLAGS, pe32plus=True):
    """A PE image with one section at RVA 0x1000 (file offset 0x200) that holds the
    import descriptors, the delay-load descriptors and the DLL names."""
    section_rva, section_raw = 0x1000, 0x200
    body = bytearray()
    import_at = len(body)
    body += bytes(20 * (len(imports) + 1))
    delay_at = len(body)
    body += bytes(32 * (len(delayed) + 1))
    for i, name in enumerate(imports):
        struct.pack_into("<I", body, import_at + 20 * i + 12, section_rva + len(body))
        body += name.encode() + b"\0"
    for i, name in enumerate(delayed):
        struct.pack_into("<I", body, delay_at + 32 * i + 4, section_rva + len(body))
        body += name.encode() + b"\0"

    optional_size = 240 if pe32plus else 224
    optional = bytearray(optional_size)
    struct.pack_into("<H", optional, 0, 0x20B if pe32plus else 0x10B)
    struct.pack_into("<H", optional, 70, characteristics)
    count_at, directories_at = (108, 112) if pe32plus else (92, 96)
    struct.pack_into("<I", optional, count_at, 16)
    if imports:
        struct.pack_into("<II", optional, directories_at + 8 * 1, section_rva + import_at,
                         20 * (len(imports) + 1))
    if delayed:
        struct.pack_into("<II", optional, directories_at + 8 * 13, section_rva + delay_at,
                         32 * (len(delayed) + 1))

    data = bytearray(section_raw)
    data[0:2] = b"MZ"
    struct.pack_into("<I", data, 0x3C, 0x40)
    data[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", data, 0x44, 0x8664, 1, 0, 0, 0, optional_size, 0x22)
    data[0x58:0x58 + optional_size] = optional
    section = 0x58 + optional_size
    struct.pack_into("<8sIIII", data, section, b".idata", len(body), section_rva, len(body),
                     section_raw)
    return bytes(data + body)


def padded(data, size):
    """The image with bytes after its last section, as a larger program has, to `size`."""
    return data + bytes(size - len(data))


KNOWN = ("ADVAPI32.dll", "GDI32.dll", "KERNEL32.dll", "msvcrt.dll", "USER32.dll")


class PeCheckTest(unittest.TestCase):
    def test_known_dlls_and_every_flag_pass(self):
        for pe32plus in (True, False):
            self.assertEqual(pe_check.problems(image(KNOWN, pe32plus=pe32plus)), [])
            self.assertEqual(pe_check.read_pe(image(KNOWN, pe32plus=pe32plus))[1], list(KNOWN))
        self.assertEqual(pe_check.problems(padded(image(KNOWN), 256 * 1024)), [])

    def test_each_failure_is_named(self):
        cases = [
            ("an import outside the KnownDLLs", image(KNOWN + ("IPHLPAPI.DLL",)),
             ["imports IPHLPAPI.DLL"]),
            ("two of them", image(("MSIMG32.dll",) + KNOWN + ("version.dll",)),
             ["imports MSIMG32.dll", "imports version.dll"]),
            ("a delay-loaded library", image(KNOWN, delayed=("uxtheme.dll",)),
             ["imports uxtheme.dll"]),
            ("no DYNAMIC_BASE", image(KNOWN, characteristics=ALL_FLAGS & ~pe_check.DYNAMIC_BASE),
             ["no DYNAMIC_BASE"]),
            ("no HIGH_ENTROPY_VA",
             image(KNOWN, characteristics=ALL_FLAGS & ~pe_check.HIGH_ENTROPY_VA),
             ["no HIGH_ENTROPY_VA"]),
            ("no NX_COMPAT", image(KNOWN, characteristics=ALL_FLAGS & ~pe_check.NX_COMPAT),
             ["no NX_COMPAT"]),
            ("no flag at all", image(KNOWN, characteristics=0),
             ["no DYNAMIC_BASE", "no HIGH_ENTROPY_VA", "no NX_COMPAT"]),
            ("a cut file", image(KNOWN)[:0x100], ["not a readable PE image"]),
            ("a byte over 256 KiB", padded(image(KNOWN), 256 * 1024 + 1),
             ["262145 bytes, more than 262144"]),
            ("not a program", b"PK\3\4" + bytes(300), ["not a readable PE image"]),
        ]
        for what, data, expected in cases:
            with self.subTest(what):
                found = pe_check.problems(data)
                self.assertEqual(len(found), len(expected), found)
                for text, start in zip(found, expected):
                    self.assertTrue(text.startswith(start), f"{text!r} for {start!r}")


if __name__ == "__main__":
    unittest.main()
