#!/usr/bin/env bash
# Makes the Debian package of a build with CPack and checks what it holds:
# the version and the dates of the commit built, the program, its sound
# module and its Data folder in one folder, the command as a relative link to
# the program, the menu entry, the icons and the AppStream data under one id
# (and valid), the control fields, and nothing else. Leaves the package in
# OUT_DIR.
# usage: package_test.sh BUILD_DIR OUT_DIR
set -uo pipefail

BUILD=$(readlink -f "$1")
OUT=$2
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli perl man readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -f "$BUILD/CPackConfig.cmake" ]] || { echo "FAIL: no CPack configuration in $BUILD"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# gzip rather than the release's xz: quicker, and the files are the same.
rm -rf "$OUT"
mkdir -p "$OUT"
SECONDS=0
if ! cpack --config "$BUILD/CPackConfig.cmake" -B "$OUT" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
     >"$OUT/cpack.log" 2>&1; then
  cat "$OUT/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
rm -rf "$OUT/_CPack_Packages"
echo "cpack made the package in ${SECONDS} s"
debs=("$OUT"/*.deb)
(( ${#debs[@]} == 1 )) || { echo "FAIL: cpack made ${#debs[@]} packages"; exit 1; }
DEB=${debs[0]}
field() { dpkg-deb -f "$DEB" "$1"; }

# ---- control fields ----
version=$(field Version)
arch=$(dpkg --print-architecture)
[[ "$(basename "$DEB")" == "zem_${version}_${arch}.deb" ]] ||
  fail "package file $(basename "$DEB"), expected zem_${version}_${arch}.deb"
[[ "$(field Package)" == zem ]] || fail "Package is $(field Package)"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture is $(field Architecture)"
[[ "$(field Section)" == games ]] || fail "Section is $(field Section)"
maintainer='^[^<]+ <[^@>]+@[^>]+>$'
[[ "$(field Maintainer)" =~ $maintainer ]] || fail "Maintainer is [$(field Maintainer)]"
description=$(field Description)
(( $(wc -l <<<"$description") >= 3 )) || fail "no long description: [$description]"
depends=$(field Depends)
echo "Depends: $depends"
# The linked libraries, the table's font, and what Qt loads at run time:
# the package of the xcb platform plugin.
xcb=$(dpkg -S 'platforms/libqxcb.so' 2>/dev/null | head -1 | cut -d: -f1)
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
         fonts-ipafont-gothic $xcb; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p"
done

# ---- the version and the dates ----
# Built from a git checkout, the version names the checkout's commit: its
# date and time in UTC and its hash, so that each commit's package installs
# over the last one's; a tarball made by git archive names its commit in
# packaging/commit.txt; from anything else it is the project's version.
# Every date in the package is one moment: SOURCE_DATE_EPOCH, else the
# commit's.
SOURCE=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")
base=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
epoch=${SOURCE_DATE_EPOCH:-}
if [[ "$(git -C "$SOURCE" rev-parse --show-toplevel 2>/dev/null)" == "$(readlink -f "$SOURCE")" ]]; then
  read -r commit_epoch stamp hash < <(TZ=UTC0 git -C "$SOURCE" log -1 \
    --date=format-local:%Y%m%d.%H%M%S --format='%ct %cd %H')
  want=$base+git$stamp.${hash:0:7}
  epoch=${epoch:-$commit_epoch}
elif read -r commit_epoch hash < <(grep -E '^[0-9]+ [0-9a-f]+$' "$SOURCE/packaging/commit.txt" 2>/dev/null); then
  want=$base+git$(date -u -d "@$commit_epoch" +%Y%m%d.%H%M%S).${hash:0:7}
  epoch=${epoch:-$commit_epoch}
else
  want=$base
fi
echo "Version: $version"
[[ "$version" == "$want" ]] || fail "Version is $version, expected $want"
dpkg --compare-versions "$version" ge "$base" || fail "Version $version sorts before $base"
# The dates of the package's members, and of every file in its two archives.
dates=$({
  perl -e 'open F, "<", $ARGV[0] or die; binmode F; read F, $m, 8;
           while (read(F, $h, 60) == 60) {
             ($t, $s) = unpack("x16 A12 x6 x6 x8 A10", $h); print "$t\n"; seek F, $s + $s % 2, 1 }' "$DEB"
  for part in --ctrl-tarfile --fsys-tarfile; do
    dpkg-deb "$part" "$DEB" | TZ=UTC0 tar -tv --full-time | awk '{ print $4 " " $5 }' |
      while read -r d; do date -u -d "$d" +%s; done
  done
} | sort -u)
moment=$(head -1 <<<"$dates")
if [[ $(wc -l <<<"$dates") != 1 ]]; then
  fail "the package's files carry more than one date: $(tr '\n' ' ' <<<"$dates")"
elif [[ -n "$epoch" && "$moment" != "$epoch" ]]; then
  fail "the package's files are dated $(date -u -d "@$moment"), not $(date -u -d "@$epoch")"
fi

# ---- the files ----
# "mode /path" a line, and " -> target" after a link.
dpkg-deb -c "$DEB" |
  awk '{ s = $1 " " substr($6, 2); if ($7 == "->") s = s " -> " $8; print s }' >"$OUT/files"
echo "files:"
sed 's/^/  /' "$OUT/files"
ID=$(sed -n 's|.* /usr/share/applications/\(.*\)\.desktop$|\1|p' "$OUT/files")
[[ $(wc -w <<<"$ID") == 1 ]] || { echo "FAIL: not one menu entry: [$ID]"; exit 1; }
LIB=/usr/lib/games/zem
expected=(
  "$LIB/zem" "$LIB/zem_sound.so"
  /usr/share/applications/$ID.desktop /usr/share/metainfo/$ID.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/$ID.svg
  /usr/share/man/man6/zem.6.gz /usr/share/doc/zem/copyright /usr/share/doc/zem/changelog.gz
)
for side in 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${side}x$side/apps/$ID.png"); done
for name in A00 B00 C00 C01 C02 C03 C04 CX00 CX01 D00 E00 F00 G00 \
            27000 27001 27002 27003 27004 27005 27006 27007 27008 27009 27010 27011; do
  expected+=("$LIB/Data/$name.dat")
done
for f in "${expected[@]}"; do
  grep -q "^-[rwx-]* $f\$" "$OUT/files" || fail "no file $f"
done
grep -q '^lrwxrwxrwx /usr/games/zem -> \.\./lib/games/zem/zem$' "$OUT/files" ||
  fail "/usr/games/zem is not a relative link to $LIB/zem"
# Nothing else, and Debian's modes: every file is one of the above, every
# folder leads to one.
declare -A known
for f in "${expected[@]}" /usr/games/zem; do known[$f]=1; done
while read -r mode path _; do
  case $mode in
    d*) [[ $mode == drwxr-xr-x ]] || fail "folder $path has mode $mode"
        grep -q " ${path%/}/" "$OUT/files" || fail "empty folder $path" ;;
    *) [[ -n "${known[$path]:-}" ]] || fail "unexpected file $path"
       want=-rw-r--r--
       [[ $path == "$LIB/zem" ]] && want=-rwxr-xr-x
       [[ $path == /usr/games/zem ]] && want=lrwxrwxrwx
       [[ $mode == "$want" ]] || fail "$path has mode $mode, expected $want" ;;
  esac
done <"$OUT/files"

# ---- what the files hold ----
ROOT=$OUT/root
dpkg-deb -x "$DEB" "$ROOT"
# The build's Data folder without the notice on its material, which the
# copyright file holds.
diff -r -x LICENSE-cards.txt "$BUILD/Data" "$ROOT$LIB/Data" >/dev/null ||
  fail "the Data folder differs from the build's"
# Stripped as Debian strips: no compiler's notes either.
for f in zem zem_sound.so; do
  sections=$(readelf -SW "$ROOT$LIB/$f" | grep -oE ' \.(comment|note) ' | xargs)
  [[ -z "$sections" ]] || fail "$LIB/$f keeps the sections $sections"
done
entry=$ROOT/usr/share/applications/$ID.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
for line in Type=Application Name=Zem Exec=zem Icon=$ID "Categories=Game;CardGame;"; do
  grep -qx "$line" "$entry" || fail "the menu entry has no line $line"
done
for side in 32 48 64 128 256; do
  f=$ROOT/usr/share/icons/hicolor/${side}x$side/apps/$ID.png
  file -b "$f" | grep -q "^PNG image data, $side x $side, 8-bit/color RGBA" ||
    fail "icon $side: $(file -b "$f")"
done
file -b "$ROOT/usr/share/icons/hicolor/scalable/apps/$ID.svg" | grep -q "^SVG" || fail "the scalable icon is no SVG"
# The AppStream data and the menu entry it launches, as a software centre reads them.
appstreamcli validate-tree --no-net "$ROOT" || fail "appstreamcli validate-tree"
info=$ROOT/usr/share/metainfo/$ID.metainfo.xml
for want in "<id>$ID</id>" "<launchable type=\"desktop-id\">$ID.desktop</launchable>" \
            "<project_license>" "<content_rating type=\"oars-1.1\">" "<summary>"; do
  grep -qF "$want" "$info" || fail "the AppStream data has no $want"
done
zcat "$ROOT/usr/share/doc/zem/changelog.gz" | head -1 | grep -q "^zem ($version) " ||
  fail "the changelog's first entry is not version $version"
# The changelog, the AppStream release and the manual page name the
# package's version and its moment.
stamp=$(LC_ALL=C date -u -R -d "@$moment")
zcat "$ROOT/usr/share/doc/zem/changelog.gz" | grep -q "^ -- .*>  $stamp\$" ||
  fail "the changelog's entry is not dated $stamp"
grep -qF "<release version=\"$version\" date=\"$(date -u -d "@$moment" +%F)\"/>" "$info" ||
  fail "the AppStream release is not $version of $(date -u -d "@$moment" +%F)"
# The manual page's footer as man shows it in 80 columns: the date, and the
# version whole (a long one must not run into the date).
footer=$(MANWIDTH=80 man -l "$ROOT/usr/share/man/man6/zem.6.gz" 2>&1 | tail -1)
[[ "$(tr -s ' ' <<<"$footer")" == "$(date -u -d "@$moment" +%F) Zem $version ZEM(6)" ]] ||
  fail "the manual page's footer in 80 columns is [$footer], not the date, Zem $version and ZEM(6)"
# About, the package and the manual page name one version: the package's
# is About's, as the program in the package draws it (a UTF-16 text), with
# the commit after it, and the footer above is the package's.
about=$(perl -0777 -ne 'print map { tr/\0//dr . "\n" } /V\0e\0r\0s\0i\0o\0n\0 \0((?:[0-9.]\0)+)/g' \
        "$ROOT$LIB/zem")
[[ -n $about && $(wc -l <<<"$about") == 1 ]] || fail "the program holds not one About version: [$about]"
[[ ${version%%+*} == "$about" ]] || fail "the package's version $version is not About's, $about"
# The manual page breaks no path, variable or command at a line's end with a
# hyphen, read in 80 columns (and, as terminals differ, in 60, 100 and 120):
# no word set in bold or italics (man's overstrikes), none with a slash, a
# tilde, a dollar, an underscore or a dot inside, none in capitals.
for width in 80 60 100 120; do
  broken=$(MAN_KEEP_FORMATTING=1 MANWIDTH=$width man -l "$ROOT/usr/share/man/man6/zem.6.gz" 2>/dev/null |
    perl -CS -e '
      my (@text, @set);
      while (<STDIN>) {
        chomp;
        my ($t, $s) = ("", "");
        while (/\G((?:.\x08)*)(.)/gs) { $t .= $2; $s .= length($1) ? "1" : "0"; }
        push @text, $t;
        push @set, $s;
      }
      for my $i (0 .. $#text - 1) {
        next unless $text[$i] =~ /(\S+)$/;
        my ($end, $at) = ($1, $-[1]);
        next unless $end =~ /\w[\x{2010}-]$/ && $text[$i + 1] =~ /^\s*(\S+)/;
        my ($next, $from) = ($1, $-[1]);
        my $word = ($end =~ s/\x{2010}$//r) . $next;
        $word =~ s/^[(\[\x27"]+//;
        $word =~ s/[)\]\x27",.;:]+$//;
        my $marked = substr($set[$i], $at, length $end) . substr($set[$i + 1], $from, length $next);
        print "[$end $next] "
          if $marked =~ /1/ || $word =~ m{[/~\$_]} || $word =~ /\w\.\w/ || $word =~ /^[A-Z0-9]{2,}$/;
      }')
  [[ -z $broken ]] || fail "the manual page in $width columns breaks with a hyphen $broken"
done
grep -q "^The Data folder beside the program (/usr/lib/games/zem/Data)" "$ROOT/usr/share/doc/zem/copyright" ||
  fail "the copyright file does not name /usr/lib/games/zem/Data"
notice=$BUILD/Data/LICENSE-cards.txt
tail -c "$(stat -c %s "$notice")" "$ROOT/usr/share/doc/zem/copyright" | cmp -s - "$notice" ||
  fail "the copyright file does not end with the notice on the Data folder's material"
grep -q "GNU General Public License" "$ROOT/usr/share/doc/zem/copyright" ||
  fail "the copyright file lacks the card faces' licence"
# Text names no folder of the build: the tree runs wherever it is put.
while read -r f; do
  file -b "$f" | grep -q '^ELF' && continue
  zcat -f "$f" | grep -qF "$BUILD" && fail "$f names the build folder"
done < <(find "$ROOT" -type f)

(( failures )) && exit 1
echo "package test passed: $(basename "$DEB")"
