#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the winget manifest set and the Scoop manifest of a release into
# its folder, with the digests of the setup program and the zip there:
#
#   scripts/release-manifests.sh VERSION DIST_DIR DOWNLOAD_BASE
#
# DIST_DIR holds Tarnwick.Installer.exe and tarnwick-VERSION-windows-x64.zip
# (scripts/release.sh makes them); DOWNLOAD_BASE is the address under which
# both will be downloadable. The name and publisher that Windows lists under
# Installed apps, and the key they sit under, are read from the installer
# script, so the manifests say what the setup program really writes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
version=$1
dist=$2
base=${3%/}
nsi=$root/installer/tarnwick.nsi
setup=$dist/Tarnwick.Installer.exe
zip=$dist/tarnwick-$version-windows-x64.zip

uninstall_value() {  # name -> what the installer writes under its Uninstall key
    sed -n 's/^ *WriteRegStr HKCU "${UNINSTALL_KEY}" "'"$1"'" "\([^"$]*\)".*/\1/p' "$nsi" | head -n 1
}
display_name=$(uninstall_value DisplayName)
publisher=$(uninstall_value Publisher)
product_code=$(sed -n 's/^!define UNINSTALL_KEY ".*\\\([^\\"]*\)"$/\1/p' "$nsi")
home_page=$(sed -n 's/^set(TARNWICK_HOME_PAGE "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")
for value in display_name publisher product_code home_page; do
    [ -n "${!value}" ] || { echo "release-manifests: could not read $value" >&2; exit 1; }
done
# The switches the setup program reads (installer/tarnwick.nsi).
grep -q '"/verysilent"' "$nsi" && grep -q '"/silent"' "$nsi" ||
    { echo "release-manifests: the setup program no longer takes /silent and /verysilent" >&2; exit 1; }

sha256() { sha256sum "$1" | cut -d' ' -f1; }
identifier=Tarnwick.Tarnwick
description="A clock at the taskbar corner of every screen, not only the primary one."
schema=https://aka.ms/winget-manifest
winget=$dist/winget
mkdir -p "$winget"

cat >"$winget/$identifier.yaml" <<YAML
# yaml-language-server: \$schema=$schema.version.1.6.0.schema.json
PackageIdentifier: $identifier
PackageVersion: '$version'
DefaultLocale: en-US
ManifestType: version
ManifestVersion: 1.6.0
YAML

cat >"$winget/$identifier.installer.yaml" <<YAML
# yaml-language-server: \$schema=$schema.installer.1.6.0.schema.json
PackageIdentifier: $identifier
PackageVersion: '$version'
InstallerType: nullsoft
Scope: user
InstallModes:
- interactive
- silent
- silentWithProgress
InstallerSwitches:
  Silent: /verysilent
  SilentWithProgress: /silent
UpgradeBehavior: install
ProductCode: $product_code
AppsAndFeaturesEntries:
- DisplayName: $display_name
  Publisher: $publisher
  DisplayVersion: '$version'
  ProductCode: $product_code
Installers:
- Architecture: x64
  InstallerUrl: $base/Tarnwick.Installer.exe
  InstallerSha256: $(sha256 "$setup" | tr a-f A-F)
ManifestType: installer
ManifestVersion: 1.6.0
YAML

cat >"$winget/$identifier.locale.en-US.yaml" <<YAML
# yaml-language-server: \$schema=$schema.defaultLocale.1.6.0.schema.json
PackageIdentifier: $identifier
PackageVersion: '$version'
PackageLocale: en-US
Publisher: $publisher
PackageName: $display_name
PackageUrl: $home_page
License: MIT
ShortDescription: $description
ManifestType: defaultLocale
ManifestVersion: 1.6.0
YAML

mkdir -p "$dist/scoop"
cat >"$dist/scoop/tarnwick.json" <<JSON
{
    "version": "$version",
    "description": "$description",
    "homepage": "$home_page",
    "license": "MIT",
    "architecture": {
        "64bit": {
            "url": "$base/$(basename "$zip")",
            "hash": "$(sha256 "$zip")",
            "extract_dir": "tarnwick-$version-windows-x64"
        }
    },
    "shortcuts": [
        [
            "tarnwick.exe",
            "Tarnwick"
        ]
    ]
}
JSON
