#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format (clang-format 14) without changing anything;
# prints each difference and exits non-zero when there is one. The stand-in VST2 SDK headers under
# plugin/vst2/sdk keep the layout they have. CLANG_FORMAT=<program> picks another clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$format" ]; then
  echo "check-format: clang-format not found (Debian: apt-get install clang-format)" >&2
  exit 2
fi
if ! git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' ':(exclude)plugin/vst2/sdk/*' \
       | xargs -0 -r "$format" --style=file --dry-run --Werror; then
  echo "check-format: the files above differ from .clang-format" >&2
  exit 1
fi
echo "check-format: every file is formatted"
