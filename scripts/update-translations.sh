#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Refreshes the translation files from the code: lupdate collects every text
# marked QT_TRANSLATE_NOOP("Tarnwick", ...) under src/ into each
# translations/tarnwick_<code>.ts, adds the new ones (unfinished, so they
# show in English until translated) and drops those the code no longer has.
# Translations already made are kept. Texts keep their place in the files;
# no line numbers are written, so moving code changes nothing.
#
#   scripts/update-translations.sh [CODE...]
#
# A CODE without a file yet starts translations/tarnwick_<CODE>.ts (the
# language needs its line in offeredLanguages(), src/lang/Translation.cpp).
# TARNWICK_TRANSLATIONS_DIR refreshes the files of another folder instead
# (the check in scripts/check-translations.sh works on a copy).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${TARNWICK_TRANSLATIONS_DIR:-$root/translations}

lupdate=$(command -v /usr/lib/qt5/bin/lupdate lupdate-qt5 lupdate 2>/dev/null | head -n 1 || true)
if [ -z "$lupdate" ]; then
  echo "update-translations: lupdate not found (Debian package qttools5-dev-tools)" >&2
  exit 1
fi

lconvert=$(dirname "$lupdate")/lconvert
for code in "$@"; do
  [[ $code =~ ^[a-z]{2,3}(_[A-Z]{2})?$ ]] || { echo "update-translations: '$code' is no language code" >&2; exit 2; }
  file=$dir/tarnwick_$code.ts
  [ -f "$file" ] && continue
  # A new file takes the English file's texts in their order, untranslated,
  # so that every language lists the texts alike.
  if [ -f "$dir/tarnwick_en.ts" ] && [ -x "$lconvert" ]; then
    "$lconvert" -drop-translations -target-language "$code" -i "$dir/tarnwick_en.ts" -o "$file"
  else
    "$lupdate" -silent -source-language en -target-language "$code" -locations none -no-ui-lines "$root/src" -ts "$file"
  fi
done

shopt -s nullglob
files=("$dir"/tarnwick_*.ts)
[ ${#files[@]} -gt 0 ] || { echo "update-translations: no tarnwick_*.ts in $dir" >&2; exit 1; }
"$lupdate" -silent -locations none -no-obsolete -no-ui-lines "$root/src" -ts "${files[@]}"
