#!/usr/bin/env bash
# Runs each Windows installer under Wine as a user or a deployment would, in a Wine prefix of its
# own (64-bit Windows, which runs both installers), and checks what it leaves:
#   - silent install (/S): the program, README.txt and LICENSE.txt in Program Files (x86 for the
#     32-bit one), byte for byte the zip's; the saver in the system folder the Screen Saver
#     settings list (System32, or SysWOW64 for the 32-bit saver); the Start-menu entry; the
#     entry in Add or Remove Programs (Wine's own uninstaller lists it) with its values; the
#     current screen saver left as it was;
#   - silent install with /CURRENT over it: Zelvane the current screen saver;
#   - silent uninstall: the saver chosen before is current again, and no file, no folder and no
#     registry value of Zelvane's remains.
#   installers_under_wine.sh <dist dir> <version> [wine prefix to start from]
# Needs a display (the test command runs it under Xvfb).
set -uo pipefail
dist=$1 version=$2 from=${3:-}
failures=0
fail() { echo "FAIL: installer $arch: $*"; failures=$((failures + 1)); }
pass() { echo "ok: installer $arch: $*"; }

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"
wine_environment "$work/prefix"
if [[ -n $from && -f $from/system.reg ]]; then
    "$(dirname "$0")/../e2e/link-wine-prefix.sh" "$from" "$WINEPREFIX"
else
    wineboot -i >/dev/null 2>&1
fi
wineserver -w
drive=$WINEPREFIX/drive_c

# reg_value <view 32|64> <key> <name>: the value's data, as reg.exe prints it.
reg_value() {
    wine reg query "$2" /v "$3" "/reg:$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$3" '$1 == name { sub(/^[ ]*[^ ]+[ ]+REG_[A-Z_]+[ ]+/, ""); print }'
}
desktop='HKCU\Control Panel\Desktop'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvane'
# What may be Zelvane's anywhere in the prefix: its files and folders, its registry lines.
traces() {
    wineserver -w
    find "$drive" -iname '*zelvane*' -not -path '*/users/*/Temp/*' | sed "s|^$drive/||"
    grep -ih 'zelvane' "$WINEPREFIX"/*.reg
}

for arch in ${ZELVANE_INSTALLER_ARCHS:-win64 win32}; do
    installer=$dist/zelvane-$version-$arch-setup.exe
    zip=$dist/zelvane-$version-$arch.zip
    if [[ ! -f $installer ]]; then
        fail "no $installer: run scripts/package.sh"
        continue
    fi
    if [[ $arch == win64 ]]; then
        folder="Program Files/Zelvane" system=system32 view=64
    else
        folder="Program Files (x86)/Zelvane" system=syswow64 view=32
    fi
    saver="C:\\windows\\$system\\Zelvane.scr"
    rm -rf "$work/zip"
    unzip -q "$zip" -d "$work/zip"
    # Another saver chosen before, which the uninstall is to bring back.
    wine reg add "$desktop" /v SCRNSAVE.EXE /d 'C:\windows\system32\other.scr' /f >/dev/null 2>&1
    before=$(traces)

    wine "$installer" /S
    status=$?
    wineserver -w
    [[ $status -eq 0 ]] || fail "silent install ended with status $status"
    missing=
    for file in Zelvane.exe README.txt LICENSE.txt; do
        cmp -s "$work/zip/$file" "$drive/$folder/$file" || missing+=" $folder/$file"
    done
    [[ -f $drive/$folder/Uninstall.exe ]] || missing+=" $folder/Uninstall.exe"
    cmp -s "$work/zip/Zelvane.scr" "$drive/windows/$system/Zelvane.scr" ||
        missing+=" windows/$system/Zelvane.scr"
    menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Zelvane.lnk
    [[ -f $menu ]] || missing+=" the Start-menu entry"
    if [[ -z $missing ]]; then
        pass "silent install: the zip's files in $folder, the saver in windows/$system, the Start-menu entry"
    else
        fail "silent install: not in place:$missing"
    fi

    # The entry of Add or Remove Programs, as Wine's own uninstaller lists it, and its values.
    listed=$(wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -F '|||Zelvane')
    expected="DisplayName=Zelvane|DisplayVersion=$version|Publisher=The Zelvane project"
    expected+="|UninstallString=\"C:\\${folder//\//\\}\\Uninstall.exe\""
    values=
    for name in DisplayName DisplayVersion Publisher UninstallString; do
        values+="${values:+|}$name=$(reg_value "$view" "$uninstall" "$name")"
    done
    if [[ -n $listed && $values == "$expected" ]]; then
        pass "listed in Add or Remove Programs: $values"
    else
        fail "Add or Remove Programs: listed '$listed', values $values, not $expected"
    fi
    current=$(reg_value 64 "$desktop" SCRNSAVE.EXE)
    [[ $current == 'C:\windows\system32\other.scr' ]] ||
        fail "the silent install without /CURRENT changed the current screen saver to '$current'"

    wine "$installer" /S /CURRENT
    wineserver -w
    current=$(reg_value 64 "$desktop" SCRNSAVE.EXE)
    if [[ ${current,,} == "${saver,,}" && $(reg_value 64 "$desktop" ScreenSaveActive) == 1 ]]; then
        pass "/S /CURRENT: the current screen saver is $current"
    else
        fail "/S /CURRENT: the current screen saver is '$current', not $saver"
    fi

    wine "C:\\${folder//\//\\}\\Uninstall.exe" /S
    status=$?
    # The uninstaller runs from a copy of itself in the temporary folder; wineserver -w waits
    # for it.
    wineserver -w
    [[ $status -eq 0 ]] || fail "silent uninstall ended with status $status"
    current=$(reg_value 64 "$desktop" SCRNSAVE.EXE)
    left=$(diff <(echo "$before") <(traces) | grep '^>')
    if [[ -n $left ]]; then
        fail "silent uninstall left behind:"$'\n'"$left"
    elif [[ $current != 'C:\windows\system32\other.scr' ]]; then
        fail "silent uninstall: the current screen saver is '$current', not the one before"
    elif wine uninstaller --list 2>/dev/null | grep -qF '|||Zelvane'; then
        fail "silent uninstall: still in Add or Remove Programs"
    elif [[ -e $drive/$folder ]]; then
        fail "silent uninstall: $folder remains"
    else
        pass "silent uninstall: nothing of Zelvane's left, the saver chosen before current again"
    fi
done

((failures == 0))
