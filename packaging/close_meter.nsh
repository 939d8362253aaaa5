; CloseMeter (and un.CloseMeter): asks a running meter to close and waits until its window
; has gone and $INSTDIR\${EXE} can be written, so the file can be replaced or
; deleted. The meter's close request ends it at once and writes nothing. When it is still
; there after about five seconds the user is told and the installer or uninstaller stops
; with exit code METER_STAYED_EXIT_CODE before it has changed anything.

!include "LogicLib.nsh"
!include "WinMessages.nsh"

; APP, EXE, METER_CLASS (the main window's class) and METER_STAYED_EXIT_CODE come with the
; identity (identity.nsh).
!define CLOSE_METER_TRIES 50 ; every 100 ms
!define CLOSE_METER_SEND_TIMEOUT 2000 ; ms for the close request itself

!macro CLOSE_METER UN
Function ${UN}CloseMeter
  Push $0
  Push $1
  Push $2
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${METER_CLASS}"
    ${If} $0 <> 0
      ; Asked again every second, with a time limit: a hung meter must not hang the
      ; installer as well.
      IntOp $2 $1 % 10
      ${If} $2 = 0
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=${CLOSE_METER_SEND_TIMEOUT}
      ${EndIf}
    ${ElseIfNot} ${FileExists} "$INSTDIR\${EXE}"
      ${Break}
    ${Else}
      ; The window goes before the process has released its file.
      ClearErrors
      FileOpen $2 "$INSTDIR\${EXE}" a
      ${IfNot} ${Errors}
        FileClose $2
        ${Break}
      ${EndIf}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 >= ${CLOSE_METER_TRIES}
      MessageBox MB_OK|MB_ICONSTOP "${APP} is still running and did not close when asked. Exit it (right-click the meter, then Exit) and run this again. Nothing was changed." /SD IDOK
      SetErrorLevel ${METER_STAYED_EXIT_CODE}
      Quit
    ${EndIf}
    Sleep 100
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
