#!/usr/bin/env bash
# Builds Mivaro (release, system layout) in build-pkg/ and makes the Debian package
# mivaro_<version>_<arch>.deb in the project folder: the executables in /usr/bin, the run
# directory in /usr/share/mivaro, with desktop entry, file types, icons, AppStream metadata and
# manual pages. Install it with: apt-get install ./mivaro_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# ccache, when a developer has it, shares compiled objects between checkouts; CI runs without.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening flags (stack protector, fortified functions, read-only relocations); no
# debug information, which the package would strip anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIVARO_BUILD_TESTS=OFF \
  -DMIVARO_SYSTEM_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-pkg
# A fresh staging folder: files removed from the project must not linger in the package.
rm -rf build-pkg/_CPack_Packages
(cd build-pkg && cpack -G DEB)

package=$(cd build-pkg && ls -t mivaro_*.deb | head -n 1)
mv -f "build-pkg/$package" .
echo "Made $package"
