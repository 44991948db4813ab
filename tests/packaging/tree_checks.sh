# The checks of an installed tree, shared by the test of `cmake --install`
# and the test of the Debian package; sourced after tests/cli/common.sh.

icon_sizes=(16 32 48 64 128 256)

# Every file a desktop needs is in the tree, and each passes its validator.
# usage: check_tree ROOT APP_ID SOURCE_PACKAGING_DIR  (the tree is ROOT/usr,
# as a package has it)
check_tree() {
  local root=$1 id=$2 source=$3
  local usr=$root/usr
  local share=$usr/share
  local file
  for file in bin/varnok bin/varnok-cli share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/varnok.1.gz share/man/man1/varnok-cli.1.gz \
    share/bash-completion/completions/varnok-cli share/doc/varnok/copyright \
    share/doc/varnok/changelog.gz; do
    [ -s "$usr/$file" ] || fail "the tree lacks $file"
  done
  for file in bin/varnok bin/varnok-cli; do
    [ -x "$usr/$file" ] || fail "$file is not executable"
  done
  check_icons "$share" "$id"
  check_desktop_entry "$usr" "$id"
  appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml" \
    >"$scratch/metainfo.txt" 2>&1 || { cat "$scratch/metainfo.txt" >&2; fail "appstreamcli validate refuses the metainfo"; }
  # The whole tree: the metainfo against its desktop entry. No note at all.
  appstreamcli validate-tree --pedantic --no-net "$root" >"$scratch/tree.txt" 2>&1 ||
    { cat "$scratch/tree.txt" >&2; fail "appstreamcli validate-tree refuses the tree"; }
  grep -E '^ *[EWIP]:' "$scratch/tree.txt" >&2 && fail "appstreamcli validate-tree has notes"
  check_metainfo_comments "$share" "$id" "$source/$id.metainfo.xml.in"
  check_man_pages "$share/man/man1"
  check_completion "$usr"
}

check_icons() {  # share, app id
  local size png
  for size in "${icon_sizes[@]}"; do
    png=$1/icons/hicolor/${size}x$size/apps/$2.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
      fail "no $size px PNG icon: $(file -b "$png")"
  done
}

check_desktop_entry() {  # usr, app id
  local entry=$1/share/applications/$2.desktop
  desktop-file-validate "$entry" >"$scratch/desktop.txt" 2>&1 ||
    fail "desktop-file-validate refuses $2.desktop"
  # Hints too: a category listed twice in the menu, say.
  [ -s "$scratch/desktop.txt" ] && { cat "$scratch/desktop.txt" >&2; fail "desktop-file-validate has notes"; }
  grep -qx "Icon=$2" "$entry" || fail "$2.desktop does not name the icon $2"
  grep -qx "Exec=varnok" "$entry" || fail "$2.desktop does not start varnok"
}

check_man_pages() {  # the man1 folder
  local page
  for page in varnok varnok-cli; do
    # Rendered as man would, with every warning of the formatter.
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$1/$page.1.gz" >"$scratch/page.txt" \
      2>"$scratch/warnings.txt" || fail "man cannot show $page.1.gz"
    [ -s "$scratch/warnings.txt" ] && { cat "$scratch/warnings.txt" >&2; fail "man warns about $page.1.gz"; }
    grep -q '^NAME' "$scratch/page.txt" || fail "$page.1.gz has no NAME section"
  done
}

# bash-completion finds the completion in the tree by itself, and it completes
# the values of --method and --base, and POWER, in numeric order, which bash
# keeps only when the completion asks it not to sort (compopt -o nosort; the
# stand-in below records what was asked). The range of --base is the one the
# installed varnok-cli's --help gives.
check_completion() {  # usr
  local option expected values bases
  # shellcheck disable=SC2046  # two numbers
  bases=$(seq -s ' ' $("$1/bin/varnok-cli" --help |
    sed -nE 's/^ +--base B .* ([0-9]+) to ([0-9]+)([^0-9].*)?$/\1 \2/p'))
  [[ $bases == "2 3 4 5 6 7 8 9 10 "* ]] || fail "varnok-cli --help gives the bases '$bases'"
  for option in "--method|1 2 3" "--base|$bases" "2|$(echo {2..15})"; do
    expected="${option#*|} (-o nosort)"
    option=${option%%|*}
    values=$(XDG_DATA_DIRS=$1/share PATH=$1/bin:$PATH bash --norc -c '
      source /usr/share/bash-completion/bash_completion
      _completion_loader varnok-cli
      compopt() { asked+=" ($*)"; }
      asked=
      COMP_WORDS=(varnok-cli "$0" "") COMP_CWORD=2 COMP_LINE="varnok-cli $0 "
      COMP_POINT=${#COMP_LINE}
      "$(complete -p varnok-cli | sed -E "s/.*-F ([^ ]+) .*/\1/")" varnok-cli "" "$0"
      echo "${COMPREPLY[*]}$asked"' "$option" 2>&1)
    [ "$values" = "$expected" ] || fail "completing after $option gave '$values', expected '$expected'"
  done
}

# configure_file fills in the @NAME@ of the metainfo and leaves its comments
# as they are written.
check_metainfo_comments() {  # share, app id, source metainfo
  diff <(grep -F '<!--' "$3") <(grep -F '<!--' "$1/metainfo/$2.metainfo.xml") >&2 ||
    fail "the installed metainfo's comments differ from the source's"
}
