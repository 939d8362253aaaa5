; The meter's per-user installer and uninstaller. No administrator rights: everything goes
; into the user's own folders and HKEY_CURRENT_USER.
;
; Built by the `package` target (packaging/CMakeLists.txt), which defines:
;   IDENTITY  the product's name, version, maker, registry places, window class and
;             program file (identity.nsh, generated)
;   PROGRAM   the built program          README     the Windows read-me (CRLF)
;   ICON      the program's icon         OUTFILE    the installer to write
; and, when the build has a code-signing certificate (packaging/sign.sh):
;   SIGN      the signing script, run on the installer and on the uninstaller it writes

!ifndef IDENTITY | PROGRAM | README | ICON | OUTFILE
  !error "build this script through the package target: it defines IDENTITY, PROGRAM, README, ICON and OUTFILE"
!endif
!include "${IDENTITY}"

Unicode true
; NSIS's stub restricts its own library search to the system folder and loads its system
; libraries by full path. (Under Wine a version.dll beside setup.exe is loaded all the same,
; as a dependency of Wine's own user32, before any code of the installer runs; a do-nothing
; exe that imports user32 does the same.)
; The program is x86-64 only, so its installer is too: it runs wherever the program can.
Target amd64-unicode
SetCompressor /SOLID lzma
; No build time in the installer's data: the same build gives the same installer.
SetDateSave off
; A file that cannot be replaced stops the installation instead of being skipped.
AllowSkipFiles off
ManifestDPIAware true
RequestExecutionLevel user

!ifdef SIGN
  ; The uninstaller is signed before it goes into the installer, the installer once written.
  !uninstfinalize '"${SIGN}" --name "${APP}" file "%1"' = 0
  !finalize '"${SIGN}" --name "${APP}" file "%1"' = 0
!endif

!define UNINSTALLER "uninstall.exe"

Name "${APP}"
OutFile "${OUTFILE}"
; An upgrade goes where the previous version is.
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "close_meter.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${APP} now"
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.ConfirmPageShow un.ConfirmPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!insertmacro CLOSE_METER ""
!insertmacro CLOSE_METER "un."

Function .onInit
  SetShellVarContext current
FunctionEnd

; The uninstaller's one page: where the program is removed from, and the check box that
; removes the settings as well. It is unticked; a silent uninstall shows no page and so
; keeps the settings.
Var RemoveSettings
Var RemoveSettingsBox

Function un.onInit
  SetShellVarContext current
  StrCpy $RemoveSettings ${BST_UNCHECKED}
FunctionEnd

Function un.ConfirmPageShow
  !insertmacro MUI_HEADER_TEXT "Uninstall ${APP}" "Remove ${APP} from your computer."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "${APP} will be removed from $INSTDIR, with its Start menu shortcut and its $\"Start with windows$\" entry. Files you put in that folder yourself stay.$\r$\n$\r$\nYour settings stay too, for a later install, unless you tick the box."
  Pop $0
  ${NSD_CreateCheckbox} 0 52u 100% 12u "Also remove my settings (colours, opacity, place and size)"
  Pop $RemoveSettingsBox
  ${NSD_SetState} $RemoveSettingsBox $RemoveSettings
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:&Uninstall"
  nsDialogs::Show
FunctionEnd

Function un.ConfirmPageLeave
  ${NSD_GetState} $RemoveSettingsBox $RemoveSettings
FunctionEnd

; The size of the file at $0 in bytes is added to $R0 (nothing when it cannot be opened).
Function AddFileSize
  ClearErrors
  FileOpen $1 "$0" r
  ${IfNot} ${Errors}
    FileSeek $1 0 END $2
    FileClose $1
    IntOp $R0 $R0 + $2
  ${EndIf}
FunctionEnd

Section "${APP}" SecProgram
  SectionIn RO
  ; Nothing is changed before a running meter has gone: a meter that stays stops the
  ; installation with the old version intact.
  Call CloseMeter

  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
  File "/oname=README.txt" "${README}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  StrCpy $R0 0
  StrCpy $0 "$INSTDIR\${EXE}"
  Call AddFileSize
  StrCpy $0 "$INSTDIR\README.txt"
  Call AddFileSize
  StrCpy $0 "$INSTDIR\${UNINSTALLER}"
  Call AddFileSize
  IntOp $R0 $R0 + 1023
  IntOp $R0 $R0 / 1024

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "-un.Program"
  Call un.CloseMeter

  ; Only what was installed: other files in the folder stay, and so does the folder then.
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"

  ; The autostart value goes only when it starts the program removed here, quoted (as the
  ; program writes it) or bare, or when it is the empty text the program leaves when
  ; autostart is switched off. An entry of another copy stays. Windows paths are
  ; case-insensitive, and so is this comparison. Task Manager's mark for it goes with it.
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${IfNot} ${Errors}
    ${If} $0 == '"$INSTDIR\${EXE}"'
    ${OrIf} $0 == "$INSTDIR\${EXE}"
    ${OrIf} $0 == ""
      DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
      DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}

SectionEnd

Section "-un.Settings"
  ${If} $RemoveSettings == ${BST_CHECKED}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
  ${EndIf}
SectionEnd

; Last, so that an entry gone from the list means the uninstaller has done all its work.
; The shortcut and the entry belong to the installation the entry names: an old copy's
; uninstaller left in another folder does not remove them.
Section "-un.Entry"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIf} $0 == "$INSTDIR"
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
