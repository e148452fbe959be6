#!/bin/sh
# Makes the Debian 12 i386 guest in which the i386 Windows tests run under Wine
# (scripts/test-windows-i386-vm.sh), from Debian's packages only: debootstrap's minimal variant of
# bookworm with the packages of tests/windows/guest/packages.txt, without documentation, as an
# ext4 disk image, with the kernel and initramfs to boot it beside it. The guest is kept in
# FOLDER/<hash of this script, the list and the guest's init> and made again only when one of
# them changes; FOLDER holds nothing else. Prints the guest's folder.
#   make-windows-i386-guest.sh FOLDER
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
mirror=${BRENNWERK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
list=$here/tests/windows/guest/packages.txt
init=$here/tests/windows/guest/init.sh
hash=$(cat "$0" "$list" "$init" | sha256sum | cut -c1-16)
guest=$1/$hash
if [ -f "$guest/root.img" ]; then
    echo "$guest"
    exit 0
fi

sh "$here/scripts/install-packages.sh" debootstrap e2fsprogs qemu-user-static >&2
work=$guest.new
root=$work/root
registered=""
mounted_binfmt=""
binfmt=/proc/sys/fs/binfmt_misc
# Whatever happens, nothing stays mounted in the root file system, and a handler this script
# registered goes again.
unmount_root() {
    awk -v root="$root/" 'index($2 "/", root) == 1 { print $2 }' /proc/self/mounts | sort -r |
        while read -r point; do umount -l "$point"; done
}
cleanup() {
    unmount_root
    [ -z "$registered" ] || echo -1 >"$binfmt/$registered"
    [ -z "$mounted_binfmt" ] || umount "$binfmt"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Older guests (and a guest left half made) go.
rm -rf --one-file-system "$1"
mkdir -p "$work"
packages=$(sed 's/#.*//' "$list" | xargs | tr ' ' ,)

started=$(date +%s)
debootstrap --arch=i386 --variant=minbase --foreign --include="$packages" "$suite" "$root" \
    "$mirror" >"$work/first-stage.log" 2>&1 || {
    tail -n 20 "$work/first-stage.log" >&2
    exit 1
}
echo "guest: first stage $(($(date +%s) - started)) s" >&2

# No documentation, manual pages or message translations; an initramfs with only the drivers of
# QEMU's disks and their file system (each module costs the initramfs a few programs' starts,
# slow under emulation). Both are read by the second stage's dpkg and update-initramfs.
mkdir -p "$root/etc/dpkg/dpkg.cfg.d" "$root/etc/initramfs-tools/conf.d" \
    "$root/usr/share/initramfs-tools/modules.d"
printf '%s\n' 'path-exclude=/usr/share/doc/*' 'path-exclude=/usr/share/man/*' \
    'path-exclude=/usr/share/info/*' 'path-exclude=/usr/share/locale/*' \
    'path-include=/usr/share/locale/locale.alias' >"$root/etc/dpkg/dpkg.cfg.d/no-documentation"
printf 'MODULES=list\nCOMPRESS=gzip\n' >"$root/etc/initramfs-tools/conf.d/guest"
printf '%s\n' virtio_pci virtio_blk ext4 crc32c_generic \
    >"$root/usr/share/initramfs-tools/modules.d/guest.conf"

# The second stage runs the packages' i386 scripts: natively where the kernel runs i386 programs,
# else through qemu's user-mode emulator, registered for i386 programs while it runs.
if ! chroot "$root" /bin/true 2>/dev/null; then
    if [ ! -e "$binfmt/register" ]; then
        mount -t binfmt_misc binfmt_misc "$binfmt" && mounted_binfmt=yes
    fi
    registered=brennwerk-i386-$$
    printf ':%s:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:/usr/bin/qemu-i386-static:F\n' \
        "$registered" >"$binfmt/register"
    chroot "$root" /bin/true || {
        echo "This machine runs no i386 program, not even through qemu-i386-static" >&2
        exit 1
    }
    echo "guest: the second stage runs through qemu-i386-static" >&2
fi
started=$(date +%s)
chroot "$root" /debootstrap/debootstrap --second-stage >"$work/second-stage.log" 2>&1 || {
    tail -n 20 "$work/second-stage.log" >&2
    exit 1
}
echo "guest: second stage $(($(date +%s) - started)) s" >&2

started=$(date +%s)
# What the first stage unpacked before dpkg's exclusions applied, and the package cache.
rm -rf "$root"/usr/share/doc/* "$root"/usr/share/man/* "$root"/usr/share/info/* \
    "$root"/var/cache/apt/archives/*.deb "$root"/var/lib/apt/lists/*
install -m 755 "$init" "$root/sbin/guest-init"
echo brennwerk-guest >"$root/etc/hostname"
cp "$root"/boot/vmlinuz-* "$work/vmlinuz"
cp "$root"/boot/initrd.img-* "$work/initrd.img"
# Room for what the guest writes besides its work disk (QEMU keeps those writes apart).
size=$(($(du -sm "$root" | cut -f1) + 256))
mkfs.ext4 -q -L guest-root -d "$root" "$work/root.img" "${size}M" >&2
unmount_root
rm -rf --one-file-system "$root"
mv "$work" "$guest"
echo "guest: image ${size} MB, $(($(date +%s) - started)) s" >&2
echo "$guest"
