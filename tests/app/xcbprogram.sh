# Sourced by the tests of the real program on an X display of its own (Qt's xcb platform), with
# their argument BRENNWERK, run through tests/support/freshhome.sh (the run's own home and
# folders: copies of a test may run at once): brings the window helpers of the Windows tests
# (fail, wait_for, window_shown, click_main, move_new, ...), which are those of any X client, and
# sets program and work (the run's temporary folder).
. "$(dirname "$0")/../windows/freshwine.sh"
: "${DISPLAY:?no X display: run the test through tests/windows/with-display.sh}"
program=$1
work=${TMPDIR:?run the test through tests/support/freshhome.sh}
export QT_QPA_PLATFORM=xcb
