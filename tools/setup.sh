#!/usr/bin/env bash
# Installs what the builds and tests need on a fresh Debian machine; does nothing for what is there.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in cmake g++ make libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
    libcpp-httplib-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libbrotli-dev pkgconf emscripten clang brotli chromium fonts-noto-color-emoji \
    gnuplot-nox nginx libnginx-mod-http-brotli-static; do
    have_pkg "$pkg" || need+=("$pkg")
done
# Node may come from elsewhere than Debian; only a missing command asks for Debian's.
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
    echo "setup: installing ${need[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi

# Browser tests drive Debian's Chromium through playwright-core; never a downloaded browser.
if [ ! -d tests/e2e/node_modules/playwright-core ]; then
    echo "setup: installing the browser test driver"
    (cd tests/e2e && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi

# The web build minifies the site's scripts and styles with esbuild (tools/minify.mjs).
if [ ! -d tools/node_modules/esbuild ]; then
    echo "setup: installing the web build's minifier"
    (cd tools && npm ci --no-audit --no-fund --silent)
fi
