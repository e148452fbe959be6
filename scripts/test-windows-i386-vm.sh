#!/bin/sh
# Runs the i386 Windows build's tests for real, under 32-bit Wine in a Debian 12 i386 guest
# (scripts/make-windows-i386-guest.sh) booted with qemu-system-i386: through KVM where /dev/kvm
# boots the guest's kernel, else emulated. The guest gets the build folder and the sources at
# their own paths on a disk of its own, runs CTest there (tests/windows/guest/run-tests.sh), and
# each of its results comes back as a test of the build machine's CTest, with the guest's output.
# Needs the build with tests (sh scripts/build-windows.sh --with-tests).
#   scripts/test-windows-i386-vm.sh           the tests; what the guest wrote stays in
#                                             build-windows-i386/guest-run/ (console.log, and
#                                             work.img when a test failed)
#   scripts/test-windows-i386-vm.sh --shell   the guest with the failed run's work disk and a
#                                             shell on this terminal
set -eu
cd "$(dirname "$0")/.."
here=$PWD
build=$here/build-windows-i386
run=$build/guest-run
# As many processors as the machine has, up to four: the guest's 3 GB hold four tests at once.
cores=$(nproc)
processors=${BRENNWERK_VM_PROCESSORS:-$((cores < 4 ? cores : 4))}
limit=${BRENNWERK_VM_MINUTES:-30}
[ -f "$build/tests/windows/CTestTestfile.cmake" ] || {
    echo "No i386 build with tests in $build: run sh scripts/build-windows.sh --with-tests" >&2
    exit 1
}
sh scripts/install-packages.sh qemu-system-x86 e2fsprogs python3
guest=$(sh scripts/make-windows-i386-guest.sh "$build/guest")

# The shell's input, which a program started in the background would not get.
exec 3<&0
qemu=""
cleanup() {
    [ -z "$qemu" ] || kill "$qemu" 2>/dev/null || true
    [ -z "$qemu" ] || wait "$qemu" 2>/dev/null || true
    rm -rf --one-file-system "$run/disk"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# boot SECONDS ACCELERATION CONSOLE DRIVE... [-- KERNEL_ARGUMENT...]: the guest's kernel with
# its root image (writes kept apart and dropped) and the further drives, stopped after SECONDS.
boot() {
    seconds=$1
    accel=$2
    console=$3
    shift 3
    drives=""
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        # What the guest frees on a disk is freed in its file too (run-tests.sh trims the work disk).
        drives="$drives -drive file=$1,format=raw,if=virtio,discard=unmap"
        shift
    done
    [ $# -eq 0 ] || shift
    if [ "$accel" = kvm ]; then
        cpu=host
    else
        # QEMU 7.2's emulated SMAP oopses the kernel when Wine returns to user mode, and its masked
        # AVX2 loads fault where a processor ignores the masked-off elements.
        cpu=max,-smap,-avx,-avx2
        accel=tcg,thread=multi
    fi
    # shellcheck disable=SC2086 # one option a word
    timeout --foreground --kill-after=10 "$seconds" qemu-system-i386 -accel "$accel" -cpu "$cpu" \
        -smp "$processors" -m 3072 -display none -monitor none -no-reboot -nic none \
        -serial "$console" -kernel "$guest/vmlinuz" -initrd "$guest/initrd.img" \
        -append "root=/dev/vda rw console=ttyS0 fsck.mode=skip panic=-1 $*" \
        -drive "file=$guest/root.img,format=raw,if=virtio,snapshot=on" $drives <&3 &
    qemu=$!
    status=0
    wait "$qemu" || status=$?
    qemu=""
    return "$status"
}

# The nested KVM of some machines stops in the guest kernel's first steps (at RDRAND, or in its
# decompressor): KVM is used when it brings the kernel up to its first program within 20 s.
acceleration=tcg
if [ -w /dev/kvm ]; then
    mkdir -p "$run"
    boot 20 kvm "file:$run/kvm-probe.log" -- init=/bin/true 2>"$run/kvm-probe.err" || true
    if grep -qs "Run /bin/true as init process" "$run/kvm-probe.log"; then acceleration=kvm; fi
fi
echo "guest: $acceleration, $processors processors"

if [ "${1:-}" = --shell ]; then
    [ -f "$run/work.img" ] || {
        echo "No work disk in $run: run the tests first" >&2
        exit 1
    }
    e2fsck -fy "$run/work.img" >/dev/null 2>&1 || true
    boot $((limit * 60)) "$acceleration" mon:stdio "$run/work.img" -- \
        init=/sbin/guest-init guest.shell quiet
    exit 0
fi

# The work disk: the sources the tests read and the build folder, without the Qt kit, the objects
# and the guest, at their own paths below tree/ (linked, not copied), and the script the guest runs.
rm -rf --one-file-system "$run"
mkdir -p "$run/disk/results"
# link_entries FROM PATTERN...: links the entries of FROM but those matching a PATTERN into tree/.
link_entries() {
    from=$1
    shift
    mkdir -p "$run/disk/tree$from"
    for entry in "$from"/* "$from"/.[!.]*; do
        [ -e "$entry" ] || continue
        for pattern in "$@"; do
            # shellcheck disable=SC2254 # the pattern is the caller's
            case ${entry##*/} in $pattern) continue 2 ;; esac
        done
        cp -al "$entry" "$run/disk/tree$from/"
    done
}
link_entries "$here" .git third_party 'build*'
link_entries "$build" guest guest-run 'qt-*-static-*'
find "$run/disk/tree$build" \( -name '*.obj' -o -name '*.a' -o -name CMakeFiles -o -name '.ninja_*' \) \
    -prune -exec rm -rf {} +
echo "sh $here/tests/windows/guest/run-tests.sh $build /mnt/work/results $processors" \
    >"$run/disk/run.sh"
# Room for the tests' Wine prefixes (about 600 MB each): the shared one and one for each test on a
# display of its own.
own_prefixes=$(find "$build/tests" -name CTestTestfile.cmake -exec cat {} + | grep -c with-display.sh)
size=$(($(du -sm "$run/disk" | cut -f1) + 1024 + 1024 * (own_prefixes + 1)))
mkfs.ext4 -q -L guest-work -d "$run/disk" "$run/work.img" "${size}M" >/dev/null
rm -rf --one-file-system "$run/disk"

echo "guest: the tests run; their progress is in $run/console.log"
started=$(date +%s)
status=0
boot $((limit * 60)) "$acceleration" "file:$run/console.log" "$run/work.img" -- \
    init=/sbin/guest-init quiet || status=$?
echo "guest: ran $(($(date +%s) - started)) s"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    tail -n 30 "$run/console.log" >&2
    echo "FAILED: the guest had not ended after $limit min; its console: $run/console.log" >&2
    exit 1
fi
# What the guest left in the disk's journal first, should it not have unmounted it.
e2fsck -fy "$run/work.img" >"$run/e2fsck.log" 2>&1 || true
debugfs -R "rdump /results $run" "$run/work.img" >/dev/null 2>&1
[ -s "$run/results/junit.xml" ] || {
    tail -n 30 "$run/console.log" >&2
    echo "FAILED: the guest ran no test (qemu's status $status); its console: $run/console.log" >&2
    exit 1
}
python3 tests/windows/guest/report.py "$run/results/junit.xml" "$run/report"
ctest --test-dir "$run/report" --output-on-failure
# The work disk, with its copy of the build, is for reading a failure: a green run removes it.
rm -f "$run/work.img"
