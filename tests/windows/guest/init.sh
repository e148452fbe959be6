#!/bin/sh
# The init of the i386 Windows tests' guest (put into its image as /sbin/guest-init by
# scripts/make-windows-i386-guest.sh): mounts what the programs need and the work disk that
# scripts/test-windows-i386-vm.sh made, whose tree/ holds the host's folders, each bound to its
# own path here; runs the disk's run.sh with its output on the console (with "guest.shell" on the
# kernel's command line a shell there instead) and powers the guest off.
PATH=/usr/sbin:/usr/bin:/sbin:/bin
export PATH HOME=/root USER=root LANG=C.UTF-8

# mount_once TYPE POINT: the initramfs has moved some of them here already.
mount_once() {
    grep -q "^[^ ]* $2 " /proc/mounts 2>/dev/null || mount -t "$1" "$1" "$2"
}
mount_once proc /proc
mount_once sysfs /sys
mount_once devtmpfs /dev
mkdir -p /dev/pts /dev/shm
mount_once devpts /dev/pts
mount_once tmpfs /dev/shm
mount_once tmpfs /run
mount_once tmpfs /tmp
ip link set lo up

mkdir -p /mnt/work
mount /dev/vdb /mnt/work
for folder in /mnt/work/tree/*; do
    mkdir -p "/${folder##*/}"
    mount --bind "$folder" "/${folder##*/}"
done
if grep -qw guest.shell /proc/cmdline; then
    setsid sh -c 'exec sh -i </dev/ttyS0 >/dev/ttyS0 2>&1'
else
    sh /mnt/work/run.sh
    echo "guest: run.sh ended with status $?"
fi
# Whatever still runs (a Wine server) would keep the work disk busy: the host reads it once it is
# unmounted whole.
kill -KILL -1
sleep 1
for folder in /mnt/work/tree/*; do umount "/${folder##*/}"; done
umount /mnt/work || echo "guest: the work disk could not be unmounted"
sync
echo o >/proc/sysrq-trigger
# The power goes a moment later; init must not end before.
while :; do sleep 1; done
