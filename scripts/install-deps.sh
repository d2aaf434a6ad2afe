#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the project needs.
# Idempotent and quiet: when everything is present it prints nothing and changes nothing.
set -euo pipefail

packages=(
  # toolchain and test frameworks; python3 runs the layering and docs checks (tests/project)
  g++ cmake ninja-build pkg-config ccache python3
  libgtest-dev libgmock-dev libbenchmark-dev
  # property-based tests: generated cases checked against a model, shrunk to the smallest failing one
  librapidcheck-dev
  # locale-aware collation
  libicu-dev
  # drawing surfaces
  libcairo2-dev
  # the record-file benchmark compares the engine with SQLite
  libsqlite3-dev
  # image codecs
  libpng-dev libjpeg62-turbo-dev
  # text: layout, font matching and the fonts the font configuration maps the system's faces to
  libpango1.0-dev libthai-dev libfontconfig-dev libharfbuzz-dev libfreetype-dev
  fonts-thai-tlwg fonts-liberation2 fonts-dejavu-core
  # Tahoma-metric Latin faces (regular and bold) and the compact looped Thai faces the forms' text uses
  fonts-wine fonts-noto-ui-core
  # the worksheet server's readers: binary workbooks, and packages (zip archives of XML parts)
  libfreexl-dev libzip-dev libexpat1-dev
  # the shell namespace: file types from the shared MIME-info database through GIO, and the icon theme
  libglib2.0-dev shared-mime-info adwaita-icon-theme
  # the SDL display (with Xlib's headers: its X error handler and pointer query), and the X
  # server, screenshot and input tools of its smoke test and scripts/display-soak.sh
  libsdl2-dev libx11-dev xvfb imagemagick xdotool
  # a window manager for the display tests of what one does to the windows (minimise, close)
  twm
  # another program owning the X clipboard (text or a picture) in the clipboard's display test
  xclip
  # a real FUSE mount (with fusermount) for the tests of locks that stay on this machine
  bindfs
  # the test network mount (tools/netmount), which plays several machines on one file server
  libfuse3-dev
  # RTF written and read by other programs: the rich text fixtures are made and checked with these
  pandoc unrtf
  # printing: the printing system's client library, and the daemon, its admin tools and the PDF
  # readers of the printing tests (a private cupsd each run; a job's pages read back)
  libcups2-dev cups-daemon cups-client poppler-utils
  # sounds: the sound system's library and headers; its "null" device stands in for a sound card in tests
  libasound2-dev
  # the PDF writer and the page cache: zlib's deflate, and the checker its tests run over the documents it writes
  zlib1g-dev qpdf
  # outgoing mail: MIME messages, SMTP submission and the desktop's mail program; the mail tests'
  # SMTP sink and the attachment unpacker they read what arrived with
  libgmime-3.0-dev libcurl4-openssl-dev xdg-utils python3-aiosmtpd mpack
  # the build-time measurement (scripts/measure-build.sh): each step timed, the seconds added up;
  # LLVM's linker, which links the test build's programs in well under half the default linker's time
  time bc lld
  # screen readers: the accessibility toolkit and its bus bridge (headers; the libraries are opened
  # when a bus is there), and the bus, its registry and the Python client of the bridge's test
  libatk1.0-dev libatk-bridge2.0-dev at-spi2-core dbus-daemon gir1.2-atspi-2.0 python3-gi
  # independent readers the bar code tests decode their symbols with
  zxing-cpp-tools zbar-tools
  # faults injected at one file's open or read (the report settings tests of rtm preview)
  strace
)

# One query for all of them (a query per package reads dpkg's whole status file each time, about
# five CPU-seconds for the list); a package dpkg has never heard of is missing as well.
declare -A installed=()
while read -r name; do
  installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ install ok installed$/ { print $1 }')
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q >/dev/null
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
