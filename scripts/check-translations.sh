#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the translation files without building anything (a second or two):
#  - they are up to date with the code: a copy refreshed by
#    scripts/update-translations.sh must equal them, so a text added to (or
#    removed from) the code and not to the files fails here;
#  - every translation keeps the placeholders of its English text ("{0}";
#    a bare "{}" counts as "{0}", as the program fills both).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

cp "$root"/translations/tarnwick_*.ts "$copy"/
TARNWICK_TRANSLATIONS_DIR=$copy bash "$root/scripts/update-translations.sh"
stale=0
for file in "$root"/translations/tarnwick_*.ts; do
  if ! diff -u "$file" "$copy/$(basename "$file")" >"$copy/diff"; then
    echo "check-translations: $(basename "$file") is not up to date with the code:"
    sed -n '3,40p' "$copy/diff"
    stale=1
  fi
done
if [ "$stale" -ne 0 ]; then
  echo "check-translations: run scripts/update-translations.sh and commit the files"
  exit 1
fi

python3 - "$root"/translations/tarnwick_*.ts <<'PY'
import re
import sys
import xml.etree.ElementTree as ET

def placeholders(text):
    return sorted("{0}" if p == "{}" else p for p in re.findall(r"\{\d*\}", text))

bad = 0
for path in sys.argv[1:]:
    for message in ET.parse(path).getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.findtext("translation") or ""
        if translation and placeholders(translation) != placeholders(source):
            print(f"check-translations: {path.rsplit('/', 1)[-1]}: {translation!r} "
                  f"does not keep the placeholders of {source!r}")
            bad = 1
sys.exit(bad)
PY
echo "check-translations: the translation files are up to date and keep their placeholders"
