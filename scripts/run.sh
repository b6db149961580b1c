#!/usr/bin/env bash
# Installs what is missing, builds, prepares the start-up folder build/run (the bank files
# "i5ArrA"/"i5ArrB" and the templates, made by the project's own generator) and starts the program
# there: the program takes its current directory as its start-up directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
mkdir -p build/run
if [ -x build/tools/vuded21-datagen ]; then
  build/tools/vuded21-datagen build/run
fi
cd build/run
exec ../vuded21 "$@"
