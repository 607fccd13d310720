; The installer of Vorlen Log Cleaner for 64-bit Windows. scripts/windows-dist.sh builds it:
;   makensis -DVERSION=0.1.0 -DDIST=folder -DICON=icon.ico -DOUTFILE=setup.exe
;            -DFILES=files.nsh installer.nsi
; DIST is the folder of the portable zip; FILES lists its files and folders for the
; uninstaller, which removes those and nothing else.
;
; It installs for the current user, with no administrator rights asked, into
; %LOCALAPPDATA%\Programs\Vorlen Log Cleaner: a Start-menu entry for the window, the
; entry in "Apps & features", and, when chosen, the folder of vorlen-logs on the user's
; PATH. Silent: setup.exe /S [/PATH] [/D=folder]; the uninstaller: uninstall.exe /S.
Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS Win10
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define PRODUCT "Vorlen Log Cleaner"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VorlenLogCleaner"
!define SETTINGS_KEY "Software\Vorlen Log Cleaner"
!define ENVIRONMENT_KEY "Environment"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 the Vorlen Log Cleaner authors, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\vorlen-log-cleaner.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Open ${PRODUCT}"

!insertmacro MUI_PAGE_LICENSE "${DIST}\licences\vorlen-log-cleaner.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The folder of vorlen-logs, the only program there, so that the PATH brings in no DLL.
!define COMMAND_DIR "$INSTDIR\bin"

Section "${PRODUCT}" section_program
  SectionIn RO
  ; The per-user programs folder, when this installer is the first to make it.
  ${IfNot} ${FileExists} "$LOCALAPPDATA\Programs\*.*"
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "MadeProgramsFolder" 1
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${DIST}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vorlen-log-cleaner.exe"

  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Vorlen Log Cleaner authors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorlen-log-cleaner.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The user's PATH is read and written whole, as text of at most NSIS_MAX_STRLEN
; characters: a longer one, or one that is not text, is left as it is, and the
; installer says so rather than cut it.
Section /o "Add vorlen-logs (the command line) to the PATH" section_path
  ClearErrors
  ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
  ${If} ${Errors}
    ; No Path of the user's own yet, or one that cannot be read whole.
    StrCpy $1 0
    ${Do}
      EnumRegValue $2 HKCU "${ENVIRONMENT_KEY}" $1
      ${If} $2 == ""
        ${Break}
      ${EndIf}
      ${If} $2 == "Path"
        DetailPrint "The PATH is too long to change here: add ${COMMAND_DIR} to it by hand."
        MessageBox MB_OK|MB_ICONEXCLAMATION "Your PATH is too long for the installer to change. \
          Add this folder to it by hand: ${COMMAND_DIR}" /SD IDOK
        Return
      ${EndIf}
      IntOp $1 $1 + 1
    ${Loop}
    StrCpy $0 ""
  ${EndIf}
  StrLen $1 $0
  StrLen $2 "${COMMAND_DIR}"
  IntOp $1 $1 + $2
  ${If} $1 >= ${NSIS_MAX_STRLEN}
    DetailPrint "The PATH is too long to change here: add ${COMMAND_DIR} to it by hand."
    MessageBox MB_OK|MB_ICONEXCLAMATION "Your PATH is too long for the installer to change. \
      Add this folder to it by hand: ${COMMAND_DIR}" /SD IDOK
    Return
  ${EndIf}
  ${If} $0 == ""
    StrCpy $0 "${COMMAND_DIR}"
  ${Else}
    ${WordAdd} "$0" ";" "+${COMMAND_DIR}" $0
  ${EndIf}
  WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$0"
  WriteRegDWORD HKCU "${SETTINGS_KEY}" "OnPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
SectionEnd

; Silent installs choose the PATH with /PATH on the command line.
Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} "$0" "/PATH" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${section_path} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; The PATH entry, when the installer made one.
  ClearErrors
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "OnPath"
  ${If} $0 == 1
    ClearErrors
    ReadRegStr $1 HKCU "${ENVIRONMENT_KEY}" "Path"
    ${IfNot} ${Errors}
      ${un.WordAdd} "$1" ";" "-${COMMAND_DIR}" $1
      ${If} $1 == ""
        DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
      ${Else}
        WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$1"
      ${EndIf}
      SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
    ${EndIf}
  ${EndIf}

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The files and folders that the installer put there, and no others.
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ClearErrors
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "MadeProgramsFolder"
  ${If} $0 == 1
    RMDir "$LOCALAPPDATA\Programs"  ; only if nothing else went there since
  ${EndIf}

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
