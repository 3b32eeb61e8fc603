# Shared by the scripts: the Debian packages the project needs and a quiet installer for them.
# shellcheck shell=bash

VELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# To build and start the program, and to show it on a machine without a display.
BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools
    fonts-wine fonts-liberation2 fontconfig
    xvfb xauth xdotool imagemagick
)

# Everything the tests need on top of the build.
TEST_PACKAGES=(
    # The default build also builds the tests and the benchmarks: their libraries, and Qt's private
    # platform interface, through which the screen-reader test switches accessibility on.
    libgtest-dev libbenchmark-dev qt6-base-private-dev
    # The window timer of the start-up benchmark, an X client that watches the screen's damage.
    libxcb1-dev libxcb-damage0-dev
    # The end-to-end test, on top of the virtual X server, keys and screenshots above: clipboard, window
    # properties and a window manager.
    python3 xclip x11-utils openbox
    # The Wayland session test: weston with Xwayland, and Qt's Wayland plugin.
    weston xwayland qt6-wayland
    # The screen-reader test: Orca on the accessibility bus of a D-Bus session of its own, and the
    # system Python's AT-SPI bindings, through which it reads the program's objects as Orca does.
    orca at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0
    # Validating the desktop files, building the Debian package and checking it.
    desktop-file-utils appstream dpkg-dev lintian
    # The Windows build and its test run, and the version resource check: MinGW-w64, GoogleTest's
    # sources and Wine.
    g++-mingw-w64-x86-64 googletest wine64
    # The Windows installer and zip.
    nsis zip
    # The test run's lanes: stopped early, the run ends each lane's processes.
    procps
    # Hardening, sanitizer, fuzzer, lint and layout checks.
    devscripts clang libclang-rt-14-dev clang-tidy clang-format
)

# What scripts/screenshots needs on top of the tests: GTK's dark theme, through Qt's GTK platform theme.
SCREENSHOT_PACKAGES=(
    qt6-gtk-platformtheme
)

# What scripts/bench measures with, on top of the tests.
BENCH_PACKAGES=(
    valgrind
)

# The web page: clang 14's WebAssembly target with Debian's C and C++ runtimes for it, LLVM's archiver
# for the link-time optimised core, the design's fonts and the tool that subsets them to WOFF2 (with
# Brotli), the SVG renderer for the install icons, the minifier of its modules, zip for the site's
# archive and Node for its server.
WEB_PACKAGES=(
    cmake ninja-build esbuild
    clang-14 lld-14 llvm-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
    fonts-wine fonts-liberation2 fonttools python3-brotli
    librsvg2-bin zip nodejs
)

# The default build also builds the web page for its tests, which drive it in Debian's two browsers
# through puppeteer-core, installed from the tests' lock file into the build by the npm that comes
# with the machine's Node.js.
TEST_PACKAGES+=("${WEB_PACKAGES[@]}" chromium firefox-esr)

# Installs those of the named packages that are missing, through sudo when not root.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures and builds one preset into build/<preset>.
# Configures each preset named, without building.
configure_presets() {
    local preset
    for preset in "$@"; do
        cmake --preset "$preset" -S "$VELMORA_ROOT"
    done
}

# Builds a preset already configured.
build_configured() {
    cmake --build --preset "$1" --parallel "$(nproc)"
}

build_preset() {
    configure_presets "$1"
    build_configured "$1"
}

# Runs a command in a virtual X server of its own, which ends with the command.
run_in_virtual_display() {
    local runtime
    runtime=$(mktemp -d)
    local status=0
    XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 640x480x24" "$@" || status=$?
    rm -rf "$runtime"
    return $status
}

# Configures the fuzzer's own clang build into build/fuzz.
configure_fuzz() {
    cmake -S "$VELMORA_ROOT/fuzz" -B "$VELMORA_ROOT/build/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++
}

# Runs clang-tidy with the checks of .clang-tidy over our sources, from the default build's compile
# commands and the fuzzer's; any finding fails.
run_tidy() {
    configure_fuzz
    local tidy_dir=$VELMORA_ROOT/build/tidy
    rm -rf "$tidy_dir"
    python3 "$VELMORA_ROOT/scripts/tidy_units.py" "$VELMORA_ROOT/build/default/compile_commands.json" "$tidy_dir"
    run-clang-tidy -quiet -j "$(nproc)" -p "$tidy_dir"
    run-clang-tidy -quiet -j "$(nproc)" -p "$VELMORA_ROOT/build/fuzz" '/fuzz/[^/]*\.cpp$'
}
