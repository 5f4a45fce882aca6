#!/usr/bin/env bash
# Every C++ source and header in the repository must be as clang-format
# writes it with the project's .clang-format; the stage lists the files that
# differ and fails. `clang-format -i FILE...` puts them right.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash .ci/apt-install.sh clang-format git

clang-format --version
differing=()
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run --Werror "$file" > /dev/null 2>&1; then
    differing+=("$file")
  fi
done < <(git ls-files -z -- '*.cc' '*.h')
if [ ${#differing[@]} -ne 0 ]; then
  echo "format: ${#differing[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "format: every C++ file is formatted"
