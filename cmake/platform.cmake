# Chooses the platform backend: one folder per platform under platform/.
if(WIN32)
    set(ZELVANE_PLATFORM win32)
else()
    set(ZELVANE_PLATFORM posix)
endif()
message(STATUS "Zelvane platform backend: ${ZELVANE_PLATFORM}")
