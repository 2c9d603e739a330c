#!/usr/bin/env bash
# Makes the Debian package of PrijsCorrectum: installs what is needed,
# builds the programs optimised and lets CPack make
# build/package/prijscorrectum_<version>_amd64.deb, then checks it
# (scripts/check-package.sh). Install it with
#   apt-get install ./build/package/prijscorrectum_<version>_amd64.deb
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$PC_ROOT"

install_packages
build build/release -DCMAKE_BUILD_TYPE=Release -DPC_BUILD_TESTS=OFF
make_package build/release build/package
"$PC_ROOT/scripts/check-package.sh" build/package
