#!/usr/bin/env bash
# check-package.sh DIR: checks the Debian package in DIR: the files it must
# hold, lintian without errors, a valid AppStream description, and the
# companion started from the unpacked package on the bundled examples.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
mapfile -t debs < <(find "$dir" -maxdepth 1 -name 'prijscorrectum_*_amd64.deb')
[ "${#debs[@]}" -eq 1 ] || { echo "expected one prijscorrectum_*_amd64.deb in $dir, found ${#debs[@]}" >&2; exit 1; }
deb="${debs[0]}"

contents="$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')"
missing=0
for f in /usr/bin/prijscorrectum /usr/bin/prijscorrectum-cli \
         /usr/lib/prijscorrectum/libprijscorrectum-http.so \
         /usr/share/applications/prijscorrectum.desktop \
         /usr/share/icons/hicolor/scalable/apps/prijscorrectum.svg \
         /usr/share/mime/packages/prijscorrectum.xml \
         /usr/share/metainfo/nl.prijscorrectum.PrijsCorrectum.metainfo.xml \
         /usr/share/man/man1/prijscorrectum.1.gz /usr/share/man/man1/prijscorrectum-cli.1.gz \
         /usr/share/doc/prijscorrectum/copyright /usr/share/doc/prijscorrectum/changelog.gz \
         /usr/share/doc/prijscorrectum/examples/README.md \
         /usr/share/doc/prijscorrectum/examples/wegreconstructie.json \
         /usr/share/doc/prijscorrectum/examples/wegreconstructie.kvp \
         /usr/share/doc/prijscorrectum/examples/wegreconstructie.kvi \
         /usr/share/doc/prijscorrectum/examples/worked-example.kvp \
         /usr/share/doc/prijscorrectum/examples/worked-example.kvi; do
  grep -qxF "$f" <<<"$contents" || { echo "package lacks $f" >&2; missing=1; }
done
[ "$missing" -eq 0 ]
depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libqt6widgets6 libc6; do
  grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends" >&2; exit 1; }
done

# lintian: errors fail; warnings are shown.
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >"$dir/lintian.log" 2>&1 || {
  echo "lintian found errors in $deb:" >&2; cat "$dir/lintian.log" >&2; exit 1; }
grep -E '^[WE]:' "$dir/lintian.log" || true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/nl.prijscorrectum.PrijsCorrectum.metainfo.xml" >"$dir/appstream.log" 2>&1 || {
  echo "appstreamcli: the metainfo file is not valid:" >&2; cat "$dir/appstream.log" >&2; exit 1; }
desktop-file-validate "$work/root/usr/share/applications/prijscorrectum.desktop"

# The programs start without libcurl: only the network library opened on
# the first request links it.
for program in prijscorrectum prijscorrectum-cli; do
  if readelf -d "$work/root/usr/bin/$program" | grep -q 'NEEDED.*libcurl'; then
    echo "/usr/bin/$program links libcurl itself" >&2; exit 1
  fi
done
readelf -d "$work/root/usr/lib/prijscorrectum/libprijscorrectum-http.so" | grep -q 'NEEDED.*libcurl' || {
  echo "libprijscorrectum-http.so does not link libcurl" >&2; exit 1; }

# The companion from the unpacked package, on copies of the examples; it
# finds its network library in ../lib/prijscorrectum beside itself.
cp "$work/root/usr/share/doc/prijscorrectum/examples/"* "$work/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
"$work/root/usr/bin/prijscorrectum-cli" calc "$work/wegreconstructie.kvp" --format csv >"$work/calc.csv"
cmp -s <(tr -d '\r' <"$work/calc.csv") <(tr -d '\r' <"$root/tests/data/wegreconstructie-calc.csv") || {
  echo "the packaged companion computes the road reconstruction differently:" >&2
  diff <(tr -d '\r' <"$root/tests/data/wegreconstructie-calc.csv") <(tr -d '\r' <"$work/calc.csv") >&2 || true; exit 1; }
"$work/root/usr/bin/prijscorrectum-cli" calc "$work/worked-example.kvp" | grep -q "100,45"
# An update pass against a closed port: the companion opens the network
# library of the package, beside itself, and reports the failed connection.
env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY LD_DEBUG=files \
  timeout 120 "$work/root/usr/bin/prijscorrectum-cli" update --server http://127.0.0.1:9/ >"$work/update.log" 2>&1 || true
grep -q "file=$work/root/usr/lib/prijscorrectum/libprijscorrectum-http.so .*dynamically loaded" "$work/update.log" || {
  echo "the packaged companion did not open its own network library:" >&2; grep -i "prijscorrectum-http\|netwerk" "$work/update.log" >&2 || true; exit 1; }
echo "package: $(basename "$deb") holds the programs, manual pages, desktop files and examples; lintian and appstreamcli found no errors"
