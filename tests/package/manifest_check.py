#!/usr/bin/env python3
"""Checks the package managers' manifests of a release offline, the way the package
repositories would read them, and against the release they describe:

- each file loads as YAML (no key twice) or JSON and holds the fields of the schema we keep of
  what we write (schemas/, written from each format's published documentation);
- one PackageIdentifier and PackageVersion across winget's three files (the ManifestVersion is
  each schema's), named and placed as the package repository wants them; DefaultLocale equal
  to PackageLocale; the same version for Scoop;
- the hashes equal those of the files beside them, and their lines in SHA256SUMS;
- every URL https, and each names the file it hashes;
- Scoop's checkver and autoupdate, worked through on this release's SHA256SUMS, give this
  version, this URL and this hash back;
- the release notes are the changelog's section for the version;
- ProductCode, AppsAndFeaturesEntries and the "package in use" return code are what the
  installer script writes under its uninstall key and exits with when the meter stays; Scope,
  Architecture and UpgradeBehavior what its RequestExecutionLevel, Target and
  InstallDirRegKey make them.

Each problem is one line naming the file and the field. Needs python3-yaml and
python3-jsonschema (Debian's, scripts/deps.sh).

usage: manifest_check.py --winget-dir DIR --scoop-manifest FILE --release-dir DIR
           --changelog FILE --identity-nsh FILE --installer-nsi FILE --close-meter-nsh FILE
"""
import argparse
import collections
import hashlib
import json
import os
import re
import sys

import jsonschema
import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMAS = os.path.join(HERE, "schemas")


class Problems(list):
    def add(self, file, field, text):
        self.append(f"{os.path.basename(file)}: {field}: {text}")


def field_name(path):
    name = ""
    for part in path:
        name += f"[{part}]" if isinstance(part, int) else (f".{part}" if name else str(part))
    return name or "(the whole file)"


class _UniqueKeyLoader(yaml.SafeLoader):
    """YAML where a key given twice is an error, as winget reads it, not the last one winning."""


def _mapping_without_repeats(loader, node, deep=False):
    seen = set()
    for key_node, _ in node.value:
        key = loader.construct_object(key_node, deep=deep)
        if key in seen:
            raise yaml.constructor.ConstructorError(
                None, None, f"duplicate key {key!r}", key_node.start_mark)
        seen.add(key)
    return loader.construct_mapping(node, deep)


_UniqueKeyLoader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG,
                                 _mapping_without_repeats)


def load(path, problems):
    try:
        with open(path, encoding="utf-8") as file:
            text = file.read()
        if path.endswith(".json"):
            return json.loads(text)
        return yaml.load(text, Loader=_UniqueKeyLoader)
    except FileNotFoundError:
        problems.add(path, "(the whole file)", "missing")
    except (OSError, UnicodeDecodeError, ValueError, yaml.YAMLError) as error:
        problems.add(path, "(the whole file)", f"cannot be read: {error}")
    return None


def check_schema(path, document, schema_name, problems):
    with open(os.path.join(SCHEMAS, schema_name), encoding="utf-8") as file:
        schema = json.load(file)
    validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
    for error in sorted(validator.iter_errors(document), key=lambda e: list(map(str, e.path))):
        path_in = list(error.absolute_path)
        if error.validator == "required":
            missing = re.match(r"'(.+)' is a required property", error.message)
            if missing:
                problems.add(path, field_name(path_in + [missing.group(1)]), "missing")
                continue
        problems.add(path, field_name(path_in), error.message)


def sha256_of(path):
    # The release files are a few hundred KiB: read whole.
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def read_sums(path):
    sums = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            found = re.match(r"^([0-9a-f]{64})  (\S+)$", line.rstrip("\n"))
            if found:
                sums[found.group(2)] = found.group(1)
    return sums


def urls_in(value, path=()):
    if isinstance(value, dict):
        for key, item in value.items():
            yield from urls_in(item, path + (key,))
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield from urls_in(item, path + (index,))
    elif isinstance(value, str) and re.match(r"^[A-Za-z][A-Za-z0-9+.-]*://", value):
        yield path, value


def check_urls(path, document, problems):
    for field, url in urls_in(document):
        if not url.startswith("https://"):
            problems.add(path, field_name(field), f"{url} is not https")


def check_hash(path, field, stated, release_dir, url, sums, problems):
    name = url.rsplit("/", 1)[-1]
    built = os.path.join(release_dir, name)
    if not os.path.isfile(built):
        problems.add(path, field, f"names {name}, which is not beside it in {release_dir}")
        return
    actual = sha256_of(built)
    if str(stated).lower() != actual:
        problems.add(path, field, f"{stated} is not the hash of {name} ({actual})")
    if sums.get(name) != actual:
        problems.add(path, field, f"SHA256SUMS does not list {name} with its hash {actual}")


def changelog_section(changelog, version):
    """The changelog's section for `version`, from after its "## [version]" heading to the next
    heading of that level."""
    with open(changelog, encoding="utf-8") as file:
        text = file.read()
    found = re.search(r"^## \[?" + re.escape(version) + r"\]?(?:[ \t][^\n]*)?\n(.*?)(?=^## |\Z)",
                      text, re.MULTILINE | re.DOTALL)
    if not found:
        return None
    return "\n".join(line.rstrip() for line in found.group(1).split("\n")).strip("\n")


def nsis_defines(*paths):
    defines = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for line in file:
                found = re.match(r'^\s*!define\s+(\w+)\s+(?:"([^"]*)"|(\S+))', line)
                if found:
                    defines[found.group(1)] = found.group(2) if found.group(2) is not None \
                        else found.group(3)
    return defines


def resolve(text, defines):
    for _ in range(10):
        text = re.sub(r"\$\{(\w+)\}", lambda m: defines.get(m.group(1), m.group(0)), text)
    return text


InstallerFacts = collections.namedtuple("InstallerFacts",
                                        "key values codes scope architecture upgrade")
# NSIS's targets, as winget names their architectures.
ARCHITECTURES = {"amd64-unicode": "x64", "x86-unicode": "x86", "x86-ansi": "x86"}


def installer_facts(identity_nsh, installer_nsi, close_meter_nsh):
    """What the installer script writes under its uninstall key, its exit codes when a running
    meter did not close, whom it installs for, for which processor, and how it upgrades: over
    the version before when it takes its folder from its own uninstall entry."""
    defines = nsis_defines(identity_nsh, installer_nsi, close_meter_nsh)
    key = resolve("${UNINSTALL_KEY}", defines)
    values, scope, architecture, upgrade = {}, None, None, "uninstallPrevious"
    with open(installer_nsi, encoding="utf-8") as file:
        for line in file:
            level = re.match(r"^\s*RequestExecutionLevel\s+(\w+)", line)
            if level:
                scope = "user" if level.group(1) == "user" else "machine"
            folder = re.match(r'^\s*InstallDirRegKey\s+HKCU\s+"([^"]*)"\s+"InstallLocation"', line)
            if folder and resolve(folder.group(1), defines) == key:
                upgrade = "install"
            target = re.match(r"^\s*Target\s+(\S+)", line)
            if target:
                architecture = ARCHITECTURES.get(target.group(1), target.group(1))
            found = re.match(r"""^\s*WriteRegStr\s+HKCU\s+"([^"]*)"\s+"([^"]*)"\s+(?:"([^"]*)"|'([^']*)')""",
                             line)
            if found and resolve(found.group(1), defines) == key:
                data = found.group(3) if found.group(3) is not None else found.group(4)
                values[found.group(2)] = resolve(data, defines)
    with open(close_meter_nsh, encoding="utf-8") as file:
        codes = {int(resolve(code, defines)) for code in
                 re.findall(r"^\s*SetErrorLevel\s+(\S+)\s*\n\s*Quit\b", file.read(), re.MULTILINE)}
    return InstallerFacts(key, values, codes, scope, architecture, upgrade)


def check_installer_entry(path, installer, facts, version, problems):
    key, values, codes = facts.key, facts.values, facts.codes
    for field, wanted, why in (("Scope", facts.scope, "RequestExecutionLevel"),
                               ("Architecture", facts.architecture, "Target"),
                               ("UpgradeBehavior", facts.upgrade, "InstallDirRegKey")):
        if installer.get(field) != wanted:
            problems.add(path, f"Installers[0].{field}",
                         f"{installer.get(field)!r}, while the installer script's {why} makes it "
                         f"{wanted!r}")
    product_code = key.rsplit("\\", 1)[-1]
    if installer.get("ProductCode") != product_code:
        problems.add(path, "Installers[0].ProductCode",
                     f"{installer.get('ProductCode')!r} is not the installer's uninstall key "
                     f"{product_code!r} ({key})")
    written = {"DisplayName": values.get("DisplayName"), "Publisher": values.get("Publisher"),
               "ProductCode": product_code, "DisplayVersion": values.get("DisplayVersion")}
    for index, entry in enumerate(installer.get("AppsAndFeaturesEntries") or []):
        field = f"Installers[0].AppsAndFeaturesEntries[{index}]"
        # Left out, DisplayVersion is the package version.
        shown = dict(entry, DisplayVersion=entry.get("DisplayVersion", version))
        for name, value in written.items():
            if shown.get(name) != value:
                problems.add(path, f"{field}.{name}",
                             f"{shown.get(name)!r} is not what the installer writes ({value!r})")
    in_use = {code.get("InstallerReturnCode") for code in installer.get("ExpectedReturnCodes") or []
              if code.get("ReturnResponse") == "packageInUse"}
    if not codes:
        problems.add(path, "Installers[0].ExpectedReturnCodes",
                     "the installer script has no exit code for a meter that stays")
    elif in_use != codes:
        problems.add(path, "Installers[0].ExpectedReturnCodes",
                     f"packageInUse for {sorted(in_use)}, but the installer exits with "
                     f"{sorted(codes)} when the meter does not close")


def check_winget(args, sums, facts, problems):
    files = sorted(os.listdir(args.winget_dir)) if os.path.isdir(args.winget_dir) else []
    documents = {}
    kinds = {"version": "winget.version.1.10.0.json", "installer": "winget.installer.1.10.0.json",
             "defaultLocale": "winget.defaultLocale.1.10.0.json"}
    for name in files:
        path = os.path.join(args.winget_dir, name)
        document = load(path, problems)
        if not isinstance(document, dict):
            if document is not None:
                problems.add(path, "(the whole file)", "is not a mapping")
            continue
        kind = document.get("ManifestType")
        if kind not in kinds:
            problems.add(path, "ManifestType", f"{kind!r} is none of {sorted(kinds)}")
            continue
        if kind in documents:
            problems.add(path, "ManifestType", f"a second {kind} manifest")
            continue
        documents[kind] = (path, document)
        check_schema(path, document, kinds[kind], problems)
        check_urls(path, document, problems)
    for kind in kinds:
        if kind not in documents:
            problems.add(os.path.join(args.winget_dir, f"({kind})"), "ManifestType",
                         f"no {kind} manifest in {args.winget_dir}")
    if "version" not in documents:
        return None
    version_path, version_doc = documents["version"]

    def agreed(field):
        # The value most of the files give (the version manifest's on a tie): a file that
        # differs is the one blamed.
        values = [documents[kind][1].get(field) for kind in documents]
        return max(values, key=lambda value: (values.count(value),
                                              value == version_doc.get(field)))

    identifier, version = agreed("PackageIdentifier"), agreed("PackageVersion")
    for kind, (path, document) in documents.items():
        for field, wanted in (("PackageIdentifier", identifier), ("PackageVersion", version)):
            if document.get(field) != wanted:
                others = " and ".join(other for other in kinds if other in documents and
                                      other != kind and documents[other][1].get(field) == wanted)
                problems.add(path, field, f"{document.get(field)!r}, while the {others} "
                             f"manifest{'s say' if ' and ' in others else ' says'} {wanted!r}")
        suffix = {"version": "", "installer": ".installer",
                  "defaultLocale": f".locale.{version_doc.get('DefaultLocale')}"}[kind]
        if os.path.basename(path) != f"{identifier}{suffix}.yaml":
            problems.add(path, "PackageIdentifier",
                         f"the file should be named {identifier}{suffix}.yaml")
    if isinstance(identifier, str) and isinstance(version, str):
        parts = identifier.split(".")
        wanted = os.path.join("manifests", parts[0][:1].lower(), *parts, version)
        if not os.path.abspath(args.winget_dir).endswith(os.sep + wanted):
            problems.add(version_path, "PackageIdentifier",
                         f"the manifests should lie in .../{wanted}, not {args.winget_dir}")

    if "defaultLocale" in documents:
        path, locale = documents["defaultLocale"]
        if locale.get("PackageLocale") != version_doc.get("DefaultLocale"):
            problems.add(version_path, "DefaultLocale",
                         f"{version_doc.get('DefaultLocale')!r} is not the defaultLocale "
                         f"manifest's PackageLocale {locale.get('PackageLocale')!r}")
        notes = changelog_section(args.changelog, str(version))
        if notes is None:
            problems.add(path, "ReleaseNotes", f"{args.changelog} has no section for {version}")
        elif locale.get("ReleaseNotes") != notes:
            problems.add(path, "ReleaseNotes",
                         f"not the section for {version} of {os.path.basename(args.changelog)}")
    if "installer" in documents:
        path, document = documents["installer"]
        installers = document.get("Installers")
        installer = installers[0] if isinstance(installers, list) and installers and \
            isinstance(installers[0], dict) else {}
        url = installer.get("InstallerUrl")
        if isinstance(url, str):
            check_hash(path, "Installers[0].InstallerSha256", installer.get("InstallerSha256"),
                       args.release_dir, url, sums, problems)
        # The zip is Scoop's: winget offers the setup alone, which upgrades in place.
        if installer.get("InstallerType") != "nullsoft" or not str(url).endswith(".exe"):
            problems.add(path, "Installers[0].InstallerType",
                         f"{installer.get('InstallerType')!r} for {url}: winget offers only the "
                         "NSIS setup, never the zip as a portable package")
        check_installer_entry(path, installer, facts, version, problems)
    return version


def scoop_substitute(text, version, url):
    """Scoop's variables as its autoupdate fills them in for a release at `url`."""
    base, basename = url.rsplit("/", 1)
    return (text.replace("$version", version).replace("$baseurl", base)
            .replace("$basename", basename).replace("$url", url))


def check_scoop(args, version, sums, problems):
    path = args.scoop_manifest
    manifest = load(path, problems)
    if not isinstance(manifest, dict):
        return
    check_schema(path, manifest, "scoop.app.json", problems)
    check_urls(path, manifest, problems)
    if version is not None and manifest.get("version") != version:
        problems.add(path, "version", f"{manifest.get('version')!r}, while winget's manifests say "
                     f"{version!r}")
    version = manifest.get("version")
    try:
        release = manifest["architecture"]["64bit"]
        url, stated = str(release["url"]), release["hash"]
        update = manifest["autoupdate"]["architecture"]["64bit"]
        update["url"], update["hash"]["url"], update["hash"]["regex"]
        checkver = manifest["checkver"]
        re.compile(checkver["regex"])
        re.compile(update["hash"]["regex"])
    except (KeyError, TypeError, re.error):
        return  # the schema has said what is missing or wrong
    check_hash(path, "architecture.64bit.hash", stated, args.release_dir, url, sums, problems)
    sums_text = ""
    sums_path = os.path.join(args.release_dir, "SHA256SUMS")
    if os.path.isfile(sums_path):
        with open(sums_path, encoding="utf-8") as file:
            sums_text = file.read()
    # Scoop's update worked through for this release and for a later one, published the same
    # way: $version must stand wherever the version does.
    later = "987.65.43"
    for release_version, release_url, release_sums in (
            (version, url, sums_text),
            (later, url.replace(version, later), sums_text.replace(version, later))):
        check_scoop_update(path, update, checkver, stated, release_version, release_url,
                           release_sums, problems)


def check_scoop_update(path, update, checkver, zip_hash, version, url, sums_text, problems):
    """Scoop's checkver and autoupdate for the release of `version` whose zip is at `url` and
    whose SHA256SUMS reads `sums_text`: they must find that version, that URL and the hash."""
    found = re.search(checkver["regex"], sums_text)
    if found and not found.groups():
        found = None  # no group, no version
    if not found or found.group(1) != version:
        problems.add(path, "checkver.regex",
                     f"finds {found.group(1) if found else 'no version'} in SHA256SUMS, "
                     f"not {version}")
    if scoop_substitute(update["url"], version, url) != url:
        problems.add(path, "autoupdate.architecture.64bit.url",
                     f"{update['url']} with $version {version} is not {url}")
    hash_url = scoop_substitute(update["hash"]["url"], version, url)
    if hash_url != url.rsplit("/", 1)[0] + "/SHA256SUMS":
        problems.add(path, "autoupdate.architecture.64bit.hash.url",
                     f"{hash_url} is not the SHA256SUMS beside {url}")
    pattern = update["hash"]["regex"].replace("$sha256", "([a-fA-F0-9]{64})")
    pattern = pattern.replace("$basename", re.escape(url.rsplit("/", 1)[1]))
    try:
        found = re.search(pattern, sums_text)
    except re.error:
        found = None
    if found and not found.groups():
        found = None
    if not found or found.group(1).lower() != str(zip_hash).lower():
        problems.add(path, "autoupdate.architecture.64bit.hash.regex",
                     f"finds {found.group(1) if found else 'nothing'} in the SHA256SUMS of "
                     f"{version}, not the zip's hash {zip_hash}")


def problems_of(args):
    problems = Problems()
    sums_path = os.path.join(args.release_dir, "SHA256SUMS")
    sums = read_sums(sums_path) if os.path.isfile(sums_path) else {}
    if not sums:
        problems.add(sums_path, "(the whole file)", "missing or empty")
    facts = installer_facts(args.identity_nsh, args.installer_nsi, args.close_meter_nsh)
    version = check_winget(args, sums, facts, problems)
    check_scoop(args, version, sums, problems)
    return problems


def parse(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("winget-dir", "scoop-manifest", "release-dir", "changelog", "identity-nsh",
                   "installer-nsi", "close-meter-nsh"):
        parser.add_argument("--" + option, required=True)
    return parser.parse_args(argv)


def main(argv):
    args = parse(argv)
    problems = problems_of(args)
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        return 1
    print(f"ok: {args.winget_dir} (version, installer, defaultLocale) and {args.scoop_manifest}:"
          " the schemas, one identifier and version, the release files' hashes, https, the"
          " changelog's notes and the installer's uninstall entry")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
