#!/usr/bin/env python3
"""The manifests' generator (packaging/make_manifests.py) and checker (manifest_check.py) on a
small made-up release: the generated manifests pass, and each manifest made wrong in one way
(a wrong or stale hash, a missing field, a version or identifier that differs, http, release
notes or an uninstall entry that are not the changelog's or the installer's, Scoop's update
rules that would not find the next release) fails with a line that names the file and the
field. The installer script read is the real one (packaging/installer.nsi, close_meter.nsh)."""
import hashlib
import json
import os
import shutil
import sys
import tempfile
import unittest
from collections import namedtuple

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGING = os.path.join(HERE, "..", "..", "packaging")
sys.path.insert(0, HERE)
sys.path.insert(0, PACKAGING)
import make_manifests  # noqa: E402
import manifest_check  # noqa: E402

VERSION = "1.0.0"
SETUP = f"SkeinLight-{VERSION}-setup.exe"
ZIP = f"SkeinLight-{VERSION}-win64.zip"
WINGET = os.path.join("winget", "manifests", "q", "Quellbyte", "SkeinLight", VERSION)
VERSION_FILE = "Quellbyte.SkeinLight.yaml"
INSTALLER_FILE = "Quellbyte.SkeinLight.installer.yaml"
LOCALE_FILE = "Quellbyte.SkeinLight.locale.en-US.yaml"
SCOOP_FILE = "skeinlight.json"

# As the build generates it from packaging/identity.nsh.in.
IDENTITY_NSH = r"""!define APP "SkeinLight"
!define VERSION "1.0.0"
!define PUBLISHER "Quellbyte"
!define EXE "SkeinLight.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\SkeinLight"
!define METER_STAYED_EXIT_CODE 2
"""

CHANGELOG = """# Changelog

## [1.0.0.1] - a version with a fourth part

- Not this version's.

## [1.0.1] - not yet

### Fixed
- Not this version's.

## [1.0.0]

The first one.

### Added
- A meter: "quoted", with a colon: and a # that is no comment.

## 0.9.0
- Older.
"""
NOTES = ('The first one.\n\n### Added\n'
         '- A meter: "quoted", with a colon: and a # that is no comment.')


def sums_line(path):
    with open(path, "rb") as file:
        return f"{hashlib.sha256(file.read()).hexdigest()}  {os.path.basename(path)}\n"


class Release:
    """A release folder as the package target leaves it: setup, zip, SHA256SUMS and the
    manifests made from them by the real generator."""

    def __init__(self, folder):
        self.folder = folder
        for name, data in ((SETUP, b"MZ a setup"), (ZIP, b"PK a zip")):
            with open(os.path.join(folder, name), "wb") as file:
                file.write(data)
        self.write_sums()
        self.identity = self.write("identity.nsh", IDENTITY_NSH)
        self.changelog = self.write("CHANGELOG.md", CHANGELOG)
        self.winget = os.path.join(folder, WINGET)
        self.scoop = os.path.join(folder, "scoop", SCOOP_FILE)
        make_manifests.main(self.generator_arguments())

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def write_sums(self):
        self.write("SHA256SUMS", "".join(sums_line(os.path.join(self.folder, name))
                                         for name in (ZIP, SETUP)))

    def generator_arguments(self, **changes):
        arguments = {
            "setup": os.path.join(self.folder, SETUP), "zip": os.path.join(self.folder, ZIP),
            "winget-dir": self.winget, "scoop-manifest": self.scoop,
            "changelog": self.changelog, "identifier": "Quellbyte.SkeinLight",
            "version": VERSION, "name": "SkeinLight", "exe": "SkeinLight.exe",
            "publisher": "Quellbyte", "site": "https://quellbyte.example",
            "license": "Freeware", "copyright": "Copyright (C) 2026 Quellbyte",
            "description": "Shows the network throughput as a small graph",
            "uninstall-key": r"Software\Microsoft\Windows\CurrentVersion\Uninstall\SkeinLight",
            "meter-stayed-exit-code": "2",
            "release-url": "https://quellbyte.example/releases/v{version}/",
            "latest-release-url": "https://quellbyte.example/releases/latest/",
        }
        arguments.update(changes)
        return [f"--{name}={value}" for name, value in arguments.items()]

    def path(self, name):
        return self.scoop if name == SCOOP_FILE else os.path.join(self.winget, name)

    def problems(self):
        return manifest_check.problems_of(manifest_check.parse([
            "--winget-dir", self.winget, "--scoop-manifest", self.scoop,
            "--release-dir", self.folder, "--changelog", self.changelog,
            "--identity-nsh", self.identity,
            "--installer-nsi", os.path.join(PACKAGING, "installer.nsi"),
            "--close-meter-nsh", os.path.join(PACKAGING, "close_meter.nsh")]))

    # Edits: a manifest's data, or its text.
    def edit(self, name, change):
        path = self.path(name)
        with open(path, encoding="utf-8") as file:
            data = json.load(file) if name == SCOOP_FILE else yaml.safe_load(file)
        change(data)
        with open(path, "w", encoding="utf-8") as file:
            if name == SCOOP_FILE:
                json.dump(data, file, indent=4)
            else:
                yaml.safe_dump(data, file, sort_keys=False, allow_unicode=True)

    def edit_text(self, name, old, new):
        path = self.path(name)
        with open(path, encoding="utf-8") as file:
            text = file.read()
        assert old in text, (old, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text.replace(old, new, 1))


def installer(data):
    return data["Installers"][0]


def scoop_update(data):
    return data["autoupdate"]["architecture"]["64bit"]


def rebuilt_setup(release):
    """The setup built again after its manifest was made: SHA256SUMS follows it, the manifest
    does not."""
    with open(os.path.join(release.folder, SETUP), "ab") as file:
        file.write(b" and one more byte")
    release.write_sums()


def second_installer_manifest(release):
    shutil.copy(release.path(INSTALLER_FILE),
                os.path.join(release.winget, "Quellbyte.SkeinLight.portable.yaml"))


def without_zip_in_sums(release):
    with open(os.path.join(release.folder, "SHA256SUMS"), encoding="utf-8") as file:
        lines = [line for line in file if ZIP not in line]
    release.write("SHA256SUMS", "".join(lines))


def renamed(release, old, new):
    os.rename(release.path(old), os.path.join(release.winget, new))


def moved_to_another_version_folder(release):
    other = os.path.join(os.path.dirname(release.winget), "1.0.1")
    os.rename(release.winget, other)
    release.winget = other


def zip_as_portable(data):
    installer(data).update(InstallerType="portable",
                           InstallerUrl=f"https://quellbyte.example/releases/v{VERSION}/{ZIP}",
                           InstallerSha256=hashlib.sha256(b"PK a zip").hexdigest())


Fault = namedtuple("Fault", "name file make expected")
# expected: the start of the line that names the file and the field.
FAULTS = [
    Fault("wrong setup hash", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).update(InstallerSha256="A" * 64)),
          f"{INSTALLER_FILE}: Installers[0].InstallerSha256: {'A' * 64} is not the hash of {SETUP}"),
    Fault("setup rebuilt after its manifest", INSTALLER_FILE, rebuilt_setup,
          f"{INSTALLER_FILE}: Installers[0].InstallerSha256:"),
    Fault("setup not beside its manifest", INSTALLER_FILE,
          lambda r: os.remove(os.path.join(r.folder, SETUP)),
          f"{INSTALLER_FILE}: Installers[0].InstallerSha256: names {SETUP}, which is not beside"),
    Fault("wrong zip hash", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d["architecture"]["64bit"].update(hash="b" * 64)),
          f"{SCOOP_FILE}: architecture.64bit.hash: {'b' * 64} is not the hash of {ZIP}"),
    Fault("missing License", LOCALE_FILE,
          lambda r: r.edit(LOCALE_FILE, lambda d: d.pop("License")),
          f"{LOCALE_FILE}: License: missing"),
    Fault("missing InstallerSha256", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).pop("InstallerSha256")),
          f"{INSTALLER_FILE}: Installers[0].InstallerSha256: missing"),
    Fault("missing Scoop license", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d.pop("license")),
          f"{SCOOP_FILE}: license: missing"),
    Fault("installer of another version", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: d.update(PackageVersion="1.0.1")),
          f"{INSTALLER_FILE}: PackageVersion: '1.0.1', while the version and defaultLocale "
          "manifests say '1.0.0'"),
    Fault("version manifest of another version", VERSION_FILE,
          lambda r: r.edit(VERSION_FILE, lambda d: d.update(PackageVersion="1.0.1")),
          f"{VERSION_FILE}: PackageVersion: '1.0.1', while the installer and defaultLocale "
          "manifests say '1.0.0'"),
    Fault("Scoop of another version", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d.update(version="1.0.1")),
          f"{SCOOP_FILE}: version: '1.0.1', while winget's manifests say '1.0.0'"),
    Fault("a version YAML reads as a number", LOCALE_FILE,
          lambda r: r.edit_text(LOCALE_FILE, "PackageVersion: 1.0.0", "PackageVersion: 1.0"),
          f"{LOCALE_FILE}: PackageVersion: 1.0 is not of type 'string'"),
    Fault("another identifier", LOCALE_FILE,
          lambda r: r.edit(LOCALE_FILE, lambda d: d.update(PackageIdentifier="Quellbyte.Skein")),
          f"{LOCALE_FILE}: PackageIdentifier: 'Quellbyte.Skein', while the version and "
          "installer manifests say 'Quellbyte.SkeinLight'"),
    Fault("DefaultLocale not the PackageLocale", VERSION_FILE,
          lambda r: r.edit(VERSION_FILE, lambda d: d.update(DefaultLocale="en-GB")),
          f"{VERSION_FILE}: DefaultLocale: 'en-GB' is not the defaultLocale manifest's "
          "PackageLocale 'en-US'"),
    Fault("an older ManifestVersion", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: d.update(ManifestVersion="1.9.0")),
          f"{INSTALLER_FILE}: ManifestVersion: '1.10.0' was expected"),
    Fault("http installer URL", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).update(
              InstallerUrl=installer(d)["InstallerUrl"].replace("https:", "http:"))),
          f"{INSTALLER_FILE}: Installers[0].InstallerUrl: http://quellbyte.example/releases/v1.0.0/"
          f"{SETUP} is not https"),
    Fault("http homepage", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d.update(homepage="http://quellbyte.example")),
          f"{SCOOP_FILE}: homepage: http://quellbyte.example is not https"),
    Fault("release notes not the changelog's", LOCALE_FILE,
          lambda r: r.edit(LOCALE_FILE, lambda d: d.update(ReleaseNotes="Bug fixes.")),
          f"{LOCALE_FILE}: ReleaseNotes: not the section for 1.0.0 of CHANGELOG.md"),
    Fault("ProductCode not the uninstall key", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).update(ProductCode="Skein")),
          f"{INSTALLER_FILE}: Installers[0].ProductCode: 'Skein' is not the installer's "
          "uninstall key 'SkeinLight'"),
    Fault("machine scope for a per-user setup", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).update(Scope="machine")),
          f"{INSTALLER_FILE}: Installers[0].Scope: 'machine', while the installer script's "
          "RequestExecutionLevel makes it 'user'"),
    Fault("a 32-bit architecture for the x86-64 setup", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).update(Architecture="x86")),
          f"{INSTALLER_FILE}: Installers[0].Architecture: 'x86', while the installer script's "
          "Target makes it 'x64'"),
    Fault("upgrade by uninstalling first", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d).update(
              UpgradeBehavior="uninstallPrevious")),
          f"{INSTALLER_FILE}: Installers[0].UpgradeBehavior: 'uninstallPrevious', while the "
          "installer script's InstallDirRegKey makes it 'install'"),
    Fault("entry's Publisher not the installer's", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d)["AppsAndFeaturesEntries"][0]
                           .update(Publisher="Quellbyte Ltd")),
          f"{INSTALLER_FILE}: Installers[0].AppsAndFeaturesEntries[0].Publisher: 'Quellbyte Ltd' "
          "is not what the installer writes ('Quellbyte')"),
    Fault("entry's DisplayVersion not the installer's", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d)["AppsAndFeaturesEntries"][0]
                           .update(DisplayVersion="1.0")),
          f"{INSTALLER_FILE}: Installers[0].AppsAndFeaturesEntries[0].DisplayVersion: '1.0' is "
          "not what the installer writes ('1.0.0')"),
    Fault("package in use mapped to another code", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: installer(d)["ExpectedReturnCodes"][0]
                           .update(InstallerReturnCode=3)),
          f"{INSTALLER_FILE}: Installers[0].ExpectedReturnCodes: packageInUse for [3], but the "
          "installer exits with [2]"),
    Fault("the zip offered by winget as a portable package", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, zip_as_portable),
          f"{INSTALLER_FILE}: Installers[0].InstallerType: 'portable'"),
    Fault("no defaultLocale manifest", LOCALE_FILE, lambda r: os.remove(r.path(LOCALE_FILE)),
          "(defaultLocale): ManifestType: no defaultLocale manifest in"),
    Fault("SHA256SUMS without the zip", SCOOP_FILE, without_zip_in_sums,
          f"{SCOOP_FILE}: architecture.64bit.hash: SHA256SUMS does not list {ZIP}"),
    Fault("a manifest named otherwise", INSTALLER_FILE,
          lambda r: renamed(r, INSTALLER_FILE, "Quellbyte.SkeinLight.setup.yaml"),
          "Quellbyte.SkeinLight.setup.yaml: PackageIdentifier: the file should be named "
          f"{INSTALLER_FILE}"),
    Fault("manifests in another version's folder", VERSION_FILE, moved_to_another_version_folder,
          f"{VERSION_FILE}: PackageIdentifier: the manifests should lie in "
          f".../{os.path.join('manifests', 'q', 'Quellbyte', 'SkeinLight', VERSION)}"),
    Fault("a second installer manifest", INSTALLER_FILE, second_installer_manifest,
          "Quellbyte.SkeinLight.portable.yaml: ManifestType: a second installer manifest"),
    Fault("a field misspelt", LOCALE_FILE,
          lambda r: r.edit(LOCALE_FILE, lambda d: d.update(Licence=d.pop("License"))),
          f"{LOCALE_FILE}: (the whole file): Additional properties are not allowed ('Licence' "
          "was unexpected)"),
    Fault("a key twice", LOCALE_FILE,
          lambda r: r.edit_text(LOCALE_FILE, "License: Freeware\n",
                                "License: Freeware\nLicense: Proprietary\n"),
          f"{LOCALE_FILE}: (the whole file): cannot be read: duplicate key 'License'"),
    Fault("autoupdate URL that ignores the version", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: scoop_update(d).update(
              url="https://quellbyte.example/releases/v$version/SkeinLight-1.0.0-win64.zip")),
          f"{SCOOP_FILE}: autoupdate.architecture.64bit.url:"),
    Fault("autoupdate hash looked for with one space", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: scoop_update(d)["hash"].update(
              regex="$sha256 $basename")),
          f"{SCOOP_FILE}: autoupdate.architecture.64bit.hash.regex: finds nothing in the SHA256SUMS "
          "of 1.0.0"),
    Fault("autoupdate hash from another file", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: scoop_update(d)["hash"].update(
              url="$baseurl/SHA512SUMS")),
          f"{SCOOP_FILE}: autoupdate.architecture.64bit.hash.url:"),
    Fault("checkver that finds only this version", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d["checkver"].update(
              regex=r"SkeinLight-(1\.0\.0)-win64\.zip")),
          f"{SCOOP_FILE}: checkver.regex: finds no version in SHA256SUMS, not 987.65.43"),
    Fault("checkver that does not compile", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d["checkver"].update(regex=r"SkeinLight-([\d.]+")),
          f"{SCOOP_FILE}: checkver.regex: "),
    Fault("installers as a mapping", INSTALLER_FILE,
          lambda r: r.edit(INSTALLER_FILE, lambda d: d.update(Installers=installer(d))),
          f"{INSTALLER_FILE}: Installers: "),
    Fault("checkver that finds no version", SCOOP_FILE,
          lambda r: r.edit(SCOOP_FILE, lambda d: d["checkver"].update(
              regex=r"SkeinLight-([\d.]+)-win32\.zip")),
          f"{SCOOP_FILE}: checkver.regex: finds no version in SHA256SUMS, not 1.0.0"),
]


class ReleaseTest(unittest.TestCase):
    def release(self):
        folder = tempfile.mkdtemp(prefix="manifest-check-")
        self.addCleanup(shutil.rmtree, folder)
        return Release(folder)


class ManifestCheckTest(ReleaseTest):
    def test_the_generated_manifests_pass(self):
        self.assertEqual(self.release().problems(), [])

    def test_each_fault_fails_naming_its_file_and_field(self):
        for fault in FAULTS:
            with self.subTest(fault.name):
                release = self.release()
                fault.make(release)
                problems = release.problems()
                self.assertTrue(any(problem.startswith(fault.expected) for problem in problems),
                                f"no line starting {fault.expected!r} in {problems}")

    def test_a_release_published_elsewhere_passes_with_its_own_addresses(self):
        release = self.release()
        make_manifests.main(release.generator_arguments(**{
            "release-url": "https://downloads.example.org/skeinlight/v{version}",
            "latest-release-url": "https://downloads.example.org/skeinlight/latest"}))
        self.assertEqual(release.problems(), [])
        with open(release.scoop, encoding="utf-8") as file:
            scoop = json.load(file)
        self.assertEqual(scoop["architecture"]["64bit"]["url"],
                         f"https://downloads.example.org/skeinlight/v{VERSION}/{ZIP}")
        self.assertEqual(scoop["checkver"]["url"],
                         "https://downloads.example.org/skeinlight/latest/SHA256SUMS")

    def test_the_installer_script_is_read_for_its_uninstall_entry_and_exit_code(self):
        release = self.release()
        facts = manifest_check.installer_facts(
            release.identity, os.path.join(PACKAGING, "installer.nsi"),
            os.path.join(PACKAGING, "close_meter.nsh"))
        self.assertEqual(facts.key,
                         r"Software\Microsoft\Windows\CurrentVersion\Uninstall\SkeinLight")
        self.assertEqual(
            (facts.values["DisplayName"], facts.values["Publisher"], facts.values["DisplayVersion"]),
            ("SkeinLight", "Quellbyte", "1.0.0"))
        self.assertEqual((facts.codes, facts.scope, facts.architecture, facts.upgrade),
                         ({2}, "user", "x64", "install"))

    def test_the_release_notes_are_the_changelogs_section_for_the_version(self):
        with open(self.release().path(LOCALE_FILE), encoding="utf-8") as file:
            self.assertEqual(yaml.safe_load(file)["ReleaseNotes"], NOTES)

    def test_the_scoop_manifest_updates_to_the_next_release(self):
        with open(self.release().scoop, encoding="utf-8") as file:
            scoop = json.load(file)
        self.assertEqual(scoop_update(scoop)["url"],
                         "https://quellbyte.example/releases/v$version/SkeinLight-$version-win64.zip")
        self.assertEqual(scoop["checkver"]["url"],
                         "https://quellbyte.example/releases/latest/SHA256SUMS")


class GeneratorTest(ReleaseTest):
    def test_a_scalar_reads_back_as_the_text_written(self):
        for text in ["1.0.0", "1.0", "10", "0x1F", "1_000", "1:20", "1e3", ".5", "yes", "No",
                     "on", "null", "~", "true", "a: b", "a #b", "#a", "-a", "- a", "[a]", "{a}",
                     "'a'", '"a"', "a:", "*a", "&a", "!a", "%a", "@a", "`a", "|a", ">a", "a ",
                     " a", "", "Copyright (C) 2026 Quellbyte", "https://quellbyte.example/x?y=1",
                     "Ü", "a\tb", "a\\b", "en-US"]:
            with self.subTest(text=text):
                self.assertEqual(yaml.safe_load(f"key: {make_manifests.yaml_scalar(text)}"),
                                 {"key": text})

    def test_a_release_without_a_changelog_section_fails_and_a_test_build_goes_without(self):
        release = self.release()
        with self.assertRaises(SystemExit) as failed:
            make_manifests.main(release.generator_arguments(version="1.2.3"))
        self.assertIn("has no section for 1.2.3", str(failed.exception.code))
        make_manifests.main(release.generator_arguments(version="1.2.3") + ["--notes-optional"])
        with open(release.path(LOCALE_FILE), encoding="utf-8") as file:
            self.assertNotIn("ReleaseNotes", yaml.safe_load(file))

    def test_a_release_url_without_its_version_is_refused(self):
        release = self.release()
        with self.assertRaises(SystemExit), open(os.devnull, "w") as quiet:
            stderr, sys.stderr = sys.stderr, quiet
            try:
                make_manifests.main(release.generator_arguments(
                    **{"release-url": "https://quellbyte.example/releases/"}))
            finally:
                sys.stderr = stderr

    def test_the_same_files_give_the_same_bytes(self):
        release = self.release()
        paths = [release.path(name) for name in (VERSION_FILE, INSTALLER_FILE, LOCALE_FILE,
                                                 SCOOP_FILE)]

        def contents():
            result = []
            for path in paths:
                with open(path, "rb") as file:
                    result.append(file.read())
            return result

        before = contents()
        make_manifests.main(release.generator_arguments())
        self.assertEqual(contents(), before)


if __name__ == "__main__":
    unittest.main()
