# The end-to-end matrix, sourced by scripts/test.sh and scripts/soak-e2e.sh: the one place that
# says which build's suite runs on which desktop; Wine's set-up for them is tests/harness.sh's
# (wine_environment, wine_first_start).
#
# e2e_rows prints one row per run, PRESET|ENVIRONMENT|COMMAND, the command run from the top of
# the tree. The desktop suite (tests/e2e/) runs on X11 bare, with openbox and at 144 dpi, for
# the native program, the sanitized one and both Windows programs under Wine, and on Wayland;
# the XScreenSaver hack under the real daemon, its cases at 16 bits and without MIT-SHM, and the
# saver contract suite on openbox;
# the page's suite (tests/web/) in Chromium.
e2e_rows() {
    local preset desktop
    for desktop in bare openbox 144dpi; do
        echo "native|X11 $desktop|tests/e2e/desktop.sh $desktop ctest --preset native -L e2e"
    done
    echo "native|Wayland (sway headless)|tests/e2e/wayland/run.sh build/native"
    echo "native|XScreenSaver's daemon (Xvfb)|tests/e2e/xscreensaver/xscreensaver.sh build/native"
    # The hack's cases on the suite's server (not those on servers of their own) on a 16-bit
    # screen, and on a server without MIT-SHM.
    local hack="ctest --preset native -L e2e -R ^Hack\\.|^HackLowMemory\\."
    echo "native|X11 openbox, 16-bit|env ZELVANE_E2E_SCREEN=1024x768x16 tests/e2e/desktop.sh openbox $hack"
    echo "native|X11 bare, no MIT-SHM|env ZELVANE_E2E_WITHOUT=MIT-SHM tests/e2e/desktop.sh bare $hack"
    # The hack held to the saver contract suite (the Windows saver and the page are, in their
    # presets' e2e label).
    echo "native|X11 openbox, saver contract|tests/e2e/desktop.sh openbox ctest --preset native -L saver_contract"
    # zelvane-saver's own cases on Wayland (on sways of their own, and on Weston), and the saver
    # held to the contract on a headless sway (its driver makes a sway of its own).
    echo "native|Wayland (sway headless), zelvane-saver|tests/e2e/wayland/session.sh build/native tests/e2e/wayland/saver/zelvane_saver_wayland_tests"
    echo "native|Wayland (sway headless), saver contract|tests/e2e/wayland/session.sh build/native tests/e2e/saver_contract/zelvane_saver_contract_tests -- idle-wayland"
    for desktop in bare openbox; do
        echo "sanitize|X11 $desktop|tests/e2e/desktop.sh $desktop ctest --preset sanitize -L e2e"
    done
    for preset in win32 win64; do
        for desktop in bare openbox 144dpi; do
            echo "$preset|Wine, X11 $desktop|tests/e2e/desktop.sh $desktop ctest --preset $preset -L e2e"
        done
    done
    echo "web|Chromium (headless)|ctest --preset web -L e2e"
}

# The presets the rows run, in order.
e2e_presets() {
    e2e_rows | cut -d'|' -f1 | awk '!seen[$0]++'
}

source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"
