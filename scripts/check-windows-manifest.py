#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the application manifest embedded in a built tarnwick.exe.

    scripts/check-windows-manifest.py BUILD_DIR/tarnwick.exe

Reads the executable's resource section itself (no Windows tools needed),
takes the one RT_MANIFEST resource, which must have id 1 (the one Windows
reads at process start), and checks what it declares: no elevation, the
Windows 10/11 entry, the DPI awareness Qt gives the process, long paths.
Prints what it found; exits non-zero when anything is missing or wrong.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_MANIFEST = 24
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resources(image):
    """Yields (type id, name id, data) for every resource with numeric ids."""
    if image[:2] != b"MZ":
        raise ValueError("not an executable")
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, resource_size = struct.unpack_from("<II", image, directories + 2 * 8)
    if resource_size == 0:
        return

    table = optional + optional_size
    mapped = []
    for i in range(sections):
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", image, table + i * 40 + 8)
        mapped.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def offset_of(rva):
        for address, size, pointer in mapped:
            if address <= rva < address + size:
                return pointer + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    base = offset_of(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", image, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", image, base + directory + 16 + i * 8)
            yield (None if name & 0x80000000 else name), target

    for type_id, type_target in entries(0):
        if not type_target & 0x80000000:
            continue
        for name_id, name_target in entries(type_target & 0x7FFFFFFF):
            if not name_target & 0x80000000:
                continue
            for _language, leaf in entries(name_target & 0x7FFFFFFF):
                data_rva, size = struct.unpack_from("<II", image, base + leaf)
                start = offset_of(data_rva)
                yield type_id, name_id, image[start:start + size]


def text_of(root, path):
    found = root.find(path)
    return None if found is None else (found.text or "").strip()


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        image = f.read()
    manifests = [(name, data) for kind, name, data in resources(image) if kind == RT_MANIFEST]
    failures = []
    if len(manifests) != 1 or manifests[0][0] != 1:
        print(f"check-windows-manifest: expected one manifest with id 1, found ids {[n for n, _ in manifests]}",
              file=sys.stderr)
        return 1
    root = ElementTree.fromstring(manifests[0][1])

    level = root.find(f".//{{{ASM_V3}}}requestedExecutionLevel")
    found = {
        "requestedExecutionLevel": None if level is None else level.get("level"),
        "supportedOS": [e.get("Id") for e in root.iter(f"{{{COMPATIBILITY}}}supportedOS")],
        "dpiAware": text_of(root, f".//{{{SETTINGS_2005}}}dpiAware"),
        "dpiAwareness": text_of(root, f".//{{{SETTINGS_2016}}}dpiAwareness"),
        "longPathAware": text_of(root, f".//{{{SETTINGS_2016}}}longPathAware"),
    }
    for key, value in found.items():
        print(f"{key}: {value}")
    if found["requestedExecutionLevel"] != "asInvoker":
        failures.append("the program must run as the user who starts it (asInvoker)")
    if WINDOWS_10_AND_11 not in found["supportedOS"]:
        failures.append("Windows 10/11 is not among the supported systems")
    # Qt 5.15 makes the process per-monitor aware, first version; the manifest
    # must say the same, in the old element for Windows 8.1 and the new one.
    if found["dpiAware"] != "true/pm" or found["dpiAwareness"] != "PerMonitor":
        failures.append("the DPI awareness is not per-monitor (v1)")
    if found["longPathAware"] != "true":
        failures.append("long paths are not enabled")
    for failure in failures:
        print(f"check-windows-manifest: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
