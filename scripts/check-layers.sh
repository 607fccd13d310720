#!/usr/bin/env bash
# The core's layers, lowest first: each includes and links only itself and the layers
# below it. Fails naming every include that reaches up; given a build folder, also every
# symbol a layer's library takes from a library above it.
#   bash scripts/check-layers.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
# organise/ stands on the three below it; search/, scenes/, follow/ and merge/ on the core.
layers=(platform cleaning batch organise search scenes follow merge)
status=0

below=()
for layer in "${layers[@]}"; do
  [[ -d $layer ]] || continue
  below+=("$layer")
  allowed="^($(IFS='|'; echo "${below[*]}"))$"
  while IFS=: read -r file line folder; do
    if ! [[ $folder =~ $allowed ]]; then
      echo "$file:$line: $layer/ includes $folder/, a layer above it" >&2
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/' "$layer" | sed -E 's/#include "([a-z_]+)\//\1/')
done

build=${1:-}
if [[ -n $build ]]; then
  defined=$(mktemp)
  trap 'rm -f "$defined"' EXIT
  for layer in "${layers[@]}"; do
    [[ -d $layer ]] || continue
    library=$(find "$build/$layer" -maxdepth 1 -name "libvorlen_$layer.a" | head -n 1)
    [[ -n $library ]] || { echo "$build/$layer: no libvorlen_$layer.a; build it first" >&2; exit 1; }
    nm -C --defined-only "$library" | awk 'NF >= 3 && $2 != "U" { $1 = ""; $2 = ""; print }' \
      | sed 's/^  //' | grep '^vorlen::' >> "$defined" || true
    while IFS= read -r symbol; do
      if ! grep -qxF "$symbol" "$defined"; then
        echo "$library: needs $symbol from above" >&2
        status=1
      fi
    done < <(nm -C --undefined-only "$library" | sed -E 's/^ +U //' | grep '^vorlen::' | sort -u)
  done
fi
exit $status
