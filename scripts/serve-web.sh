#!/usr/bin/env bash
# Serves the page built by scripts/web.sh (build/web/) for a browser to open:
#   ./scripts/serve-web.sh [PORT] [ADDRESS]
# on 127.0.0.1:8080 unless told otherwise. For a phone on the same network,
# serve on every address of this machine (0.0.0.0) and open
# http://THIS-MACHINE'S-ADDRESS:PORT/ on the phone. Ctrl-C stops.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
address="${2:-127.0.0.1}"
if [ ! -f build/web/index.html ]; then
  echo "serve-web.sh: no page in build/web/ yet: ./scripts/web.sh builds it" >&2
  exit 1
fi
command -v node >/dev/null || { echo "serve-web.sh: node is needed (apt-get install nodejs)" >&2; exit 1; }
if [ "$address" = 0.0.0.0 ]; then
  for a in $(hostname -I 2>/dev/null); do echo "==> on the phone: http://$a:$port/" >&2; done
fi
exec node web/serve.js build/web "$port" "$address"
