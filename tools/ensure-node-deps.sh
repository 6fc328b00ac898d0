#!/usr/bin/env bash
# Installs the npm packages pinned in package-lock.json when node_modules is
# missing or older than the lock; quiet when they are up to date. Run it
# directly, or source it and call ensure_node_deps.
ensure_node_deps() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  # npm ci rewrites this marker, so its age is the age of the install.
  local marker="$root/node_modules/.package-lock.json"
  if [[ -f "$marker" && ! "$root/package-lock.json" -nt "$marker" ]]; then
    return 0
  fi
  echo "Installing npm packages from package-lock.json"
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  ensure_node_deps
fi
