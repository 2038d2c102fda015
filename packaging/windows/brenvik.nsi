; The Windows installer of brenvik (NSIS, Unicode), made by scripts/windows/installer.sh from a staged
; folder: bin\ (the programs and what they need), share\brenvik\ (the shipped data, read only: the program
; makes the user's copies in %APPDATA%\brenvik at its first start) and share\brenvik\fonts\ (the report's
; fonts with their licence). Italian texts; "/S" installs and uninstalls without asking.
; makensis -DSTAGE=<folder> -DVERSION=<x.y> -DOUTFILE=<file.exe> brenvik.nsi
; A 64-bit installer for the 64-bit program (Unicode, as every amd64 target is).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Brenvik"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brenvik"
!define PROGID "Brenvik.Progetto"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${STAGE}\bin\brenvik.ico"
!define MUI_UNICON "${STAGE}\bin\brenvik.ico"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Questa procedura installa ${PRODUCT} ${VERSION}, il programma di calcolo delle pompe di calore.$\r$\n$\r$\nI progetti e gli archivi che modificherai restano nella tua cartella Documenti\brenvik e nei dati dell'utente: disinstallare il programma non li cancella."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENZE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; Without the desktop program (a build without Qt for Windows) the installer holds the command line only:
; no Start-menu entry, no .gen association, nothing to start at the end.
!if /FileExists "${STAGE}\bin\brenvik.exe"
!define WITH_DESKTOP
!endif
!ifdef WITH_DESKTOP
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\brenvik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia ${PRODUCT}"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "gli sviluppatori di brenvik"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "${PRODUCT}" SecMain
  SectionIn RO
  ; What an earlier version left is replaced whole.
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"

!ifdef WITH_DESKTOP
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\bin\brenvik.exe" "" "$INSTDIR\bin\brenvik.ico" 0 \
    SW_SHOWNORMAL "" "Programma calcolo pompe di calore"
!endif
  WriteUninstaller "$INSTDIR\disinstalla.exe"

  ; "App e funzionalità".
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} - Programma calcolo pompe di calore"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "gli sviluppatori di brenvik"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\brenvik.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\disinstalla.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\disinstalla.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"

!ifdef WITH_DESKTOP
  ; A project file (.gen) opens in the program.
  WriteRegStr HKLM "Software\Classes\.gen" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Progetto ${PRODUCT}"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\bin\brenvik.ico"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\bin\brenvik.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!endif
SectionEnd

Section "Uninstall"
  ; Only what the installer put here goes: the user's projects and archives stay where they are.
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\LICENZE.txt"
  Delete "$INSTDIR\disinstalla.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 HKLM "Software\Classes\.gen" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.gen"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
