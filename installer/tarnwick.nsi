; SPDX-License-Identifier: MIT
; The Windows installer of Tarnwick. Built by scripts/build-installer.sh,
; which passes the deployed program folder and the version:
;   makensis -DVERSION=2.4 -DVERSION_QUAD=2.4.0.0 -DDEPLOY_DIR=... -DFILE_LIST=...
;            -DSIZE_KB=... -DOUTFILE=... -DSOURCE_ROOT=... tarnwick.nsi
;
; It installs for the current user only, into the user's own programs
; folder, so neither the installation nor an update ever asks for an
; administrator. Besides NSIS's own /S it understands
;   /silent       no questions; only the progress window is shown
;   /verysilent   no window at all
; and after a silent installation it starts the installed program, which is
; how the program's self-update ends. A running copy is not in the way: its
; files are moved aside (Windows lets a running program's files be renamed,
; not overwritten), the new copy is started and ends the old one through the
; instance markers, and the moved-aside files are removed once released.
;
; The uninstaller keeps the user's settings folder (%USERPROFILE%\.tarnwick)
; unless its "Settings" component is ticked or it gets /removesettings.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION | VERSION_QUAD | DEPLOY_DIR | FILE_LIST | SIZE_KB | OUTFILE | SOURCE_ROOT
  !error "run this through scripts/build-installer.sh"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_FOLDER "$PROFILE\.tarnwick"
; Files of a running copy that had to make room wait here until released.
!define REPLACED_FOLDER "$INSTDIR\replaced"

Name "Tarnwick ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarnwick"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tarnwick ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Tarnwick"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tarnwick ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "Tarnwick contributors"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT License"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include TextFunc.nsh
!include WordFunc.nsh

Var Quiet         ; "", "silent" (progress only) or "verysilent" (nothing)
Var ReplacedDir   ; this run's folder for moved-aside files, once needed
Var MovedCount    ; how many files of a running copy were moved aside
Var Started       ; 1 once this installer started the installed program

!define MUI_ICON "${SOURCE_ROOT}/resources/icon.ico"
!define MUI_UNICON "${SOURCE_ROOT}/resources/icon.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!insertmacro MUI_PAGE_LICENSE "${SOURCE_ROOT}/LICENSE"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Tarnwick now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---- installation -----------------------------------------------------------

Function .onInit
  ${GetParameters} $R0
  ; The program's update check quotes its one argument ("/verysilent"), and
  ; GetOptions skips whatever stands in quotes: read the flags without them.
  ${WordReplace} "$R0" '"' "" "+" $R0
  ClearErrors
  ${GetOptions} $R0 "/verysilent" $R1
  ${IfNot} ${Errors}
    StrCpy $Quiet "verysilent"
    SetSilent silent
  ${Else}
    ClearErrors
    ${GetOptions} $R0 "/silent" $R1
    ${IfNot} ${Errors}
      StrCpy $Quiet "silent"
      ; The progress window closes by itself when done.
      SetAutoClose true
    ${ElseIf} ${Silent}
      StrCpy $Quiet "verysilent"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function SkipWhenQuiet
  ${If} $Quiet != ""
    Abort
  ${EndIf}
FunctionEnd

; Gets $INSTDIR\$R0 out of the way: deleted, or, while a running copy holds
; it, moved into this run's replaced folder. A name that could point outside
; the installation folder is ignored.
Function MakeRoom
  StrCpy $R1 $R0 1
  ${If} $R0 == ""
  ${OrIf} $R1 == "\"
  ${OrIf} $R1 == "/"
    Return
  ${EndIf}
  ${WordFind} "$R0" ".." "E#" $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ${WordFind} "$R0" ":" "E#" $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\$R0"
    Return
  ${EndIf}
  ClearErrors
  Delete "$INSTDIR\$R0"
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ${If} $ReplacedDir == ""
    System::Call "kernel32::GetTickCount() i .r1"
    StrCpy $ReplacedDir "${REPLACED_FOLDER}\$1"
    CreateDirectory "$ReplacedDir"
  ${EndIf}
  IntOp $MovedCount $MovedCount + 1
  ${GetFileName} "$INSTDIR\$R0" $R1
  ClearErrors
  Rename "$INSTDIR\$R0" "$ReplacedDir\$MovedCount-$R1"
  ${If} ${Errors}
    DetailPrint "Cannot replace $INSTDIR\$R0"
    Abort "Cannot replace $INSTDIR\$R0"
  ${EndIf}
  DetailPrint "In use, moved aside: $R0"
FunctionEnd

; Calls MakeRoom for every line of the file list in $R3 (a missing list is
; an empty one). Lines are paths relative to the installation folder.
Function MakeRoomForList
  ${IfNot} ${FileExists} "$R3"
    Return
  ${EndIf}
  ClearErrors
  FileOpen $R4 "$R3" r
  ${If} ${Errors}
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileRead $R4 $R0
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ${TrimNewLines} "$R0" $R0
    Call MakeRoom
  ${Loop}
  FileClose $R4
FunctionEnd

Function StartProgram
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\tarnwick.exe"'
  StrCpy $Started 1
FunctionEnd

; Every running copy quits within about two seconds of finding its instance
; marker gone; the markers are run-time state, not the user's settings.
!macro StopRunningCopies un
Function ${un}StopRunningCopies
  FindFirst $R5 $R6 "${SETTINGS_FOLDER}\TarnwickRunning*"
  ${DoWhile} $R6 != ""
    Delete "${SETTINGS_FOLDER}\$R6"
    FindNext $R5 $R6
  ${Loop}
  FindClose $R5
FunctionEnd
!macroend
!insertmacro StopRunningCopies ""
!insertmacro StopRunningCopies "un."

; The moved-aside files go as soon as the old copy has ended and released
; them; a copy that outlives the wait leaves them to the next installation
; or the uninstaller.
Function RemoveReplaced
  ${IfNot} ${FileExists} "${REPLACED_FOLDER}"
    Return
  ${EndIf}
  DetailPrint "Waiting for the previous copy to end"
  ${For} $R7 1 80
    RMDir /r "${REPLACED_FOLDER}"
    ${IfNot} ${FileExists} "${REPLACED_FOLDER}"
      ${Break}
    ${EndIf}
    Sleep 250
  ${Next}
FunctionEnd

Section "Tarnwick" SecProgram
  SectionIn RO
  SetShellVarContext current
  StrCpy $MovedCount 0

  ; Leftovers of an earlier update whose old copy ran too long.
  RMDir /r "${REPLACED_FOLDER}"

  ; Everything the previous version installed goes (a file it had and this
  ; version has not must not stay behind), then whatever is in the way of
  ; this version's files.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\files.lst" "${FILE_LIST}"
  StrCpy $R3 "$INSTDIR\files.lst"
  Call MakeRoomForList
  StrCpy $R3 "$PLUGINSDIR\files.lst"
  Call MakeRoomForList

  SetOutPath "$INSTDIR"
  File /r "${DEPLOY_DIR}/*"
  File "/oname=$INSTDIR\files.lst" "${FILE_LIST}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Tarnwick.lnk" "$INSTDIR\tarnwick.exe" "" "$INSTDIR\tarnwick.exe" 0
  WriteRegStr HKCU "${RUN_KEY}" "Tarnwick" '"$INSTDIR\tarnwick.exe"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarnwick"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tarnwick contributors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnwick.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ${If} $Quiet != ""
    Call StartProgram
    Call RemoveReplaced
  ${EndIf}
SectionEnd

Function .onGUIEnd
  ; Interactive: without a start on the finish page the old copy would go
  ; on running from the moved-aside files.
  ${If} $Started != 1
  ${AndIf} $MovedCount > 0
    Call StopRunningCopies
  ${EndIf}
  Call RemoveReplaced
FunctionEnd

; ---- uninstallation ---------------------------------------------------------

; Deletes $INSTDIR\$R0 and then its folders up to the installation folder
; while they are empty. Names that could point elsewhere are ignored.
Function un.RemoveListed
  StrCpy $R1 $R0 1
  ${If} $R0 == ""
  ${OrIf} $R1 == "\"
  ${OrIf} $R1 == "/"
    Return
  ${EndIf}
  ${WordFind} "$R0" ".." "E#" $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ${WordFind} "$R0" ":" "E#" $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  Delete "$INSTDIR\$R0"
  ${GetParent} "$INSTDIR\$R0" $R1
  ${DoWhile} $R1 != "$INSTDIR"
    RMDir "$R1"
    ${GetParent} "$R1" $R1
    ${If} $R1 == ""
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd

Section "un.Tarnwick" SecUnProgram
  SectionIn RO
  SetShellVarContext current

  ; A running copy holds its files: ask it to quit and wait for it.
  ClearErrors
  Delete "$INSTDIR\tarnwick.exe"
  ${If} ${Errors}
    Call un.StopRunningCopies
    ${For} $R7 1 80
      Sleep 250
      ClearErrors
      Delete "$INSTDIR\tarnwick.exe"
      ${IfNot} ${Errors}
        ${Break}
      ${EndIf}
    ${Next}
  ${EndIf}

  ${If} ${FileExists} "$INSTDIR\files.lst"
    FileOpen $R4 "$INSTDIR\files.lst" r
    ${Do}
      ClearErrors
      FileRead $R4 $R0
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      ${TrimNewLines} "$R0" $R0
      Call un.RemoveListed
    ${Loop}
    FileClose $R4
  ${EndIf}
  Delete "$INSTDIR\files.lst"
  RMDir /r "${REPLACED_FOLDER}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\tarnwick.exe"
    MessageBox MB_OK|MB_ICONEXCLAMATION "Tarnwick is still running; $INSTDIR could not be removed completely." /SD IDOK
  ${EndIf}

  Delete "$SMPROGRAMS\Tarnwick.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "Tarnwick"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Off unless chosen: the settings are the user's, not the program's.
Section /o "un.Settings (%USERPROFILE%\.tarnwick)" SecSettings
  RMDir /r "${SETTINGS_FOLDER}"
SectionEnd

Function un.onInit
  ${GetParameters} $R0
  ${WordReplace} "$R0" '"' "" "+" $R0
  ClearErrors
  ${GetOptions} $R0 "/removesettings" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
