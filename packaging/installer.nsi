; The Windows installer, one for each architecture, made by makensis from the files of that
; architecture's zip (scripts/package.sh):
;   makensis -DVERSION=1.00 -DVERSION_QUAD=1.0.0.0 -DARCH=win64 -DFILES=<the zip's files>
;            -DICON=<zelvane.ico> -DHOMEPAGE=<url> -DOUTFILE=<installer> installer.nsi
; It installs Zelvane.exe, README.txt and LICENSE.txt in Program Files with a Start-menu entry,
; the saver in the system folder that the Screen Saver settings list (System32 for the 64-bit
; saver; SysWOW64, where a 32-bit program's system folder is, for the 32-bit one on 64-bit
; Windows), and the entry of Add or Remove Programs with its uninstaller. A box on the
; components page makes Zelvane the current screen saver; silently (/S) only /CURRENT does.
Unicode true
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include x64.nsh

!define PUBLISHER "The Zelvane project"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvane"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Zelvane"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
!if ${ARCH} == win64
    InstallDir "$PROGRAMFILES64\Zelvane"
!else
    InstallDir "$PROGRAMFILES\Zelvane"
!endif

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Zelvane"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 the Zelvane project. MIT License."
VIAddVersionKey /LANG=1033 "FileDescription" "Zelvane Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Zelvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Zelvane"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var saver

; The saver's path as the Screen Saver settings, a 64-bit program on 64-bit Windows, read it.
!macro FindSaver
    !if ${ARCH} == win64
        StrCpy $saver "$WINDIR\System32\Zelvane.scr"
    !else
        ${If} ${RunningX64}
            StrCpy $saver "$WINDIR\SysWOW64\Zelvane.scr"
        ${Else}
            StrCpy $saver "$WINDIR\System32\Zelvane.scr"
        ${EndIf}
    !endif
!macroend

; A 64-bit installer writes the 64-bit registry and System32 itself, not their 32-bit views.
!macro Use64BitViews
    !if ${ARCH} == win64
        ${IfNot} ${RunningX64}
            MessageBox MB_ICONSTOP "This is the 64-bit Zelvane and this Windows is 32-bit: \
                take the win32 installer." /SD IDOK
            Abort
        ${EndIf}
        SetRegView 64
        ${DisableX64FSRedirection}
    !endif
!macroend

Section "Zelvane and its screen saver" SecMain
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${FILES}\Zelvane.exe"
    File "${FILES}\README.txt"
    File "${FILES}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    SetOutPath "$INSTDIR"
    File "/oname=$saver" "${FILES}\Zelvane.scr"

    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\Zelvane.lnk" "$INSTDIR\Zelvane.exe" "" "$INSTDIR\Zelvane.exe" 0 \
        SW_SHOWNORMAL "" "An animated fire in a window"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zelvane"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Zelvane.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    ${GetSize} "$saver" "/S=0K" $1 $2 $3
    IntOp $0 $0 + $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The saver chosen before is kept, for the uninstaller to choose again.
Section "Make Zelvane the current screen saver" SecCurrent
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} $0 != $saver
        WriteRegStr HKLM "${UNINSTALL_KEY}" "PreviousScreenSaver" $0
    ${EndIf}
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $saver
    WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
SectionEnd

Function .onInit
    !insertmacro Use64BitViews
    !insertmacro FindSaver
    ${If} ${Silent}
        ${GetParameters} $0
        ClearErrors
        ${GetOptions} $0 "/CURRENT" $1
        ${If} ${Errors}
            !insertmacro UnselectSection ${SecCurrent}
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro Use64BitViews
    !insertmacro FindSaver
FunctionEnd

Section "Uninstall"
    ; The saver as the current one gives way to the one chosen before it, or to none.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} $0 == $saver
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "PreviousScreenSaver"
        ${If} $1 == ""
            DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
        ${Else}
            WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $1
        ${EndIf}
    ${EndIf}
    Delete $saver
    SetShellVarContext all
    Delete "$SMPROGRAMS\Zelvane.lnk"
    Delete "$INSTDIR\Zelvane.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    ; The saver's own setting, which it keeps for each user.
    DeleteRegKey HKCU "Software\Zelvane\Screen Saver"
    DeleteRegKey /ifempty HKCU "Software\Zelvane"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
