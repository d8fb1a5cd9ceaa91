// A process of the Windows tests started under Wine, made once more where Wine itself ended it in
// its start-up. The one way the saver test and zelvane_preview_parent start their processes.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace zelvane::test {

// What an error of CreateProcessW means here. Wine gives ERROR_INTERNAL_ERROR when the new
// process ended before its start was done, in Wine's own start-up: nothing of it had run.
inline std::string StartError(DWORD error) {
    if (error == ERROR_INTERNAL_ERROR) {
        return " (Wine ended the new process in its start-up; Wine's error output before this "
               "line says why)";
    }
    return "";
}

// Starts the command `line` (`what` names it) into `process`, its thread handle closed; returns 0,
// or CreateProcessW's error with `process` empty.
//
// Wine's 64-bit loader ends a new process before anything of it has run when the fixed address
// of the page every process shares with the system is taken already ("failed to map the shared
// user data"; the saver contract's Wine driver, tests/e2e/saver_contract/wine_driver.cpp, says
// why and how often), and CreateProcessW then fails with ERROR_INTERNAL_ERROR (here once in about
// 380 runs of the saver test in a soak). Such a start is made once more, and said.
inline DWORD StartProcess(std::wstring line, const char* what, PROCESS_INFORMATION& process) {
    for (int attempt = 1;; ++attempt) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process)) {
            CloseHandle(process.hThread);
            process.hThread = nullptr;
            return 0;
        }
        const DWORD error = GetLastError();
        process = PROCESS_INFORMATION{};
        if (error != ERROR_INTERNAL_ERROR || attempt == 2) {
            return error;
        }
        std::printf("[   NOTE   ] Wine ended %s in its start-up (error %lu); started once more\n",
                    what, static_cast<unsigned long>(error));
        std::fflush(stdout);
    }
}

}  // namespace zelvane::test
