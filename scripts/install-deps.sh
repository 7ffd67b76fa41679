#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#   scripts/install-deps.sh            the native build and its tests
#   scripts/install-deps.sh windows    also the Windows cross build and Wine
#   scripts/install-deps.sh fuzz       also clang with libFuzzer
set -euo pipefail

# libxml2-dev: the fuzz checks, which the tests and the fuzz targets share, parse every
# picture they draw with libxml2 (the tools themselves use nothing but the standard library).
# python3-jsonschema and jq: every JSON document the tests write is checked against its schema
# and parsed by a second parser. chromium, python3-html5lib and python3-pil: every status page
# the tests write is parsed by a strict HTML5 parser, loaded in a real browser and drawn.
# libboost1.81-dev: dbmaint reads JSON documents with Boost.JSON's parser, header-only, which
# the Windows cross build takes from the same headers.
packages=(cmake ninja-build g++ libboost1.81-dev libgtest-dev libxml2-dev libxml2-utils librsvg2-bin clang-format clang-tidy
  python3-jsonschema jq chromium python3-html5lib python3-pil)
case "${1:-}" in
  windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine64 locales) ;;
  fuzz) packages+=(clang libclang-rt-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Wine takes a system's code pages from its locale: the Windows tests of names typed at a
# prompt run once as on a Russian and once as on a Chinese system.
if [ "${1:-}" = windows ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  for name in ru_RU zh_CN; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" || $sudo_cmd localedef -i "$name" -f UTF-8 "$name.UTF-8"
  done
fi
