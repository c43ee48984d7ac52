#!/usr/bin/env bash
# The C++ sources against .clang-format and .clang-tidy.
# Usage: lint.sh format CLANG_FORMAT | lint.sh tidy CLANG_TIDY BUILD_DIR
# Run from the source root.
set -euo pipefail
case "$1" in
  format)
    find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cc' -o -name '*.mm' \) -print0 |
      xargs -0 "$2" --dry-run -Werror
    ;;
  tidy)
    # The core and the backend built here; the Cocoa backend has its own check.
    find src -type f -name '*.cc' -not -path 'src/platform/cocoa/*' -print0 |
      xargs -0 -n 4 -P 2 "$2" -p "$3" --quiet
    ;;
  *)
    echo "usage: $0 format CLANG_FORMAT | tidy CLANG_TIDY BUILD_DIR" >&2
    exit 2
    ;;
esac
