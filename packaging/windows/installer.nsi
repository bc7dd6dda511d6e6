; The Windows setup: installs the package's folder for the user who runs it, without
; administrator rights, into that user's programs folder, with a Start-menu entry,
; "Open with" for .txt files (never their default program), an entry in Apps for
; uninstalling, and the marker file that tells the program it is installed (it then keeps
; its settings in %APPDATA%\Vellamund). The user's settings are never touched, by an
; upgrade or by the uninstaller. Made by scripts/windows-package:
;   makensis -DVERSION=2.0.0 -DSTAGE=<package folder> -DICON=<.ico> -DFILES=<.nsh>
;            -DUNFILES=<.nsh> -DSIZE_KB=<n> -DOUTFILE=<setup.exe> installer.nsi
; FILES holds the File lines that install the folder, UNFILES the lines that delete
; exactly those files again.
;
; NSIS rather than an MSI (wixl): a per-user MSI is the awkward case of Windows Installer
; (where its entry in Apps lands, and whether an upgrade finds the old version, hang on
; ALLUSERS and MSIINSTALLPERUSER), and wixl ships none of WiX's wizard dialogs. Here each
; of those is a few plain lines: the user's own folders and registry only, a wizard with
; the licence and a "Run Vellamund" finish, /S for silent installs, and an upgrade that
; runs the old version's uninstaller first.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define APP "Vellamund"
!define PUBLISHER "The Vellamund developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellamund"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\vellamund.exe"
!define APPLICATION_KEY "Software\Classes\Applications\vellamund.exe"
!define PROGID "Vellamund.UnitList"
!define PROGID_KEY "Software\Classes\${PROGID}"
!define OPEN_WITH_KEY "Software\Classes\.txt\OpenWithProgids"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vellamund"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\vellamund.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\readme.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Deletes a key this setup may have made when nothing else is in it: no sub-key, no
; value but an empty default.
!macro DeleteKeyIfEmpty KEY
  Push $0
  Push $1
  Push $2
  Push $3
  EnumRegKey $0 HKCU "${KEY}" 0
  EnumRegValue $1 HKCU "${KEY}" 0
  EnumRegValue $2 HKCU "${KEY}" 1
  ReadRegStr $3 HKCU "${KEY}" ""
  StrCmp "$0$1$2$3" "" 0 +2
    DeleteRegKey HKCU "${KEY}"
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

Section "Vellamund"
  SetShellVarContext current
  ; An upgrade: the installed version's own uninstaller removes what it installed
  ; first (run in place and waited for), so no file that this version no longer ships
  ; stays behind. The settings are not in this folder, so they are kept.
  IfFileExists "$INSTDIR\uninstall.exe" 0 fresh
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  fresh:

  SetOutPath "$INSTDIR"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\vellamund.installed" w
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\vellamund.exe" "" "$INSTDIR\vellamund.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vellamund.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

  ; "vellamund" in the Run box, and "Open with" for .txt files: offered, never the default.
  WriteRegStr HKCU "${APP_PATHS_KEY}" "" "$INSTDIR\vellamund.exe"
  WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "${APP}"
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr HKCU "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\vellamund.exe,0"
  WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\vellamund.exe" "%1"'
  WriteRegStr HKCU "${PROGID_KEY}" "" "Vellamund unit list"
  WriteRegStr HKCU "${PROGID_KEY}\DefaultIcon" "" "$INSTDIR\vellamund.exe,0"
  WriteRegStr HKCU "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\vellamund.exe" "%1"'
  WriteRegStr HKCU "${OPEN_WITH_KEY}" "${PROGID}" ""
  ; SHCNE_ASSOCCHANGED: Explorer reads the associations again.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !include "${UNFILES}"
  Delete "$INSTDIR\vellamund.installed"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: lists of the user's own saved here stay, and so does the folder.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APP}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${APP_PATHS_KEY}"
  DeleteRegKey HKCU "${APPLICATION_KEY}"
  DeleteRegKey HKCU "${PROGID_KEY}"
  DeleteRegValue HKCU "${OPEN_WITH_KEY}" "${PROGID}"
  !insertmacro DeleteKeyIfEmpty "${OPEN_WITH_KEY}"
  !insertmacro DeleteKeyIfEmpty "Software\Classes\.txt"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
