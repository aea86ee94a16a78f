# Fresh Debian roots, as a newcomer's machine would be: what debootstrap
# installs from Debian's archive and git, nothing else. Sourced by the scripts
# that prove the install steps; needs root (debootstrap, chroot, mounts).

# The archive the roots come from, and its security updates;
# TARVENIL_DEBIAN_MIRROR and TARVENIL_DEBIAN_SECURITY_MIRROR name others.
debian_mirror=${TARVENIL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
debian_security_mirror=${TARVENIL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

# debian_codename RELEASE: the codename of a release given as 12, 13 or a codename.
debian_codename() {
  case $1 in
    12|bookworm) echo bookworm ;;
    13|trixie) echo trixie ;;
    *) echo "no Debian release '$1' (12, 13, bookworm or trixie)" >&2; return 2 ;;
  esac
}

# make_root RELEASE DIR [PACKAGE,...]: a fresh root of RELEASE in DIR (emptied
# first), with the packages named beside debootstrap's own.
make_root() {
  local codename
  codename=$(debian_codename "$1") || return
  rm -rf "$2"
  mkdir -p "$2"
  echo "Making a fresh Debian $codename root in $2"
  debootstrap ${3:+--include="$3"} "$codename" "$2" "$debian_mirror" >"$2.debootstrap.log" 2>&1 ||
    { tail -n 20 "$2.debootstrap.log" >&2; echo "debootstrap of $codename failed" >&2; return 1; }
  cp /etc/resolv.conf "$2/etc/resolv.conf"
  # The machine's own certificate authorities, as its owner added them (a
  # proxy's, say): where the machine needs them to reach a registry, the
  # root does too. Installed where Debian's ca-certificates takes them in,
  # and bundled for Node.js, which reads only its own list and that bundle.
  local authorities=(/usr/local/share/ca-certificates/*.crt)
  if [[ -e ${authorities[0]} ]]; then
    mkdir -p "$2/usr/local/share/ca-certificates"
    cp "${authorities[@]}" "$2/usr/local/share/ca-certificates/"
    mkdir -p "$2/etc/ssl"
    cat "${authorities[@]}" >"$2/etc/ssl/local-authorities.pem"
  fi
  # The sources Debian's installer sets up: the release with its updates and
  # security updates (debootstrap names the release alone).
  cat >"$2/etc/apt/sources.list" <<SOURCES
deb $debian_mirror $codename main
deb $debian_mirror $codename-updates main
deb $debian_security_mirror $codename-security main
SOURCES
}

# in_root DIR COMMAND...: runs COMMAND as root in the root DIR, in a mount and
# process namespace of its own, so that its mounts and any process it leaves
# running end with it. No display, and the locale and PATH of a plain login
# (with the machine's own certificate authorities for Node.js).
in_root() {
  local dir=$1
  shift
  unshare --mount --pid --fork --propagation private -- bash -c '
    set -e
    dir=$1; shift
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount --rbind /dev "$dir/dev"
    authorities=()
    [[ ! -e $dir/etc/ssl/local-authorities.pem ]] || authorities=(NODE_EXTRA_CA_CERTS=/etc/ssl/local-authorities.pem)
    exec chroot "$dir" env -i HOME=/root LANG=C.UTF-8 TERM=dumb "${authorities[@]}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' in-root "$dir" "$@"
}
