#!/usr/bin/env bash
# Rewrites the include paths of the settings library's headers, which moved
# from src/app to src/settings, in every C++ source under the given folders
# (default: src tests bench of the repository). Safe to run more than once.
#   scripts/dev/fix_includes.sh            # whole repository
#   scripts/dev/fix_includes.sh src/forms  # one folder
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
[ $# -gt 0 ] || set -- src tests bench
find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 |
  xargs -0 -r sed -i -E \
    's@#include "app/(ini_file|languages|locale_language|paths|settings|settings_fields)\.h"@#include "settings/\1.h"@'
