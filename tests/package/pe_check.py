#!/usr/bin/env python3
"""pe_check.py <file.exe>...

Reads each Windows program's PE header and import tables and fails when one imports a DLL
outside ALLOWED (its import table or its delay-load table), or lacks address-space layout
randomisation with high-entropy addresses or data execution prevention (DYNAMIC_BASE,
HIGH_ENTROPY_VA, NX_COMPAT in DllCharacteristics), or is larger than MAX_BYTES: the gadget
promises to stay small, and one more library member pulled in by the linker is seen here.

Windows looks for a DLL that is not one of its KnownDLLs in the program's own folder first,
so every library the program names in its import table must be a KnownDLL: anything else
is loaded at run time from the system folder. ALLOWED holds libraries that are KnownDLLs
on every Windows from 7 to 11 (HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\
KnownDLLs); ntdll is mapped into every process before the program is.
"""
import struct
import sys

ALLOWED = {
    "advapi32.dll", "clbcatq.dll", "comdlg32.dll", "gdi32.dll", "imagehlp.dll",
    "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll",
    "ntdll.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll",
    "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll",
}

MAX_BYTES = 256 * 1024

DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100
HIGH_ENTROPY_VA = 0x0020
REQUIRED = {"DYNAMIC_BASE": DYNAMIC_BASE, "HIGH_ENTROPY_VA": HIGH_ENTROPY_VA,
            "NX_COMPAT": NX_COMPAT}

IMPORT_DIRECTORY = 1
DELAY_IMPORT_DIRECTORY = 13


class PeError(Exception):
    pass


def _unpack(fmt, data, offset):
    size = struct.calcsize(fmt)
    if offset < 0 or offset + size > len(data):
        raise PeError(f"truncated at {offset:#x}")
    return struct.unpack_from(fmt, data, offset)


def read_pe(data):
    """The DllCharacteristics and the imported DLL names (import table, then delay-load
    table) of a PE32 or PE32+ image given as bytes."""
    if data[:2] != b"MZ":
        raise PeError("no MZ header")
    (pe,) = _unpack("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise PeError("no PE signature")
    _machine, sections, _, _, _, optional_size, _ = _unpack("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    (magic,) = _unpack("<H", data, optional)
    if magic == 0x20B:  # PE32+
        directories_at, count_at = optional + 112, optional + 108
    elif magic == 0x10B:  # PE32
        directories_at, count_at = optional + 96, optional + 92
    else:
        raise PeError(f"unknown optional header magic {magic:#x}")
    (characteristics,) = _unpack("<H", data, optional + 70)
    (directory_count,) = _unpack("<I", data, count_at)

    section_table = optional + optional_size
    spans = []
    for i in range(sections):
        _, virtual_size, virtual_address, raw_size, raw_pointer = _unpack(
            "<8sIIII", data, section_table + 40 * i)
        spans.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def file_offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise PeError(f"address {rva:#x} in no section")

    def name_at(rva):
        at = file_offset(rva)
        end = data.find(b"\0", at)
        if end < 0:
            raise PeError("unterminated name")
        return data[at:end].decode("ascii")

    def directory(index):
        if index >= directory_count:
            return 0, 0
        return _unpack("<II", data, directories_at + 8 * index)

    names = []
    # IMAGE_IMPORT_DESCRIPTOR: 20 bytes, the DLL's name at +12; a zero entry ends the table.
    rva, size = directory(IMPORT_DIRECTORY)
    if rva and size:
        at = file_offset(rva)
        while True:
            entry = _unpack("<IIIII", data, at)
            if entry == (0, 0, 0, 0, 0):
                break
            names.append(name_at(entry[3]))
            at += 20
    # IMAGE_DELAYLOAD_DESCRIPTOR: 32 bytes, the DLL's name at +4.
    rva, size = directory(DELAY_IMPORT_DIRECTORY)
    if rva and size:
        at = file_offset(rva)
        while True:
            entry = _unpack("<8I", data, at)
            if entry == (0,) * 8:
                break
            names.append(name_at(entry[1]))
            at += 32
    return characteristics, names


def problems(data):
    """What is wrong with the image, one text each; empty when it passes."""
    try:
        characteristics, names = read_pe(data)
    except PeError as error:
        return [f"not a readable PE image: {error}"]
    found = [f"imports {name}, which is not a KnownDLL: load it from the system folder"
             for name in names if name.lower() not in ALLOWED]
    found += [f"no {flag} in DllCharacteristics ({characteristics:#06x})"
              for flag, bit in REQUIRED.items() if not characteristics & bit]
    if len(data) > MAX_BYTES:
        found.append(f"{len(data)} bytes, more than {MAX_BYTES} (256 KiB)")
    return found


def main(paths):
    failed = False
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        found = problems(data)
        if found:
            failed = True
            for text in found:
                print(f"FAIL: {path}: {text}")
        else:
            _, names = read_pe(data)
            print(f"ok: {path}: imports {', '.join(names)}; DYNAMIC_BASE, HIGH_ENTROPY_VA, "
                  f"NX_COMPAT; {len(data)} bytes")
    return 1 if failed or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
