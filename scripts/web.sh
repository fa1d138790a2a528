#!/usr/bin/env bash
# Builds the intro for the web: build/web/index.html with index.js and index.wasm.
#   web.sh            builds and prints the three files' sizes
#   web.sh --serve    builds, then serves them on a free local port until stopped
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build/web
serve=0
case "${1:-}" in
  "") ;;
  --serve) serve=1 ;;
  *) echo "usage: web.sh [--serve]" >&2; exit 2 ;;
esac
# Debian's emscripten finds its JavaScript modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
bash "$root/scripts/build.sh" "$dir" --target intro_web -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
for f in index.html index.js index.wasm; do
  printf '%-11s %8d bytes\n' "$f" "$(stat -c %s "$dir/$f")"
done
((serve)) || exit 0
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "Serving the intro at http://127.0.0.1:$port/ (Ctrl-C to stop)"
cd "$dir"
exec python3 -m http.server "$port" --bind 127.0.0.1
