#!/usr/bin/env bash
# Reads the files the fax document tests wrote (faxdoc_outside/) with
# libtiff, netpbm and ImageMagick and compares every pixel with the page
# they must show. Exits with the skip code when a reader is missing.
set -uo pipefail
dir="$1"
skip=77
cd "$dir" || { echo "no folder $dir"; exit 1; }

magick=""
for candidate in convert convert-im6.q16; do
  if command -v "$candidate" >/dev/null && "$candidate" -version 2>/dev/null | grep -q ImageMagick; then
    magick="$candidate"; break
  fi
done
for tool in tifftopnm g3topbm bmptopnm pcxtoppm ppmtopgm pamditherbw pamtopnm pnmtopnm; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit $skip; }
done
[ -n "$magick" ] || { echo "SKIPPED: ImageMagick is not installed"; exit $skip; }

# Any PNM on standard input -> plain PBM, black below half grey.
to_plain_pbm() { ppmtopgm | pamditherbw -threshold -value 0.5 | pamtopnm | pnmtopnm -plain; }

passed=0 failed=0
check() {   # name expected-page command...
  local name="$1" expected="$2"; shift 2
  local got want
  got="$("$@" 2>/dev/null | to_plain_pbm)"
  want="$(pnmtopnm -plain < "$expected")"
  if [ -n "$got" ] && [ "$got" == "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAILED: $name"
  fi
}

for page in text border; do
  check "libtiff $page 1D" "expected_$page.pbm" tifftopnm "${page}_1d.tif"
  check "libtiff $page 2D" "expected_$page.pbm" tifftopnm "${page}_2d.tif"
  check "netpbm $page 1D" "expected_$page.pbm" g3topbm -reversebits "${page}_1d.g3"
  check "ImageMagick $page 1D" "expected_$page.pbm" "$magick" "${page}_1d.tif" pgm:-
done
check "netpbm BMP" expected_border.pbm bmptopnm border.bmp
check "netpbm PCX" expected_border.pbm pcxtoppm border.pcx
check "ImageMagick BMP" expected_border.pbm "$magick" border.bmp pgm:-
# ImageMagick shows a set bit of a two-colour PCX as black whatever the
# palette says: our file must read there as ppmtopcx's file of the page.
if command -v ppmtopcx >/dev/null && ppmtopcx expected_border.pbm > reference.pcx 2>/dev/null &&
   "$magick" reference.pcx pgm:- 2>/dev/null | to_plain_pbm > reference_magick.pbm; then
  check "ImageMagick PCX" reference_magick.pbm "$magick" border.pcx pgm:-
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
