# Sourced by the tests of the real program on an X display of its own (Qt's xcb platform), with
# their arguments BRENNWERK WORK_FOLDER: brings the window helpers of the Windows tests (fail,
# wait_for, window_shown, click_main, move_new, ...), which are those of any X client, sets
# program and work, and gives the program a home, configuration and runtime folder of its own in
# the work folder, emptied first.
. "$(dirname "$0")/../windows/freshwine.sh"
: "${DISPLAY:?no X display: run the test through tests/windows/with-display.sh}"
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb
