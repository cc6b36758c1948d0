#!/usr/bin/env bash
# Writes the fuzzer's seed files from hex: the worked examples of the data
# file's byte format, a 0-byte file, and a few files that reach the rarer
# forms (8-bit texts, a null entry, long lengths and tags, a foreign lock
# word). The binaries are committed; run this only to remake them.
set -euo pipefail
seeds="$(cd "$(dirname "$0")" && pwd)/seeds"
mkdir -p "$seeds"

seed() { # name hex...
  local name=$1
  shift
  echo "$*" | xxd -r -p >"$seeds/$name"
}

wide() { # the wide text of an ASCII string
  local text=$1 hex="" i
  for ((i = 0; i < ${#text}; i++)); do
    hex+=$(printf '%02x00' "'${text:i:1}")
  done
  printf 'fffeff%02x%s' "${#text}" "$hex"
}

note_class="ffff 0100 0900 434e6f7465496e666f"
default_categories="$(wide Meeting) $(wide 'Quick Note') $(wide 'Phone Call') $(wide Miscellaneous)"

: >"$seeds/empty.dat"

seed new-document.dat "0000 0400 $default_categories"

seed two-notes.dat "0200 $note_class
  $(wide '03/10/1998 02:05:09 PM') $(wide Hi) $(wide Meeting) $(wide abc) ae000000
  0180 $(wide '03/11/1998 09:00:00 AM') fffeff00 fffeff00 fffeff00 ea000000
  0100 $(wide Meeting)"

# A locked note whose body of 300 code units takes the WORD length form.
body=$(printf '9fff%.0s' $(seq 300))
seed long-body.dat "0100 $note_class
  $(wide '12/31/2004 11:59:59 PM') $(wide 'Locked') $(wide 'Phone Call')
  fffeffff2c01 $body ea000000
  0000"

# A null entry; 8-bit texts in both length forms and Windows-1252's high
# characters; the class named by a long tag; a lock word that is neither
# 174 nor 234; bytes after the category list.
seed narrow-texts.dat "0300 0000 $note_class
  16 30332f31302f313939382030323a30353a303920504d 04 436166e9 07 4d656574696e67 02 8099 ae000000
  ff7f 01000080 fffeff00 fffeff00 fffeff00 fffeff00 07000000
  0200 ff0300 414243 fffeff01 4100
  deadbeef"
