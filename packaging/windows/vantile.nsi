; SPDX-License-Identifier: GPL-3.0-or-later
; The Vantile installer: the editor and vantile-art with their licence, copyright notices and
; sample pictures, for the user who runs it (no administrator needed, and the program's folder
; stays writable for its settings and play file), a Start-menu entry and an uninstaller. Made by
; packaging/windows/CMakeLists.txt with Debian's makensis.
; A 64-bit installer for the 64-bit program: it runs where a 32-bit one cannot (a Wine without
; its 32-bit half).
Target amd64-unicode
Name "Vantile ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vantile"
InstallDirRegKey HKCU "Software\Vantile" "InstallDir"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantile"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Vantile"
  SetOutPath "$INSTDIR"
  File "${PROGRAM_DIR}/vantile.exe"
  File "${PROGRAM_DIR}/vantile-art.exe"
  File "${PROGRAM_DIR}/README.txt"
  File "${PROGRAM_DIR}/LICENSE.txt"
  File "${PROGRAM_DIR}/copyright.txt"
  SetOutPath "$INSTDIR\examples"
  File "${PROGRAM_DIR}/examples/*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "Software\Vantile" "InstallDir" "$INSTDIR"
  ; The output folder is the shortcut's start folder: the program keeps its files there.
  CreateShortCut "$SMPROGRAMS\Vantile.lnk" "$INSTDIR\vantile.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vantile ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program, its settings and play file go; pictures saved in its folder stay, and so does
; the folder while it holds them.
Section "Uninstall"
  Delete "$INSTDIR\vantile.exe"
  Delete "$INSTDIR\vantile-art.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\copyright.txt"
  ; The sample pictures by name (docs/examples), so that pictures saved beside them stay.
  Delete "$INSTDIR\examples\sunset.txt"
  Delete "$INSTDIR\examples\blocks.txt"
  Delete "$INSTDIR\examples\logo.ans"
  RMDir "$INSTDIR\examples"
  Delete "$INSTDIR\VANTILE1.INI"
  Delete "$INSTDIR\~vantile.tmp"
  Delete "$INSTDIR\~vantile.recover"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Vantile.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Vantile"
  RMDir "$INSTDIR"
SectionEnd
