#!/usr/bin/env python3
"""Writes the package managers' manifests of a release, from the product's identity (handed in
by packaging/CMakeLists.txt from cmake/SkeinLightIdentity.cmake), the release files' own
hashes and the changelog's section for the version:

  winget: the three files of a multi-file manifest (version, installer, defaultLocale) in
    WINGET_DIR. Only the installer is published there: a zip offered beside it as a portable
    package would be a second, unrelated install that winget upgrades on its own.
  Scoop: the app manifest of the zip, SCOOP_MANIFEST.

Nothing here depends on the time of the build: the same files and identity give the same
bytes. Needs nothing but Python's standard library.

usage: make_manifests.py --setup FILE --zip FILE --winget-dir DIR --scoop-manifest FILE
           --changelog FILE [--notes-optional] --identifier ID --version X.Y.Z --name NAME
           --exe FILE --publisher NAME --site URL --license TEXT --copyright TEXT
           --description TEXT --uninstall-key KEY --meter-stayed-exit-code N
           --release-url URL --latest-release-url URL
"""
import argparse
import hashlib
import json
import os
import re
import sys

# winget's community repository accepts this schema now (1.12.0 and 1.28.0 add only fonts,
# icons and configuration, none of which is written here), and every winget client since 1.10
# reads it.
MANIFEST_VERSION = "1.10.0"
LOCALE = "en-US"
SCHEMA_URL = "https://aka.ms/winget-manifest.{kind}.{version}.schema.json"
VERSION_PLACEHOLDER = "{version}"


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def release_notes(changelog, version):
    """The text of the changelog's section for `version` ("## [1.2.3]" or "## 1.2.3", with
    anything after it on the line), without its heading; None when there is none."""
    heading = re.compile(r"^## \[?" + re.escape(version) + r"\]?(\s|$)")
    lines, inside = [], False
    with open(changelog, encoding="utf-8") as file:
        for line in file.read().splitlines():
            if line.startswith("## "):
                if inside:
                    break
                inside = bool(heading.match(line))
            elif inside:
                lines.append(line.rstrip())
    text = "\n".join(lines).strip("\n")
    return text or None


# A scalar written plain must read back as the same text: no YAML indicator at its start,
# no ": " or " #" inside, nothing YAML 1.1 takes for a number, a boolean or null.
_PLAIN = re.compile(r"^[A-Za-z0-9][A-Za-z0-9 ._/:+(),=-]*$")
_RESOLVED = re.compile(
    r"^([-+]?(\d[\d_]*)?\.?\d*([eE][-+]?\d+)?|[-+]?0x[0-9a-fA-F_]+|[\d_]+(:[0-5]?\d)+"
    r"|y|n|yes|no|on|off|true|false|null|~)$",
    re.IGNORECASE)


def yaml_scalar(value):
    if isinstance(value, int):
        return str(value)
    if (_PLAIN.match(value) and not _RESOLVED.match(value) and ": " not in value
            and " #" not in value and not value.endswith((":", " "))):
        return value
    # JSON's double-quoted strings are YAML's too.
    return json.dumps(value, ensure_ascii=False)


def yaml_lines(value, indent=""):
    """A mapping or a list of mappings and scalars, in the order given, as YAML lines."""
    lines = []
    if isinstance(value, dict):
        for key, item in value.items():
            if isinstance(item, (dict, list)):
                lines.append(f"{indent}{key}:")
                lines += yaml_lines(item, indent + "  ")
            elif isinstance(item, str) and "\n" in item:
                lines.append(f"{indent}{key}: |-")
                lines += [f"{indent}  {line}" if line else "" for line in item.split("\n")]
            else:
                lines.append(f"{indent}{key}: {yaml_scalar(item)}")
    else:
        for item in value:
            if isinstance(item, dict):
                inner = yaml_lines(item, indent + "  ")
                lines.append(f"{indent}- {inner[0].lstrip()}")
                lines += inner[1:]
            else:
                lines.append(f"{indent}- {yaml_scalar(item)}")
    return lines


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)
    os.replace(temporary, path)


def write_yaml(path, kind, fields):
    header = [
        "# Made by the package target from cmake/SkeinLightIdentity.cmake and the release files.",
        f"# yaml-language-server: $schema={SCHEMA_URL.format(kind=kind, version=MANIFEST_VERSION)}",
        "",
    ]
    write(path, "\n".join(header + yaml_lines(fields)) + "\n")


def release_url(template, version, file_name):
    return template.replace(VERSION_PLACEHOLDER, version) + file_name


def winget_manifests(args, setup_hash, notes):
    identifier, version = args.identifier, args.version
    common = {"PackageIdentifier": identifier, "PackageVersion": version}
    product_code = args.uninstall_key.rsplit("\\", 1)[-1]
    installer = {
        "Architecture": "x64",
        "InstallerType": "nullsoft",
        "Scope": "user",
        "InstallerUrl": release_url(args.release_url, version, os.path.basename(args.setup)),
        "InstallerSha256": setup_hash.upper(),
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        # The setup installs over the version before it (its folder comes from the uninstall
        # entry), keeping the settings.
        "UpgradeBehavior": "install",
        # The uninstall entry the setup writes, by which winget finds an installed copy; its
        # DisplayVersion is PackageVersion, so it is not repeated.
        "ProductCode": product_code,
        "AppsAndFeaturesEntries": [
            {"DisplayName": args.name, "Publisher": args.publisher, "ProductCode": product_code},
        ],
        "ExpectedReturnCodes": [
            {"InstallerReturnCode": args.meter_stayed_exit_code, "ReturnResponse": "packageInUse"},
        ],
    }
    files = {
        f"{identifier}.yaml": ("version", {
            **common,
            "DefaultLocale": LOCALE,
            "ManifestType": "version",
        }),
        f"{identifier}.installer.yaml": ("installer", {
            **common,
            "Installers": [installer],
            "ManifestType": "installer",
        }),
        f"{identifier}.locale.{LOCALE}.yaml": ("defaultLocale", {
            **common,
            "PackageLocale": LOCALE,
            "Publisher": args.publisher,
            "PublisherUrl": args.site,
            "PackageName": args.name,
            "PackageUrl": args.site,
            "License": args.license,
            "Copyright": args.copyright,
            "ShortDescription": args.description,
            "Moniker": args.name.lower(),
            "Tags": ["bandwidth", "meter", "monitor", "network", "throughput", "traffic"],
            **({"ReleaseNotes": notes} if notes else {}),
            "ManifestType": "defaultLocale",
        }),
    }
    for file_name, (kind, fields) in files.items():
        fields["ManifestVersion"] = MANIFEST_VERSION
        write_yaml(os.path.join(args.winget_dir, file_name), kind, fields)


def scoop_manifest(args, zip_hash):
    zip_name = os.path.basename(args.zip)
    # The next version's zip is named and placed as this one: its name with Scoop's $version
    # in place of the version, and its hash is its line in the SHA256SUMS beside it.
    zip_pattern = zip_name.replace(args.version, "$version")
    manifest = {
        "version": args.version,
        "description": args.description,
        "homepage": args.site,
        "license": args.license,
        "architecture": {
            "64bit": {"url": release_url(args.release_url, args.version, zip_name), "hash": zip_hash},
        },
        # The program keeps every setting in the registry (HKEY_CURRENT_USER) and writes no
        # files, so nothing needs "persist": an update or a reinstall keeps the settings.
        "shortcuts": [[args.exe, args.name]],
        "checkver": {
            "url": args.latest_release_url + "SHA256SUMS",
            "regex": re.escape(zip_name).replace(re.escape(args.version), r"([\d.]+)").replace("\\-", "-"),
        },
        "autoupdate": {
            "architecture": {
                "64bit": {
                    "url": args.release_url.replace(VERSION_PLACEHOLDER, "$version") + zip_pattern,
                    "hash": {"url": "$baseurl/SHA256SUMS", "regex": r"$sha256\s+$basename"},
                },
            },
        },
    }
    write(args.scoop_manifest, json.dumps(manifest, indent=4, ensure_ascii=False) + "\n")


def parse(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("setup", "zip", "winget-dir", "scoop-manifest", "changelog", "identifier",
                   "version", "name", "exe", "publisher", "site", "license", "copyright",
                   "description", "uninstall-key", "release-url", "latest-release-url"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--meter-stayed-exit-code", type=int, required=True)
    parser.add_argument("--notes-optional", action="store_true",
                        help="a version the changelog has no section for gets no release notes")
    args = parser.parse_args(argv)
    for option in ("release_url", "latest_release_url"):
        url = getattr(args, option)
        if not url.endswith("/"):
            setattr(args, option, url + "/")
    if VERSION_PLACEHOLDER not in args.release_url:
        parser.error(f"--release-url {args.release_url} has no {VERSION_PLACEHOLDER}")
    return args


def main(argv):
    args = parse(argv)
    notes = release_notes(args.changelog, args.version)
    if notes is None and not args.notes_optional:
        sys.exit(f"make_manifests.py: {args.changelog} has no section for {args.version}"
                 " (\"## [" + args.version + "]\"): the release notes come from it")
    winget_manifests(args, sha256_of(args.setup), notes)
    scoop_manifest(args, sha256_of(args.zip))


if __name__ == "__main__":
    main(sys.argv[1:])
