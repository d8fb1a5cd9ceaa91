// The settings dialog from its resource: a drop-down list of the sizes 1 to 8, opened at the
// stored one; OK stores the selection, Cancel leaves the store as it was.
#include "platform/win32/saver_dialog.h"

#include <string>

#include "app/saver/cell_size.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/last_error.h"
#include "platform/win32/saver_resource_ids.h"
#include "platform/win32/saver_settings.h"

namespace zelvane {
namespace {

// RunSettingsDialog blocks in a modal dialog while the system calls Procedure, which fills the
// list through FillSizes and, on OK, reads it back through ChosenSize. Both tie list positions to
// sizes by the offset kMinCellSize, so the entries must stay ascending and without gaps.
void FillSizes(HWND dialog) {
    HWND list = GetDlgItem(dialog, ZELVANE_SAVER_FLAME_SIZE);
    for (std::int16_t size = kMinCellSize; size <= kMaxCellSize; ++size) {
        const std::wstring text = std::to_wstring(size);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(ReadCellSize() - kMinCellSize), 0);
}

std::int16_t ChosenSize(HWND dialog) {
    // With kMinCellSize at 1, index 2 is size 3. CB_ERR is -1, so unchecked it would yield a size
    // one below the minimum.
    const LRESULT index = SendDlgItemMessageW(dialog, ZELVANE_SAVER_FLAME_SIZE, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return kDefaultCellSize;
    }
    return static_cast<std::int16_t>(kMinCellSize + index);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    try {
        switch (message) {
            case WM_INITDIALOG:
                FillSizes(dialog);
                return TRUE;
            case WM_COMMAND:
                if (LOWORD(wparam) == IDOK) {
                    // Stored before the dialog ends, so a failed store reaches the handler below
                    // instead of closing as OK.
                    StoreCellSize(ChosenSize(dialog));
                    EndDialog(dialog, IDOK);
                    return TRUE;
                }
                if (LOWORD(wparam) == IDCANCEL) {
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                }
                return FALSE;
            default:
                return FALSE;
        }
    } catch (...) {
        // An exception must not unwind through the system's dialog code, so it is held until
        // DialogBoxParamW has returned.
        HoldCurrentFault();
        EndDialog(dialog, IDABORT);
        return TRUE;
    }
}

}  // namespace

void RunSettingsDialog(HWND owner) {
    SetLastError(ERROR_SUCCESS);
    const INT_PTR result = DialogBoxParamW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ZELVANE_SAVER_SETTINGS), owner, &Procedure, 0);
    // Comes before the test for -1: a held fault ends the dialog with IDABORT, which that test
    // would let through.
    RethrowHeldFault();
    if (result == -1) {
        ThrowLastError("cannot show the screen saver's settings");
    }
}

}  // namespace zelvane
