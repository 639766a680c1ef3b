; The Windows installer: the three programs, the libretro core, the README and the licence for
; the current user (no administrator needed), a Start-menu entry for the game and one for the
; showcase, an entry in "Apps & features" with version and size, and an uninstaller that
; removes all of it.
; Silent with /S (the uninstaller too). Built on Linux with Debian's makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DICON=zfdk.ico -DOUT=FILE.exe installer.nsi
; where DIR holds zfdk.exe, zfdk-showcase.exe, zfdk-draw.exe, README.txt, LICENSE.txt and the
; libretro core in RetroArch\cores and its description in RetroArch\info, as in the zip.
; A 64-bit installer for 64-bit programs: it runs wherever they run, wine without its 32-bit
; half included.
Target amd64-unicode
SetCompressor /SOLID lzma
; Installed files get the time of installing, so the installer holds no build time.
SetDateSave off
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zfdk"

Name "zfdk ${VERSION}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\zfdk"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "zfdk"
VIAddVersionKey /LANG=1033 "FileDescription" "zfdk ${VERSION} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "the zfdk developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 the zfdk developers, MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The zip's README.txt, offered at the end as installers do.
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "zfdk"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\zfdk.exe"
    File "${STAGE}\zfdk-showcase.exe"
    File "${STAGE}\zfdk-draw.exe"
    File "${STAGE}\README.txt"
    File "${STAGE}\LICENSE.txt"
    SetOutPath "$INSTDIR\RetroArch\cores"
    File "${STAGE}\RetroArch\cores\zfdk_libretro.dll"
    SetOutPath "$INSTDIR\RetroArch\info"
    File "${STAGE}\RetroArch\info\zfdk_libretro.info"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The programs start in the user's pictures folder, where Print Screen saves.
    SetOutPath "$PICTURES"
    CreateShortCut "$SMPROGRAMS\zfdk.lnk" "$INSTDIR\zfdk.exe" "" "$INSTDIR\zfdk.exe" 0 \
        SW_SHOWNORMAL "" "Burst the little figures with the crosshair"
    CreateShortCut "$SMPROGRAMS\zfdk showcase.lnk" "$INSTDIR\zfdk-showcase.exe" "" \
        "$INSTDIR\zfdk-showcase.exe" 0 SW_SHOWNORMAL "" "The drawing library, screen by screen"

    WriteRegStr HKCU "${KEY}" "DisplayName" "zfdk"
    WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${KEY}" "Publisher" "the zfdk developers"
    WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\zfdk.exe"
    WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\zfdk.lnk"
    Delete "$SMPROGRAMS\zfdk showcase.lnk"
    Delete "$INSTDIR\zfdk.exe"
    Delete "$INSTDIR\zfdk-showcase.exe"
    Delete "$INSTDIR\zfdk-draw.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\RetroArch\cores\zfdk_libretro.dll"
    Delete "$INSTDIR\RetroArch\info\zfdk_libretro.info"
    RMDir "$INSTDIR\RetroArch\cores"
    RMDir "$INSTDIR\RetroArch\info"
    RMDir "$INSTDIR\RetroArch"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: files the user put there stay.
    RMDir "$INSTDIR"
    ; Its parent, the per-user programs folder, too when empty (a fresh account has none).
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey HKCU "${KEY}"
    ; The list of uninstallers too, when this made it (a fresh account has none of its own).
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"

    ; The uninstaller runs as a copy of itself in a folder of its own under %TEMP%, so that it
    ; can delete uninstall.exe; Windows would remove that copy only at the next restart, and its
    ; folder never. A hidden command removes both once this copy has ended.
    ${If} $EXEDIR != $INSTDIR
        SetOutPath "$TEMP"  ; the command's working folder, which must not be the one it removes
        Exec '"$SYSDIR\cmd.exe" /d /c ping -n 3 127.0.0.1 >nul & rd /s /q "$EXEDIR"'
    ${EndIf}
SectionEnd
