#!/usr/bin/env bash
# Checks the packages of scripts/package.sh as a user receives them, against the builds the test
# command tested:
#   - the Debian packages, zelvane (the window program) and zelvane-xscreensaver (the hack):
#     exactly their files, with their modes, none in both; their metadata; the window program's
#     dependency on SDL2's runtime and the hack's on neither SDL nor libwayland; nothing at all
#     from lintian -I -E --pedantic; each one's licence as LICENSE says; a manual page for each
#     program that lexgrog and man read without a warning; the AppStream metainfo valid;
#     --help and --version answered without a display, and the end-to-end window checks run
#     on the program installed from it; the hack's settings file and desktop entry, and the
#     hack's end-to-end checks run on the hack installed from it; README.Debian and
#     zelvane-xscreensaver-add, run for real (xscreensaver_add.sh);
#   - each Windows zip: exactly Zelvane.exe, Zelvane.scr, README.txt and LICENSE.txt (Windows
#     line endings), the programs byte for byte the ones the Windows tests ran under Wine;
#   - each Windows installer, run under Wine (installers_under_wine.sh);
#   - the web zip: exactly the pages' files (those the service worker keeps offline), both
#     pages loading the one program, the README on serving them and the LICENSE;
#   - the footprint: each program's size within its limit, and no C++ stream or locale code.
# Needs a display for the end-to-end checks (the test command runs it under Xvfb).
#   check_packages.sh [dist dir] [build dir]   (defaults: dist, build)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=${1:-$root/dist} build=${2:-$root/build}
# The version as cmake/version.cmake sets it.
version=$(cmake -P "$root/cmake/print_version.cmake") && [[ -n $version ]] ||
    { echo "FAIL: cannot read the version from cmake/version.cmake"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# at_most <what> <file> <limit in KB>: prints the size and asserts the limit (1 KB = 1024 bytes).
at_most() {
    local what=$1 file=$2 limit=$3 bytes
    bytes=$(stat -c %s "$file") || { fail "$what: no $file"; return; }
    local figure
    figure=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1024 }')
    if ((bytes <= limit * 1024)); then
        pass "$what: $bytes bytes ($figure KB, limit $limit KB)"
    else
        fail "$what: $bytes bytes ($figure KB) is over the limit of $limit KB"
    fi
}

# ---- The Debian package

deb=$dist/zelvane_${version}_amd64.deb
hack_deb=$dist/zelvane-xscreensaver_${version}_amd64.deb
if [[ ! -f $deb || ! -f $hack_deb ]]; then
    fail "no $deb or no $hack_deb: run scripts/package.sh"
else
    # The window program's AppStream id, as packaging/metadata.cmake sets it.
    appstream_id=$(sed -n 's/^set(ZELVANE_APPSTREAM_ID \(.*\))$/\1/p' \
        "$root/packaging/metadata.cmake")
    # Every path of each package with its mode and owner, directories included.
    folders() { for dir in "$@"; do echo "drwxr-xr-x root/root $dir"; done; }
    files() { local mode=$1; shift; for file in "$@"; do echo "$mode root/root $file"; done; }
    expected_window=$(
        folders ./usr/ ./usr/bin/ ./usr/share/ ./usr/share/applications/ ./usr/share/doc/ \
                ./usr/share/doc/zelvane/ ./usr/share/icons/ ./usr/share/icons/hicolor/ \
                ./usr/share/man/ ./usr/share/man/man6/ ./usr/share/metainfo/
        for size in 16 32 64 128 256; do
            folders "./usr/share/icons/hicolor/${size}x${size}/" \
                    "./usr/share/icons/hicolor/${size}x${size}/apps/"
            files -rw-r--r-- "./usr/share/icons/hicolor/${size}x${size}/apps/zelvane.png"
        done
        files -rwxr-xr-x ./usr/bin/zelvane ./usr/bin/zelvane-saver
        files -rw-r--r-- ./usr/share/applications/zelvane.desktop \
              ./usr/share/doc/zelvane/changelog.gz ./usr/share/doc/zelvane/copyright \
              ./usr/share/man/man6/zelvane.6.gz ./usr/share/man/man6/zelvane-saver.6.gz \
              "./usr/share/metainfo/$appstream_id.metainfo.xml"
    )
    expected_hack=$(
        folders ./usr/ ./usr/bin/ ./usr/libexec/ ./usr/libexec/xscreensaver/ ./usr/share/ \
                ./usr/share/applications/ ./usr/share/applications/screensavers/ \
                ./usr/share/doc/ ./usr/share/doc/zelvane-xscreensaver/ ./usr/share/man/ \
                ./usr/share/man/man6/ ./usr/share/xscreensaver/ ./usr/share/xscreensaver/config/
        files -rwxr-xr-x ./usr/bin/zelvane-xscreensaver-add ./usr/libexec/xscreensaver/zelvane
        files -rw-r--r-- ./usr/share/xscreensaver/config/zelvane.xml \
              ./usr/share/applications/screensavers/zelvane.desktop \
              ./usr/share/doc/zelvane-xscreensaver/changelog.gz \
              ./usr/share/doc/zelvane-xscreensaver/copyright \
              ./usr/share/doc/zelvane-xscreensaver/README.Debian \
              ./usr/share/man/man6/zelvane.6x.gz ./usr/share/man/man6/zelvane-xscreensaver-add.6.gz
    )
    for package in "$deb:$expected_window" "$hack_deb:$expected_hack"; do
        file=${package%%:*} expected=${package#*:}
        listed=$(dpkg-deb -c "$file" | awk '{print $1, $2, $6}')
        if [[ $(sort <<<"$listed") == $(sort <<<"$expected") ]]; then
            pass "$(basename "$file") holds exactly its $(wc -l <<<"$listed") paths, with their modes, owned by root"
        else
            fail "$(basename "$file") contents differ (< expected, > found):"$'\n'"$(diff \
                <(sort <<<"$expected") <(sort <<<"$listed"))"
        fi
    done
    both=$(comm -12 <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort) \
                    <(dpkg-deb -c "$hack_deb" | awk '$1 !~ /^d/ {print $6}' | sort))
    [[ -z $both ]] || fail "files in both packages: $both"

    # package:suggests: what each says of itself.
    for package in "$deb:zelvane-xscreensaver" "$hack_deb:xscreensaver"; do
        file=${package%%:*} suggests=${package#*:}
        field() { dpkg-deb -f "$file" "$1"; }
        package_name=$(basename "$file" | cut -d_ -f1)
        name="$(field Package) $(field Version) $(field Architecture)"
        [[ $name == "$package_name $version amd64" ]] || fail "$package_name names itself $name"
        [[ $(field Section) == graphics ]] || fail "$package_name section is '$(field Section)'"
        [[ $(field Maintainer) == *"Zelvane project"*"<"*"@"*">" &&
            $(field Maintainer) != *@example.[a-z]*">" ]] ||
            fail "$package_name maintainer '$(field Maintainer)' does not name the project with its address"
        [[ $(field Homepage) == https://*/ ]] || fail "$package_name Homepage is '$(field Homepage)'"
        [[ $(field Suggests) == "$suggests" ]] ||
            fail "$package_name Suggests '$(field Suggests)', not $suggests"
        [[ $(field Description | wc -l) -ge 3 ]] || fail "$package_name has no long description"
        # Every tag lintian knows, down to the pedantic ones and the experimental.
        lint=$(lintian -I -E --pedantic "$file" 2>&1 | grep -v 'running with root privileges')
        if [[ -z $lint ]]; then
            pass "$package_name: lintian -I -E --pedantic: nothing"
        else
            fail "$package_name: lintian -I -E --pedantic reports:"$'\n'"$lint"
        fi
    done
    # SDL2 for the window program; the hack, on a runtime of its own, needs neither SDL nor
    # libwayland, and its package brings neither.
    depends=$(dpkg-deb -f "$deb" Depends)
    if grep -qE '(^|, )libsdl2-2\.0-0( |,|$)' <<<"$depends"; then
        pass "zelvane depends on: $depends"
    else
        fail "zelvane Depends does not name SDL2's runtime package libsdl2-2.0-0: $depends"
    fi
    depends=$(dpkg-deb -f "$hack_deb" Depends)
    if grep -qE '(^|, )libx11-6( |,|$)' <<<"$depends" && ! grep -qE 'sdl|wayland' <<<"$depends"; then
        pass "zelvane-xscreensaver depends on: $depends"
    else
        fail "zelvane-xscreensaver Depends should name libx11-6 and neither SDL nor libwayland: $depends"
    fi

    # Installed into a throwaway root, as dpkg would unpack it.
    installed=$work/root
    dpkg-deb -x "$deb" "$installed"
    dpkg-deb -x "$hack_deb" "$installed"
    entry=$installed/usr/share/applications/zelvane.desktop
    if valid=$(desktop-file-validate "$entry" 2>&1); then
        pass "desktop entry: desktop-file-validate finds nothing${valid:+ but: $valid}"
    else
        fail "desktop entry: $valid"
    fi
    for line in "Exec=zelvane" "Icon=zelvane" "Name=Zelvane" "X-Zelvane-Version=$version"; do
        grep -qxF "$line" "$entry" || fail "desktop entry lacks '$line'"
    done
    for size in 16 32 64 128 256; do
        icon=$installed/usr/share/icons/hicolor/${size}x${size}/apps/zelvane.png
        file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
            fail "icon ${size}x${size}: $(file -b "$icon")"
    done
    cmp -s "$installed/usr/share/icons/hicolor/32x32/apps/zelvane.png" "$root/assets/zelvane.png" ||
        fail "the 32x32 icon is not assets/zelvane.png"
    # Each package's documents: the changelog and the licence, the copyright file in Debian's
    # machine-readable form, its licence text the one of LICENSE, word for word.
    licence_words() { tr -s ' \n.' '\n' | grep -v '^$'; }
    for package in zelvane zelvane-xscreensaver; do
        changelog=$installed/usr/share/doc/$package/changelog.gz
        zcat "$changelog" | head -1 | grep -q "^zelvane ($version)" ||
            fail "$package changelog does not start at version $version"
        zcat "$changelog" | grep -q "hack for XScreenSaver" ||
            fail "$package changelog does not name the hack"
        copyright=$installed/usr/share/doc/$package/copyright
        if head -1 "$copyright" |
            grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
            grep -qxF 'License: Expat' "$copyright" &&
            diff -q <(sed -n '/^Permission/,$p' "$root/LICENSE" | licence_words) \
                <(sed -n '/^ Permission/,$p' "$copyright" | licence_words) >/dev/null; then
            pass "$package copyright: machine-readable, Expat, the text of LICENSE"
        else
            fail "$package copyright is not the MIT licence of LICENSE in the machine-readable form"
        fi
    done

    # A manual page for every program, read by lexgrog (the name line that apropos and mandb
    # need) and by man itself with every groff warning on; each opens as man <section> <name>:
    # the hack's in section 6x, as XScreenSaver's own hacks have theirs.
    for program in "$installed"/usr/bin/* "$installed"/usr/libexec/xscreensaver/*; do
        name=$(basename "$program")
        section=6
        [[ $program == */libexec/xscreensaver/* ]] && section=6x
        page=$installed/usr/share/man/man6/$name.$section.gz
        if [[ ! -f $page ]]; then
            fail "manual page: none for $program"
            continue
        fi
        described=$(lexgrog "$page" 2>&1) || { fail "manual page $name: lexgrog: $described"; continue; }
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        shown=$(MANPATH=$installed/usr/share/man MANWIDTH=80 man "$section" "$name" 2>/dev/null |
            grep -A1 '^NAME$' | tail -1 | tr -s ' ')
        if [[ -n $warnings ]]; then
            fail "manual page $name: man --warnings:"$'\n'"$warnings"
        elif [[ $shown != " $name - "* ]]; then
            fail "manual page $name: man $section $name shows '$shown'"
        else
            pass "manual page of ${program#"$installed"}: ${described#*: }"
        fi
    done

    # AppStream: the metainfo software centres read, valid (no network: the project's pages are
    # not reachable from the test machine), naming the menu entry and this release.
    metainfo=$installed/usr/share/metainfo/$appstream_id.metainfo.xml
    if valid=$(appstreamcli validate --no-net "$metainfo" 2>&1) &&
        grep -qF '<launchable type="desktop-id">zelvane.desktop</launchable>' "$metainfo" &&
        grep -qF "<release version=\"$version\"" "$metainfo" &&
        grep -qF '<screenshot type="default">' "$metainfo"; then
        pass "AppStream metainfo: $(tail -1 <<<"$valid")"
    else
        fail "AppStream metainfo $metainfo:"$'\n'"$valid"
    fi

    # README.Debian gives the line the hack needs in ~/.xscreensaver and the helper that adds it.
    readme=$installed/usr/share/doc/zelvane-xscreensaver/README.Debian
    grep -qxF $'\t\t\t\tzelvane --root\t\t\t\t    \\n' "$readme" &&
        grep -q "^  zelvane-xscreensaver-add$" "$readme" ||
        fail "README.Debian lacks the programs: line or the helper"
    "$root/tests/packaging/xscreensaver_add.sh" "$installed" || failures=$((failures + 1))

    # The program as installed is the one the native tests ran, without its symbols.
    program=$installed/usr/bin/zelvane
    # Stripped as Debian's dh_strip strips, the compiler's notes (.comment) with the symbols.
    strip() { command strip --remove-section=.comment --remove-section=.note "$@"; }
    for name in zelvane zelvane-saver; do
        if strip -o "$work/$name.stripped" "$build/native/$name" &&
            cmp -s "$work/$name.stripped" "$installed/usr/bin/$name"; then
            pass "deb: /usr/bin/$name is $build/native/$name, stripped"
        else
            fail "deb: /usr/bin/$name is not the tested $build/native/$name, stripped"
        fi
    done

    # The footprint of the program as installed: the same bytes as the tested build without its
    # symbols, which the build tree keeps for the profiler and the debugger.
    at_most "native program as packaged" "$program" 110
    at_most "zelvane-saver as packaged" "$installed/usr/bin/zelvane-saver" 180

    # The options that need no display answer without one, and anything else is refused.
    for run in "0:--version:zelvane $version" "0:--help:usage: zelvane [--help | --version]" \
               "2:--bogus:zelvane: unexpected argument '--bogus'; usage: zelvane [--help | --version]"; do
        want=${run%%:*} rest=${run#*:}
        option=${rest%%:*} first=${rest#*:}
        said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" 2>&1)
        status=$?
        if [[ $status -eq $want && $(head -1 <<<"$said") == "$first" ]]; then
            pass "zelvane $option without a display: status $status, '$first'"
        else
            fail "zelvane $option without a display: status $status (want $want), said: $said"
        fi
    done
    stream_code='std::(locale|ios_base|basic_ios|basic_[io]?stream|basic_[io]?stringstream'
    stream_code+='|basic_stringbuf|basic_filebuf|basic_[io]?fstream|ctype|num_put|num_get'
    stream_code+='|__ostream_insert)'
    streams=$(nm -D --undefined-only "$program" | c++filt | grep -E "$stream_code")
    if [[ -z $streams ]]; then
        pass "native program links no C++ stream or locale code"
    else
        fail "native program links C++ streams or locales:"$'\n'"$streams"
    fi

    # The XScreenSaver hack: the tested build's, where the daemon runs hacks from; its settings
    # as XScreenSaver's settings read them; its desktop entry as the packaged hacks have theirs.
    hack=$installed/usr/libexec/xscreensaver/zelvane
    if strip -o "$work/hack.stripped" "$build/native/xscreensaver/zelvane" &&
        cmp -s "$work/hack.stripped" "$hack"; then
        pass "deb: /usr/libexec/xscreensaver/zelvane is $build/native/xscreensaver/zelvane, stripped"
    else
        fail "deb: /usr/libexec/xscreensaver/zelvane is not the tested $build/native/xscreensaver/zelvane, stripped"
    fi
    # SDL2 is in Depends for the window program; the hack, on a runtime of its own, needs none of
    # it, nor libwayland.
    if said=$("$root/tests/platform/xscreensaver/needed_libraries.sh" "$hack" 2>&1); then
        pass "hack: $said"
    else
        fail "hack: $said"
    fi
    config=$installed/usr/share/xscreensaver/config/zelvane.xml
    if xmllint --noout "$config" 2>"$work/xml.log"; then
        pass "hack settings: well-formed XML"
    else
        fail "hack settings: $(cat "$work/xml.log")"
    fi
    for pattern in '<screensaver name="zelvane" _label="Zelvane">' '<command arg="--root"/>' \
                   'type="slider" arg="--cell-size %"' 'low="1" high="8" default="5"' \
                   '<_description>'; do
        grep -qF "$pattern" "$config" || fail "hack settings lack '$pattern'"
    done
    saver_entry=$installed/usr/share/applications/screensavers/zelvane.desktop
    if valid=$(desktop-file-validate "$saver_entry" 2>&1 | grep -v 'hint: '); [[ -z $valid ]]; then
        pass "hack desktop entry: desktop-file-validate finds no error"
    else
        fail "hack desktop entry: $valid"
    fi
    for line in "Name=Zelvane" "Exec=/usr/libexec/xscreensaver/zelvane --root" \
                "TryExec=/usr/libexec/xscreensaver/zelvane" "Categories=Screensaver;"; do
        grep -qxF "$line" "$saver_entry" || fail "hack desktop entry lacks '$line'"
    done
    hack_harness=$build/native/tests/e2e/xscreensaver/zelvane_hack_e2e_tests
    what="end-to-end hack checks on the installed hack"
    if ZELVANE_E2E_HACK=$hack "$hack_harness" >"$work/hack-e2e.log" 2>&1; then
        pass "$what: $(grep -E '^\[  PASSED  \]' "$work/hack-e2e.log")"
    else
        fail "$what:"$'\n'"$(cat "$work/hack-e2e.log")"
    fi

    # The end-to-end suite's first checks (the window by its caption, its client size, the
    # picture), on the installed program rather than the build tree's.
    harness=$build/native/tests/e2e/zelvane_e2e_tests
    what="end-to-end RunningWindow checks on the installed program"
    if ZELVANE_E2E_PROGRAM=$program "$harness" --gtest_filter='RunningWindow.*' \
        >"$work/e2e.log" 2>&1; then
        pass "$what: $(grep -E '^\[  PASSED  \]' "$work/e2e.log")"
    else
        fail "$what:"$'\n'"$(cat "$work/e2e.log")"
    fi
fi

# ---- The Windows zips

# The C library's locale calls that the C++ locale facets (collation, time, wide ctype) bring
# into a statically linked program; without the stream and locale code none is imported.
locale_calls='^(strcoll|strxfrm|wcscoll|wcsxfrm|strftime|wcsftime|iswctype|towupper|towlower)$'
for bits in 32 64; do
    zip=$dist/zelvane-${version}-win${bits}.zip
    tested=$build/win${bits}/zelvane.exe
    if [[ ! -f $zip ]]; then
        fail "no $zip: run scripts/package.sh"
        continue
    fi
    names=$(unzip -Z1 "$zip" | LC_ALL=C sort | paste -sd' ')
    [[ $names == "LICENSE.txt README.txt Zelvane.exe Zelvane.scr" ]] ||
        fail "win$bits zip holds: $names"
    unzip -q -o "$zip" -d "$work/win$bits"
    for program in "Zelvane.exe:$tested" "Zelvane.scr:$build/win${bits}/Zelvane.scr"; do
        packed=${program%%:*} built=${program#*:}
        if cmp -s "$work/win$bits/$packed" "$built"; then
            pass "win$bits zip: $packed is byte for byte $built"
        else
            fail "win$bits zip: $packed differs from the tested $built"
        fi
    done
    for text in README.txt LICENSE.txt; do
        lines=$(wc -l <"$work/win$bits/$text")
        crlf=$(grep -c $'\r$' "$work/win$bits/$text")
        last=$(tail -c 2 "$work/win$bits/$text" | od -An -c | tr -d ' ')
        [[ $lines -gt 0 && $crlf -eq $lines && $last == '\r\n' ]] ||
            fail "win$bits $text: $crlf of $lines lines end in CR LF"
    done
    tr -d '\r' <"$work/win$bits/LICENSE.txt" | cmp -s - "$root/LICENSE" ||
        fail "win$bits LICENSE.txt is not LICENSE"
    readme=$work/win$bits/README.txt
    grep -q "Zelvane $version" "$readme" || fail "win$bits README.txt does not name $version"
    grep -q "right-click Zelvane.scr and choose Install" "$readme" ||
        fail "win$bits README.txt does not say how to install the screen saver"
    grep -q "needs an administrator's rights" "$readme" ||
        fail "win$bits README.txt does not say that the Windows folder needs an administrator"
    grep -q "win64 is for 64-bit Windows" "$readme" ||
        fail "win$bits README.txt does not say which download to take"

    limit=$((bits == 32 ? 320 : 256))
    at_most "win$bits Zelvane.exe" "$tested" "$limit"
    at_most "win$bits Zelvane.scr" "$build/win${bits}/Zelvane.scr" $((bits == 32 ? 340 : 270))
    imports=$(objdump -p "$tested" |
        awk '/DLL Name:/ {dll = $3; next} dll && /^\t[0-9a-f]+\t +[0-9]+ / {print $NF}')
    locale=$(grep -E "$locale_calls" <<<"$imports" | paste -sd' ')
    if [[ -z $imports ]]; then
        fail "win$bits: no import table read"
    elif [[ -n $locale ]]; then
        fail "win$bits Zelvane.exe imports the C locale calls of the C++ locale code: $locale"
    else
        pass "win$bits Zelvane.exe imports none of the C++ locale code's C calls"
    fi
done

# ---- The Windows installers, under Wine, in a prefix of their own made from the tests' prefix.
"$root/tests/packaging/installers_under_wine.sh" "$dist" "$version" "$build/wine-prefix" ||
    failures=$((failures + 1))

# ---- The web zip

zip=$dist/zelvane-${version}-web.zip
if [[ ! -f $zip ]]; then
    fail "no $zip: run scripts/package.sh"
else
    before=$failures
    names=$(unzip -Z1 "$zip" | LC_ALL=C sort | paste -sd' ')
    want='LICENSE README.txt favicon.ico icons/ icons/zelvane-128.png icons/zelvane-256.png'
    want+=' icons/zelvane-64.png index.html offline.js page_host.js saver.html saver_hint.js'
    want+=' service-worker.js shell.css zelvane.js zelvane.wasm zelvane.webmanifest'
    [[ $names == "$want" ]] || fail "web zip holds: $names"
    unzip -q -o "$zip" -d "$work/web"
    for name in $names; do
        case $name in
            */) [[ -d $work/web/$name ]] || fail "web zip: $name is no folder" ;;
            LICENSE) cmp -s "$work/web/$name" "$root/LICENSE" || fail "web zip: LICENSE differs from the repository's" ;;
            README.txt)
                grep -q 'http.server' "$work/web/$name" && grep -q 'file://' "$work/web/$name" ||
                    fail "web zip: README.txt does not say how to serve the pages" ;;
            *) cmp -s "$work/web/$name" "$build/web/$name" ||
                   fail "web zip: $name differs from build/web/$name" ;;
        esac
    done
    # One program for both pages: a second build would double the zip.
    for page in index.html saver.html; do
        grep -q '<script src="page_host.js" data-program="zelvane.js"></script>' "$work/web/$page" ||
            fail "web zip: $page does not host zelvane.js"
    done
    ((failures == before)) && pass "web zip: $names, each the file of build/web, both pages hosting zelvane.js"
fi

if ((failures > 0)); then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "all package checks passed"
