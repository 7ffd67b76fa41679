#!/usr/bin/env bash
# Checks every status page in the folder given (the tests leave the pages they
# write there when SDS_PAGE_DIR names it): each must parse without a single
# error in a strict HTML5 parser, and a real browser (headless Chromium) must
# build from it the leaderboard, the chart, the map and the shipyard, and draw
# a picture of it that is not blank. The page of the multiplayer example must
# show its rows exactly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:?usage: scripts/check-pages.sh FOLDER}" && pwd)  # file:// needs the whole path
shopt -s nullglob
pages=("$dir"/*.html)
if [ ${#pages[@]} -eq 0 ]; then
  echo "no pages in $dir" >&2
  exit 1
fi
source "$root/scripts/system-python.sh"
python=$(system_python html5lib PIL) || {
  echo "no python3 with html5lib and PIL (Debian: python3-html5lib python3-pil)" >&2
  exit 1
}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "no Chromium (Debian: chromium)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Runs the browser headless on a page, as the tests are run, often as root:
# without its sandbox, with a profile of its own. A run that leaves nothing
# (a first start on a fresh machine can end before the page is loaded) is made
# again, three times at most.
browse() {
  local page=$1 out=$2 check=$3
  shift 3
  for attempt in 1 2 3; do
    "$browser" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile-$attempt" \
      "$@" "file://$page" >"$out" 2>/dev/null || true
    if eval "$check"; then return 0; fi
    echo "$page: the browser left nothing (attempt $attempt)" >&2
  done
  return 1
}
for page in "${pages[@]}"; do
  name=$(basename "$page" .html)
  dom="$work/$name.dom" picture="$work/$name.png"
  browse "$page" "$dom" 'grep -q "</html>" "$dom"' --dump-dom
  browse "$page" /dev/null '[ -s "$picture" ]' --hide-scrollbars --window-size=1000,1400 \
    --screenshot="$picture"
  "$python" "$root/scripts/check-page.py" "$page" "$dom" "$picture"
done
echo "${#pages[@]} pages parse as HTML5, and Chromium builds and draws each"
