# The one rule for whether a prober file may be given cap_net_raw, shared by
# scripts/run.sh (which sources this file) and the Debian package's
# post-install step (which carries a copy, made by packaging/CMakeLists.txt).
# POSIX sh, with perl (Essential in Debian) to read the program's header.
#
#   zdr_prober_refusal <file> <uid>
#
# Prints nothing and returns 0 when the file may hold the capability; else
# prints why not, and what to do, and returns 1. <uid> is the one user
# besides root who may own the file and its folders (the building user;
# 0 for an installed package).
#
# A capable file runs with the right of its file, whoever starts it. So the
# file must not make the loader look for libraries anywhere but the
# system's own folders (an RPATH or RUNPATH, and an empty entry there, which
# means the current folder of whoever starts it), and no one but root or its
# builder may change it, or put another file in its place: not through the
# file, nor through its folder or any folder above it. A folder others may
# write to is safe only with the sticky bit (as /tmp), where they cannot
# move what is not theirs.

# Whether an ELF file carries a library search path: prints "RPATH" or
# "RUNPATH" and returns 1 when it does, returns 2 for a file that is no ELF
# program, 0 for one without.
zdr_elf_search_path() {
    perl -e '
        use strict;
        open(my $f, "<:raw", $ARGV[0]) or exit 3;
        local $/;
        my $d = <$f>;
        close($f);
        exit 2 if length($d) < 64 || substr($d, 0, 4) ne "\x7fELF";
        my ($class, $order) = unpack("x4 C C", $d);
        exit 2 unless ($class == 1 || $class == 2) && ($order == 1 || $order == 2);
        my $e = $order == 2 ? ">" : "<";
        my $wide = $class == 2;
        my ($phoff, $phentsize, $phnum) = $wide ? unpack("x32 Q$e x14 S$e S$e", $d) : unpack("x28 L$e x10 S$e S$e", $d);
        for my $i (0 .. $phnum - 1) {
            my $ph = $phoff + $i * $phentsize;
            exit 2 if $ph + ($wide ? 56 : 32) > length($d);
            my ($type, $offset, $size) = $wide ? unpack("x$ph L$e x4 Q$e x16 Q$e", $d) : unpack("x$ph L$e L$e x8 L$e", $d);
            next unless $type == 2;    # PT_DYNAMIC
            my $step = $wide ? 16 : 8;
            for (my $at = $offset; $at + $step <= $offset + $size && $at + $step <= length($d); $at += $step) {
                my $tag = $wide ? unpack("x$at q$e", $d) : unpack("x$at l$e", $d);
                last if $tag == 0;                            # DT_NULL
                if ($tag == 15) { print "RPATH\n"; exit 1 }   # DT_RPATH
                if ($tag == 29) { print "RUNPATH\n"; exit 1 } # DT_RUNPATH
            }
        }
        exit 0;
    ' "$1"
}

# Whether a file or folder belongs to root or to <uid> and no one else may
# write to it: prints why not and returns 1.
zdr_owned_alone() {
    local path=$1 uid=$2 kind=$3 owner mode
    owner=$(stat -c %u -- "$path") || { echo "$kind $path cannot be read."; return 1; }
    mode=$(stat -c %a -- "$path")
    if [ "$owner" != 0 ] && [ "$owner" != "$uid" ]; then
        echo "$kind $path belongs to user $owner, who could change it or put another file in its place; only root or user $uid may own it and the folders above it. Build or install it where they do."
        return 1
    fi
    if [ $((0$mode & 022)) -ne 0 ]; then
        if [ "$kind" = folder ] && [ $((0$mode & 01000)) -ne 0 ]; then
            return 0
        fi
        echo "$kind $path may be written by others than its owner (mode $mode), who could change it or put another file in its place. Remove the write permission of its group and others, or build or install it elsewhere."
        return 1
    fi
    return 0
}

zdr_prober_refusal() {
    local file=$1 uid=$2 real found status folder
    if ! real=$(readlink -f -- "$file") || [ ! -e "$real" ]; then
        echo "$file does not exist."
        return 1
    fi
    if [ ! -f "$real" ]; then
        echo "$real is not a regular file."
        return 1
    fi
    if ! command -v perl >/dev/null 2>&1; then
        echo "perl, which reads the program's header, is missing (Debian package perl-base)."
        return 1
    fi
    # In a list, so that a caller's set -e does not end the check here.
    found=$(zdr_elf_search_path "$real") && status=0 || status=$?
    case $status in
    0) ;;
    1)
        echo "$real carries a library search path ($found): started with the capability, it would load libraries from folders whoever starts it may control (an empty entry is their current folder). Build it without RPATH and RUNPATH (this project's build sets neither; rebuild it from a clean build folder)."
        return 1
        ;;
    2)
        echo "$real is not an ELF program."
        return 1
        ;;
    *)
        echo "$real cannot be read."
        return 1
        ;;
    esac
    zdr_owned_alone "$real" "$uid" file || return 1
    folder=$real
    while [ "$folder" != / ]; do
        folder=$(dirname -- "$folder")
        zdr_owned_alone "$folder" "$uid" folder || return 1
    done
    return 0
}
