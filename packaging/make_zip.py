#!/usr/bin/env python3
"""Writes a zip whose bytes depend only on its contents: entries in the order given, every
entry dated SOURCE_DATE_EPOCH (from the environment, else the commit time of the source
tree, else 1980-01-01), fixed attributes, no extra fields.

usage: make_zip.py OUTPUT SOURCE_DIR NAME=FILE...
"""
import os
import subprocess
import sys
import time
import zipfile

DOS_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC, the earliest time a zip entry can hold


def source_date_epoch(source_dir):
    value = os.environ.get("SOURCE_DATE_EPOCH", "").strip()
    if not value:
        try:
            value = subprocess.run(
                ["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                check=True, capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            value = ""
    try:
        return max(int(value), DOS_EPOCH)
    except ValueError:
        return DOS_EPOCH


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    output, source_dir, members = argv[1], argv[2], argv[3:]
    date_time = time.gmtime(source_date_epoch(source_dir))[:6]
    temporary = output + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for member in members:
            name, _, path = member.partition("=")
            if not name or not path:
                sys.exit(f"make_zip.py: expected NAME=FILE, got {member!r}")
            info = zipfile.ZipInfo(name, date_time)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: plain files, no Unix owner or mode
            info.external_attr = 0x20  # the archive bit, as Windows' own zip folders write
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
    os.replace(temporary, output)


if __name__ == "__main__":
    main(sys.argv)
