#!/usr/bin/env bash
# The page's tests in a real browser: builds the web version (scripts/web.sh)
# and the native program, serves the page on 127.0.0.1 and drives Debian's
# Chromium as a phone held sideways (web/test-page.js): every scenario suite
# of the repository through the page's test hook, with the same counts and
# lines as natively; a player's taps to a mission and the drift race; the save
# across a reload; the graphics lost and back. Installs Chromium and
# playwright-core when they are missing. Screenshots land in build/web-test/shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
stage() { echo "==> $*" >&2; }
playwright=playwright-core@1.61.0  # the last to run on Debian's node 18 too

./scripts/web.sh
./scripts/setup.sh default zandori >&2

# shellcheck source=scripts/packages.sh
. scripts/packages.sh
need_packages chromium
command -v npm >/dev/null || need_packages npm
tools=build/web-tools
if [ "$(cat "$tools/installed" 2>/dev/null)" != "$playwright" ]; then
  stage "installing $playwright (npm)"
  mkdir -p "$tools"
  (cd "$tools" && npm install --no-audit --no-fund --silent --no-save "$playwright" >/dev/null)
  echo "$playwright" > "$tools/installed"
fi

# The page as served: its files, the scenario scripts beside it, a content
# bundle for each suite with content of its own, and what each suite prints natively.
stage "running the scenario suites natively for reference"
test=build/web-test
rm -rf "$test"
mkdir -p "$test/bundles" "$test/native" "$test/shots"
cp build/web/index.html build/web/zandori.js build/web/zandori.wasm build/web/zandori.data "$test/"
cp -r tests/scenarios "$test/scenarios"
zandori=$root/build/default/bin/zandori
suites=()
while read -r dir; do
  rel=${dir#tests/scenarios}; rel=${rel#/}
  name=${rel:-top}; name=${name//\//_}
  content=$root/assets; bundle=""
  if [ -d "$dir/content" ]; then
    content=$root/$dir/content
    bundle=bundles/$name.json
    if ! "$zandori" content bundle "$content" > "$test/$bundle" 2>/dev/null; then
      # Content made to show the game's errors: its scripts expect them.
      stage "the content of ${rel:-the top suite} does not check: bundled with --no-check"
      "$zandori" content bundle --no-check "$content" > "$test/$bundle" 2>/dev/null
    fi
  fi
  scripts=$(cd "$test" && find "scenarios${rel:+/$rel}" -maxdepth 1 -name '*.zs' | sort | tr '\n' ' ')
  # A failing script is the native suite's own failure: here it is only the reference.
  (cd "$test" && "$zandori" run --content "$content" $scripts > "native/$name.txt" 2>/dev/null) || true
  suites+=("$name|$bundle|$scripts")
done < <(find tests/scenarios -name '*.zs' -not -path '*/content/*' -printf '%h\n' | sort -u)
node -e '
  const [native, ...suites] = process.argv.slice(1);
  console.log(JSON.stringify(suites.map((s) => {
    const [name, content, scripts] = s.split("|");
    return {name, content: content || null, scripts: scripts.trim().split(" "), native: native + "/" + name + ".txt"};
  }), null, 1));
' "$root/$test/native" "${suites[@]}" > "$test/suites.json"

stage "serving the page on 127.0.0.1"
node web/serve.js "$test" 0 > "$test/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q '^serving' "$test/serve.log" && break
  sleep 0.1
done
port=$(sed -n 's|^serving .* on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$test/serve.log")
[ -n "$port" ] || { cat "$test/serve.log" >&2; exit 1; }

stage "testing the page in Chromium as a phone held sideways"
ZANDORI_WEB_TOOLS=$root/$tools node web/test-page.js "http://127.0.0.1:$port/" "$test/suites.json" "$test/shots"
