#!/usr/bin/env bash
# Debian packages the build, the game and the tests need. Sourced by run.sh and test.sh.
BULWARK_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libfreetype-dev libfontconfig-dev libstb-dev
  libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev libcpp-httplib-dev
  libmpg123-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl1 mesa-utils
  libegl-dev libegl-mesa0
  clang libclang-rt-14-dev python3 ca-certificates
)

# Installs what is missing when root; otherwise prints the one command to run and fails.
bulwark_install_deps() {
  local missing=()
  for p in "${BULWARK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "apt-get install failed" >&2; return 1; }
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}
