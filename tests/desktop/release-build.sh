# Builds the Debian package of the source tree in the current folder, in build/release, by the
# steps of docs/install.md with Debian's build flags. Extra arguments go to the configuring cmake.
release_build() {
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >build.log 2>&1 &&
        cmake --build build/release -j4 >>build.log 2>&1 &&
        (cd build/release && cpack -G DEB >>../../build.log 2>&1) ||
        { cat build.log >&2; fail "the build of docs/install.md failed in $PWD"; }
}

# Copies the source tree, without its build trees, to a new folder.
copy_source() {
    local source=$1 copy=$2
    mkdir -p "$copy"
    tar -C "$source" --anchored --exclude=./build --exclude=./.git -c . | tar -C "$copy" -x
}
