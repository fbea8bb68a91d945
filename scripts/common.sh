# Shared by scripts/run, scripts/test and scripts/bench: the Debian packages
# the project needs, installed only when one is missing, and the build step.

VCE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

VCE_PACKAGES=(
    build-essential cmake lld
    qtbase5-dev qtdeclarative5-dev libqt5serialport5-dev
    qttools5-dev qttools5-dev-tools
    qml-module-qtquick-controls qml-module-qtquick-layouts
    qml-module-qtquick-xmllistmodel qml-module-qtgraphicaleffects
    qml-module-qtquick-dialogs qml-module-qtquick-window2
    qml-module-qtqml-models2 qml-module-qttest qml-module-qtwebkit
    qml-module-qt-labs-platform
    libsqlite3-dev zlib1g-dev p7zip-full
    xvfb xauth libgl1-mesa-dri
    libbenchmark-dev
)

# vce_install_dependencies [extra packages...]
vce_install_dependencies() {
    local missing=()
    local pkg
    for pkg in "${VCE_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# vce_configure <build-dir> <cmake args...>
vce_configure() {
    local dir=$1
    shift
    cmake -S "$VCE_ROOT" -B "$dir" "$@"
}

# vce_compile <build-dir> [targets...]: every target when none is named.
vce_compile() {
    local dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" --parallel "${VCE_JOBS:-$(nproc)}" "${targets[@]}"
}

# vce_build <build-dir> <cmake args...>: configures and builds every target.
vce_build() {
    vce_configure "$@"
    vce_compile "$1"
}
