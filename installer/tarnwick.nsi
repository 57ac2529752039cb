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
; how the program's self-update ends.
;
; An update is all or nothing. Every file of the previous version is first
; moved aside into replaced\<run>\ (Windows lets a running program's files be
; renamed, not overwritten or deleted); only when all of them could be moved
; do the new files go in. When a file cannot be moved (another program holds
; it open without delete sharing, as scanners and backup tools do) or a new
; file cannot be written, everything is put back, so the previous version
; still runs, and the setup ends with exit code 2; a silent setup also
; appends a line saying why to <setup name>.log beside itself. On success the
; new copy is started and ends the old one through the instance markers, and
; the moved-aside files are removed once released.
;
; files.lst, uninstall.exe and replaced\ are only taken for ours in a folder
; that holds an installation of ours: one with our marker file
; (tarnwick-installation.txt), or the one our registration points at (the
; setups before the marker wrote only that). Any other folder may hold
; another program's files of those names; an empty one is installed into,
; one with anything in it is refused when silent, and asked about when not,
; and then nothing that was already in it is moved, replaced or removed.
;
; replaced\<run>.lst, written before each move, names what that run moved
; into replaced\<run>\. Only files named there are ever removed from
; replaced\, so a folder of that name that is not the installer's keeps its
; contents.
;
; One setup runs at a time (the program's update checks can overlap and start
; two): a silent one waits for the other, an interactive one says so and ends.
;
; The uninstaller keeps the user's settings folder (%USERPROFILE%\.tarnwick)
; unless its "Settings" component is ticked or it gets /removesettings.
; Where the program turned Windows' own taskbar clock off to show its clock
; instead, it keeps the user's earlier switch in that folder until it has put
; it back itself; a copy that could not (it crashed, or never ran again) leaves
; that to the uninstaller.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A new file that cannot be written fails the installation (and puts the
; previous version back) instead of being skipped.
AllowSkipFiles off

!ifndef VERSION | VERSION_QUAD | DEPLOY_DIR | FILE_LIST | SIZE_KB | OUTFILE | SOURCE_ROOT
  !error "run this through scripts/build-installer.sh"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_FOLDER "$PROFILE\.tarnwick"
; The user's switch for Windows' own taskbar clock, and the file in which the
; program keeps its value from before the program changed it: a decimal
; number, or "none" when no value was stored.
!define CLOCK_SWITCH_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced"
!define CLOCK_SWITCH_VALUE "ShowSystrayDateTimeValueName"
!define CLOCK_SWITCH_BEFORE "${SETTINGS_FOLDER}\SystemClockSwitchBefore"
; Files of the previous version wait here until the new one is in place and
; the old copy has released them.
!define REPLACED_FOLDER "$INSTDIR\replaced"
; The first line of every journal in the replaced folder. It holds a ":", so
; it can never pass as a listed file name.
!define JOURNAL_HEADER "Tarnwick setup: files moved aside"
; Written into every installation folder, beside files.lst: its first line
; says that the folder's files.lst and uninstall.exe are ours.
!define INSTALL_MARKER "tarnwick-installation.txt"
!define INSTALL_MARKER_HEADER "Tarnwick installation: its setup and uninstaller remove the files named in files.lst"
; Held by the running setup or uninstaller, per sign-in session.
!define SETUP_MUTEX "Local\TarnwickSetup"
; How long a silent setup waits for another one to finish.
!define SETUP_WAIT_MS 120000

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
Var Started       ; 1 once this installer started the installed program
Var RunDir        ; this run's folder for the previous version's files, once made
Var Journal       ; this run's journal in the replaced folder, open while moving
Var OwnJournal    ; the same lines, kept where nobody else removes them
Var MovedCount    ; how many files of the previous version were moved aside
Var StillHeld     ; how many of them a running copy still held after the update
Var Stage         ; "" before any file moved, "moving", "writing", "done"
Var Failure       ; why this version could not be installed
Var Outcome       ; what became of the previous version then
Var Missing       ; a listed file of this version that is not in place
Var FolderState   ; $INSTDIR: "ours" (an installation of ours), "empty" or "foreign"
Var ForeignOk     ; 1 once the user agreed to install into that foreign folder
; Walking a file list: ForEachEntry calls $Callback with every line that
; passes CheckEntry in $Entry; $RunFolder is the run a removal works on.
Var ListFile
Var ListHandle
Var Callback
Var Entry
Var EntryOk
Var RunFolder
Var T1
Var T2
Var T3
Var T4
Var T5

!define MUI_ICON "${SOURCE_ROOT}/resources/icon.ico"
!define MUI_UNICON "${SOURCE_ROOT}/resources/icon.ico"
; A release with a code-signing certificate signs the uninstaller as it is
; written (scripts/release.sh signs the program and the setup itself).
!ifdef SIGN_UNINSTALLER
  !uninstfinalize 'bash "${SIGN_UNINSTALLER}" "%1"'
!endif
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

; The welcome and finish pages' picture, made from the icon's drawing
; (scripts/render-wizard-art.sh) at the size the page has at 100 % and, for
; screens at 150 % or more, at that size (see WizardArtForDpi).
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SOURCE_ROOT}/installer/wizard.bmp"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WelcomeArtForDpi
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!insertmacro MUI_PAGE_LICENSE "${SOURCE_ROOT}/LICENSE"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE AskAboutForeignFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenQuiet
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Tarnwick now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishArtForDpi
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---- shared by the installer and the uninstaller ---------------------------

!macro SharedFunctions un

; Sets $EntryOk to 1 when $Entry, a line of a file list or journal, names one
; file inside the installation folder, and turns its slashes into
; backslashes. Refused: absolute paths, empty, "." and ".." steps, drives and
; streams (":"), the wildcards * and ? (Delete and FileExists would take them
; as patterns and reach the user's own files), < > " (which FindFirstFile
; also reads as wildcards), | and ~ (a short 8.3 name could reach a file the
; list does not name).
Function ${un}CheckEntry
  StrCpy $EntryOk 0
  ${WordReplace} "$Entry" "/" "\" "+" $Entry
  StrCpy $T1 $Entry 1
  StrCpy $T2 $Entry "" -1
  ${If} $Entry == ""
  ${OrIf} $T1 == "\"
  ${OrIf} $T2 == "\"
  ${OrIf} $Entry == "."
    Return
  ${EndIf}
  StrCpy $T3 "\$Entry\"
  StrLen $T4 $T3
  StrCpy $T5 0
  ${DoWhile} $T5 < $T4
    StrCpy $T1 $T3 1 $T5
    ${If} $T1 == "*"
    ${OrIf} $T1 == "?"
    ${OrIf} $T1 == "<"
    ${OrIf} $T1 == ">"
    ${OrIf} $T1 == '"'
    ${OrIf} $T1 == "|"
    ${OrIf} $T1 == ":"
    ${OrIf} $T1 == "~"
      Return
    ${EndIf}
    StrCpy $T1 $T3 2 $T5
    ${If} $T1 == ".."
    ${OrIf} $T1 == "\\"
      Return
    ${EndIf}
    StrCpy $T1 $T3 3 $T5
    ${If} $T1 == "\.\"
      Return
    ${EndIf}
    IntOp $T5 $T5 + 1
  ${Loop}
  StrCpy $EntryOk 1
FunctionEnd

; Calls $Callback for every acceptable line of $ListFile (a missing list is
; an empty one). Callbacks must not walk a list themselves.
Function ${un}ForEachEntry
  ${IfNot} ${FileExists} "$ListFile"
    Return
  ${EndIf}
  ClearErrors
  FileOpen $ListHandle "$ListFile" r
  ${If} ${Errors}
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileRead $ListHandle $Entry
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ${TrimNewLines} "$Entry" $Entry
    Call ${un}CheckEntry
    ${If} $EntryOk == 1
      Call $Callback
    ${EndIf}
  ${Loop}
  FileClose $ListHandle
FunctionEnd

; Removes the folders from the one holding $T1 up to, not including, $T2,
; as long as they are empty. RMDir without /r never removes a folder that
; holds anything, so a file the user put there keeps its folder.
Function ${un}RemoveEmptyFoldersUpTo
  ${GetParent} "$T1" $T1
  ${DoWhile} $T1 != "$T2"
    ${If} $T1 == ""
      ${Break}
    ${EndIf}
    ClearErrors
    RMDir "$T1"
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ${GetParent} "$T1" $T1
  ${Loop}
FunctionEnd

Function ${un}DeleteMovedEntry
  Delete "$RunFolder\$Entry"
  StrCpy $T1 "$RunFolder\$Entry"
  StrCpy $T2 "$RunFolder"
  Call ${un}RemoveEmptyFoldersUpTo
FunctionEnd

; Removes the files that the run whose folder is $RunFolder moved aside, as
; its journal $ListFile names them, and then the run's folder, its journal
; and the replaced folder once they are empty. Files still held stay.
Function ${un}RemoveRun
  GetFunctionAddress $Callback ${un}DeleteMovedEntry
  Call ${un}ForEachEntry
  RMDir "$RunFolder"
  ${IfNot} ${FileExists} "$RunFolder"
    Delete "$RunFolder.lst"
  ${EndIf}
  RMDir "${REPLACED_FOLDER}"
FunctionEnd

; What earlier runs moved aside and could not remove then because their old
; copy ran on. Only runs with a journal of ours are touched: replaced\<n>.lst
; (n a number) starting with the journal's header, and its folder.
Function ${un}RemoveEarlierRuns
  ${IfNot} ${FileExists} "${REPLACED_FOLDER}"
    Return
  ${EndIf}
  FindFirst $T4 $T5 "${REPLACED_FOLDER}\*.lst"
  ${DoWhile} $T5 != ""
    ${GetBaseName} "$T5" $T3
    IntOp $T1 $T3 + 0
    System::Call 'kernel32::GetFileAttributesW(w "${REPLACED_FOLDER}\$T3") i .r0'
    ${If} $0 = -1
      StrCpy $0 0
    ${EndIf}
    IntOp $0 $0 & 0x10
    ${If} "$T1" S== "$T3"
    ${AndIf} $0 <> 0
      StrCpy $T2 ""
      ClearErrors
      FileOpen $ListHandle "${REPLACED_FOLDER}\$T5" r
      ${IfNot} ${Errors}
        FileRead $ListHandle $T2
        FileClose $ListHandle
        ${TrimNewLines} "$T2" $T2
      ${EndIf}
      ${If} $T2 S== "${JOURNAL_HEADER}"
        Push $T4
        Push $T5
        StrCpy $RunFolder "${REPLACED_FOLDER}\$T3"
        StrCpy $ListFile "${REPLACED_FOLDER}\$T5"
        Call ${un}RemoveRun
        Pop $T5
        Pop $T4
      ${EndIf}
    ${EndIf}
    FindNext $T4 $T5
  ${Loop}
  FindClose $T4
FunctionEnd

; One setup or uninstaller at a time: a second one would move aside, or
; delete, files the first has just written. Sets $T1 to 1 once this process
; holds the mutex; with $T2 > 0 it waits that many milliseconds for it.
Function ${un}TakeSetupMutex
  StrCpy $T1 0
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r0, i $T2) i .r1'
    ; WAIT_OBJECT_0, or WAIT_ABANDONED when the other one died: ours now.
    ${If} $1 = 0
    ${OrIf} $1 = 0x80
      StrCpy $T1 1
    ${EndIf}
  ${EndIf}
  ; The handle stays open: the mutex is released when this process ends.
FunctionEnd

!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

; ---- installation -----------------------------------------------------------

; The pages stretch their picture to their own size, which grows with the
; screen's scaling; from 150 % on, the picture drawn for 150 % replaces the
; stretched one, so it stays sharp. $WizardArt: its path then, else "".
Var WizardArt
Var ReplacedArt
Function WizardArtForDpi
  StrCpy $WizardArt ""
  System::Call 'user32::GetDC(p 0) p .s'
  Pop $ReplacedArt
  System::Call 'gdi32::GetDeviceCaps(p $ReplacedArt, i 88) i .s'  ; LOGPIXELSX
  System::Call 'user32::ReleaseDC(p 0, p $ReplacedArt)'
  Pop $ReplacedArt
  ${If} $ReplacedArt >= 144
    InitPluginsDir
    ; Its file time would make two builds of one commit differ.
    SetDateSave off
    File "/oname=$PLUGINSDIR\wizard-150.bmp" "${SOURCE_ROOT}/installer/wizard-150.bmp"
    SetDateSave on
    StrCpy $WizardArt "$PLUGINSDIR\wizard-150.bmp"
  ${EndIf}
FunctionEnd
Function WelcomeArtForDpi
  Call WizardArtForDpi
  ${If} $WizardArt != ""
    StrCpy $ReplacedArt $mui.WelcomePage.Image.Bitmap
    ${NSD_SetStretchedImage} $mui.WelcomePage.Image $WizardArt $mui.WelcomePage.Image.Bitmap
    ${NSD_FreeImage} $ReplacedArt
  ${EndIf}
FunctionEnd
Function FinishArtForDpi
  Call WizardArtForDpi
  ${If} $WizardArt != ""
    StrCpy $ReplacedArt $mui.FinishPage.Image.Bitmap
    ${NSD_SetStretchedImage} $mui.FinishPage.Image $WizardArt $mui.FinishPage.Image.Bitmap
    ${NSD_FreeImage} $ReplacedArt
  ${EndIf}
FunctionEnd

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

  ; A silent setup was started by the program's update check, which may
  ; have started another one: waiting gives the same result as running one
  ; after the other, where failing would report an update that did happen
  ; as failed. Someone who started a second setup window is told instead.
  ${If} $Quiet != ""
    StrCpy $T2 ${SETUP_WAIT_MS}
  ${Else}
    StrCpy $T2 0
  ${EndIf}
  Call TakeSetupMutex
  ${If} $T1 != 1
    StrCpy $Failure "another Tarnwick setup is running; nothing was changed"
    ${If} $Quiet != ""
      Call WriteFailureLog
    ${Else}
      MessageBox MB_OK|MB_ICONEXCLAMATION "Another Tarnwick setup is running. Start this one again when it has finished."
    ${EndIf}
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function SkipWhenQuiet
  ${If} $Quiet != ""
    Abort
  ${EndIf}
FunctionEnd

; Sets $FolderState for $INSTDIR: "ours" when our marker is in it or our
; registration points at it, else "empty" when it is missing or empty, else
; "foreign".
Function ClassifyFolder
  StrCpy $FolderState "foreign"
  ClearErrors
  FileOpen $T1 "$INSTDIR\${INSTALL_MARKER}" r
  ${IfNot} ${Errors}
    FileRead $T1 $T2
    FileClose $T1
    ${TrimNewLines} "$T2" $T2
    ${If} $T2 S== "${INSTALL_MARKER_HEADER}"
      StrCpy $FolderState "ours"
      Return
    ${EndIf}
  ${EndIf}
  ClearErrors
  ReadRegStr $T1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${Errors}
  ${AndIf} $T1 != ""
    ; Both as Windows spells them in full (a short 8.3 name is the same
    ; folder); NSIS compares them case-insensitively, as Windows does.
    StrCpy $T3 $INSTDIR
    System::Call 'kernel32::GetLongPathNameW(w "$T1", w .r0, i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $1 > 0
      StrCpy $T1 $0
    ${EndIf}
    System::Call 'kernel32::GetLongPathNameW(w "$T3", w .r0, i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $1 > 0
      StrCpy $T3 $0
    ${EndIf}
    ${If} $T1 == $T3
      StrCpy $FolderState "ours"
      Return
    ${EndIf}
  ${EndIf}
  ${DirState} "$INSTDIR" $T1
  ${If} $T1 != 1
    StrCpy $FolderState "empty"
  ${EndIf}
FunctionEnd

; Leaving the folder page: a folder with things in it that is no
; installation of ours is installed into only when the user agrees.
Function AskAboutForeignFolder
  StrCpy $ForeignOk 0
  Call ClassifyFolder
  ${If} $FolderState == "foreign"
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 \
      "$INSTDIR is not empty and holds no Tarnwick installation.$\r$\n$\r$\nInstall Tarnwick into it anyway? \
Nothing that is in it now will be changed or removed; the installation fails if a file of Tarnwick's name is \
already there. An empty folder of its own is better." IDYES accepted
    Abort
    accepted:
    StrCpy $ForeignOk 1
  ${EndIf}
FunctionEnd

; Whether $Entry of this version's list is already in the foreign folder:
; it would have to be replaced, which is not ours to do.
Function FindForeignEntry
  ${If} ${FileExists} "$INSTDIR\$Entry"
    StrCpy $Missing "$INSTDIR\$Entry"
  ${EndIf}
FunctionEnd

; The folder's files.lst and replaced\ count only in an installation of
; ours; into any other folder the setup writes only files that are not
; there yet.
Function CheckFolderIsOurs
  Call ClassifyFolder
  ${If} $FolderState != "foreign"
    Return
  ${EndIf}
  ${If} $ForeignOk != 1
    StrCpy $Failure "$INSTDIR is not empty and holds no Tarnwick installation; choose an empty folder or the \
one Tarnwick is installed in"
    Call FailInstallation
  ${EndIf}
  StrCpy $Missing ""
  GetFunctionAddress $Callback FindForeignEntry
  StrCpy $ListFile "$PLUGINSDIR\files.lst"
  Call ForEachEntry
  StrCpy $Entry "files.lst"
  Call FindForeignEntry
  StrCpy $Entry "uninstall.exe"
  Call FindForeignEntry
  StrCpy $Entry "${INSTALL_MARKER}"
  Call FindForeignEntry
  ${If} $Missing != ""
    StrCpy $Failure "$Missing is not Tarnwick's and would be replaced"
    Call FailInstallation
  ${EndIf}
FunctionEnd

; Appends "<date> <time> Tarnwick <version> setup: $Failure" to the log beside
; the setup program (<its name without .exe>.log), or in the temporary folder
; when that folder cannot be written.
Function WriteFailureLog
  ${GetBaseName} "$EXEFILE" $T1
  ClearErrors
  FileOpen $T2 "$EXEDIR\$T1.log" a
  ${If} ${Errors}
    ClearErrors
    FileOpen $T2 "$TEMP\$T1.log" a
  ${EndIf}
  ${If} ${Errors}
    Return
  ${EndIf}
  FileSeek $T2 0 END
  ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
  FileWrite $T2 "$2-$1-$0 $4:$5:$6 Tarnwick ${VERSION} setup: $Failure$\r$\n"
  FileClose $T2
FunctionEnd

; This run's folder in the replaced folder and its journal, made before the
; first file is moved. Its name is a number no earlier run has taken.
Function OpenRun
  ${If} $RunDir != ""
    Return
  ${EndIf}
  System::Call "kernel32::GetTickCount() i .r0"
  IntFmt $0 "%u" $0
  ${Do}
    ${IfNot} ${FileExists} "${REPLACED_FOLDER}\$0"
    ${AndIfNot} ${FileExists} "${REPLACED_FOLDER}\$0.lst"
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
  ${Loop}
  ClearErrors
  CreateDirectory "${REPLACED_FOLDER}\$0"
  ${IfNot} ${Errors}
    FileOpen $Journal "${REPLACED_FOLDER}\$0.lst" w
  ${EndIf}
  ${IfNot} ${Errors}
    FileOpen $OwnJournal "$PLUGINSDIR\moved.lst" w
  ${EndIf}
  ${If} ${Errors}
    StrCpy $Failure "cannot make the folder ${REPLACED_FOLDER}\$0 for the previous version's files"
    Call FailInstallation
  ${EndIf}
  StrCpy $RunDir "${REPLACED_FOLDER}\$0"
  FileWrite $Journal "${JOURNAL_HEADER}$\r$\n"
FunctionEnd

Function CloseRun
  ${If} $RunDir != ""
  ${AndIf} $Stage == "moving"
    FileClose $Journal
    FileClose $OwnJournal
  ${EndIf}
FunctionEnd

; Moves $INSTDIR\$Entry into this run's folder, under the same relative path.
; The journal names it before the move, so whatever happens next the file is
; known as ours. A file that cannot be moved fails the installation, which
; puts back everything moved so far.
Function MoveAside
  ${IfNot} ${FileExists} "$INSTDIR\$Entry"
    Return
  ${EndIf}
  System::Call 'kernel32::GetFileAttributesW(w "$INSTDIR\$Entry") i .r0'
  IntOp $0 $0 & 0x10
  ${If} $0 != 0
    Return
  ${EndIf}
  Call OpenRun
  FileWrite $Journal "$Entry$\r$\n"
  FileWrite $OwnJournal "$Entry$\r$\n"
  ${GetParent} "$RunDir\$Entry" $T1
  CreateDirectory "$T1"
  ClearErrors
  Rename "$INSTDIR\$Entry" "$RunDir\$Entry"
  ${If} ${Errors}
    StrCpy $Failure "$INSTDIR\$Entry is held open by another program and cannot be replaced"
    Call FailInstallation
  ${EndIf}
  IntOp $MovedCount $MovedCount + 1
FunctionEnd

; A new file the installation wrote, removed again when the previous version
; is put back. A virus scanner may be reading it just now: a few tries.
Function DeleteWrittenEntry
  ${For} $T5 1 20
    ClearErrors
    Delete "$INSTDIR\$Entry"
    ${IfNot} ${Errors}
    ${OrIfNot} ${FileExists} "$INSTDIR\$Entry"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  StrCpy $T1 "$INSTDIR\$Entry"
  StrCpy $T2 "$INSTDIR"
  Call RemoveEmptyFoldersUpTo
FunctionEnd

Function PutBackEntry
  ${IfNot} ${FileExists} "$RunDir\$Entry"
    Return
  ${EndIf}
  ${GetParent} "$INSTDIR\$Entry" $T1
  CreateDirectory "$T1"
  ClearErrors
  Rename "$RunDir\$Entry" "$INSTDIR\$Entry"
  ${If} ${Errors}
    StrCpy $Outcome "$Outcome; $INSTDIR\$Entry could not be put back from $RunDir"
  ${EndIf}
FunctionEnd

; Undoes this run: the files it wrote go, the moved-aside ones come back.
; Does nothing once done, or once the new version is complete.
Function PutBack
  ${If} $Stage == ""
  ${OrIf} $Stage == "done"
    Return
  ${EndIf}
  StrCpy $Outcome ""
  Call CloseRun
  ${If} $Stage == "writing"
    GetFunctionAddress $Callback DeleteWrittenEntry
    StrCpy $ListFile "$PLUGINSDIR\files.lst"
    Call ForEachEntry
    StrCpy $Entry "files.lst"
    Call DeleteWrittenEntry
    StrCpy $Entry "uninstall.exe"
    Call DeleteWrittenEntry
    StrCpy $Entry "${INSTALL_MARKER}"
    Call DeleteWrittenEntry
  ${EndIf}
  ${If} $RunDir != ""
    GetFunctionAddress $Callback PutBackEntry
    StrCpy $ListFile "$PLUGINSDIR\moved.lst"
    Call ForEachEntry
    StrCpy $RunFolder $RunDir
    Call RemoveRun
  ${EndIf}
  RMDir "$INSTDIR"
  ${If} $Outcome == ""
    StrCpy $Outcome "the previous version was left as it was"
  ${Else}
    StrCpy $Outcome "the previous version could not be put back completely$Outcome"
  ${EndIf}
  StrCpy $Stage ""
FunctionEnd

; Puts the previous version back and ends the installation (.onInstFailed
; then writes the log when silent).
Function FailInstallation
  Call PutBack
  ${If} $Outcome == ""
    StrCpy $Outcome "nothing was changed"
  ${EndIf}
  ${If} $Quiet == ""
    MessageBox MB_OK|MB_ICONSTOP "Tarnwick ${VERSION} could not be installed: $Failure; $Outcome." /SD IDOK
  ${EndIf}
  Abort "$Failure"
FunctionEnd

Function .onInstFailed
  ${If} $Failure == ""
    StrCpy $Failure "this version's files could not be written into $INSTDIR"
  ${EndIf}
  Call PutBack
  ${If} $Outcome == ""
    StrCpy $Outcome "nothing was changed"
  ${EndIf}
  StrCpy $Failure "$Failure; $Outcome"
  ${If} $Quiet != ""
    Call WriteFailureLog
  ${EndIf}
FunctionEnd

Function FindMissingEntry
  ${IfNot} ${FileExists} "$INSTDIR\$Entry"
    StrCpy $Missing "$INSTDIR\$Entry"
  ${EndIf}
FunctionEnd

; The folders whose files the new version no longer has.
Function RemoveEmptiedFolders
  StrCpy $T1 "$INSTDIR\$Entry"
  StrCpy $T2 "$INSTDIR"
  Call RemoveEmptyFoldersUpTo
FunctionEnd

; The previous version's files that nothing holds go now; $StillHeld counts
; those a running copy keeps.
Function RemoveOwnRun
  StrCpy $StillHeld 0
  ${If} $RunDir == ""
    Return
  ${EndIf}
  StrCpy $RunFolder $RunDir
  StrCpy $ListFile "$PLUGINSDIR\moved.lst"
  Call RemoveRun
  ${If} ${FileExists} "$RunDir"
    StrCpy $StillHeld 1
  ${EndIf}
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

; The files the old copy held go as soon as it has ended and released them;
; a copy that outlives the wait leaves them to the next installation, the
; uninstaller or the program's next start.
Function RemoveReplaced
  ${If} $StillHeld != 1
    Return
  ${EndIf}
  DetailPrint "Waiting for the previous copy to end"
  ${For} $R7 1 80
    Call RemoveOwnRun
    ${If} $StillHeld != 1
      ${Break}
    ${EndIf}
    Sleep 250
  ${Next}
FunctionEnd

Section "Tarnwick" SecProgram
  SectionIn RO
  SetShellVarContext current
  StrCpy $MovedCount 0

  InitPluginsDir
  File "/oname=$PLUGINSDIR\files.lst" "${FILE_LIST}"
  Call CheckFolderIsOurs
  ${If} $FolderState == "ours"
    Call RemoveEarlierRuns
    ; The previous list is read from a copy: it is moved aside itself.
    System::Call 'kernel32::CopyFileW(w "$INSTDIR\files.lst", w "$PLUGINSDIR\previous.lst", i 0) i .r0'
  ${EndIf}

  ; Every file of the previous version is moved aside (a file it had and
  ; this version has not must not stay behind), and whatever else is in the
  ; way of this version's files, before the first new file is written. In
  ; a folder that is not ours there is no previous version, and nothing of
  ; this version's names is there (checked above).
  StrCpy $Stage "moving"
  GetFunctionAddress $Callback MoveAside
  StrCpy $ListFile "$PLUGINSDIR\previous.lst"
  Call ForEachEntry
  StrCpy $ListFile "$PLUGINSDIR\files.lst"
  Call ForEachEntry
  StrCpy $Entry "files.lst"
  Call MoveAside
  StrCpy $Entry "uninstall.exe"
  Call MoveAside
  StrCpy $Entry "${INSTALL_MARKER}"
  Call MoveAside
  Call CloseRun

  StrCpy $Stage "writing"
  SetOutPath "$INSTDIR"
  ClearErrors
  File /r "${DEPLOY_DIR}/*"
  File "/oname=$INSTDIR\files.lst" "${FILE_LIST}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} ${Errors}
    StrCpy $Failure "this version's files could not be written into $INSTDIR"
    Call FailInstallation
  ${EndIf}
  FileOpen $T1 "$INSTDIR\${INSTALL_MARKER}" w
  FileWrite $T1 "${INSTALL_MARKER_HEADER}$\r$\n"
  FileClose $T1
  ${If} ${Errors}
    StrCpy $Failure "this version's files could not be written into $INSTDIR"
    Call FailInstallation
  ${EndIf}
  StrCpy $Missing ""
  GetFunctionAddress $Callback FindMissingEntry
  StrCpy $ListFile "$PLUGINSDIR\files.lst"
  Call ForEachEntry
  ${If} $Missing != ""
    StrCpy $Failure "$Missing could not be written"
    Call FailInstallation
  ${EndIf}
  StrCpy $Stage "done"

  GetFunctionAddress $Callback RemoveEmptiedFolders
  StrCpy $ListFile "$PLUGINSDIR\moved.lst"
  Call ForEachEntry
  Call RemoveOwnRun

  CreateShortcut "$SMPROGRAMS\Tarnwick.lnk" "$INSTDIR\tarnwick.exe" "" "$INSTDIR\tarnwick.exe" 0
  ; The way back to the settings with the tray icon hidden, for the keyboard.
  CreateShortcut "$SMPROGRAMS\Tarnwick Settings.lnk" "$INSTDIR\tarnwick.exe" "--settings" "$INSTDIR\tarnwick.exe" 0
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
  ${AndIf} $StillHeld == 1
    Call StopRunningCopies
  ${EndIf}
  Call RemoveReplaced
FunctionEnd

; ---- uninstallation ---------------------------------------------------------

; Deletes $INSTDIR\$Entry and then its folders up to the installation folder
; while they are empty.
Function un.RemoveListed
  Delete "$INSTDIR\$Entry"
  StrCpy $T1 "$INSTDIR\$Entry"
  StrCpy $T2 "$INSTDIR"
  Call un.RemoveEmptyFoldersUpTo
FunctionEnd

; Puts the user's switch for Windows' taskbar clock back as it was before the
; program changed it, and tells the taskbars. Content that is neither a
; plain number nor "none" is no value of the program's: it is left alone.
Function un.RestoreSystemClockSwitch
  ${IfNot} ${FileExists} "${CLOCK_SWITCH_BEFORE}"
    Return
  ${EndIf}
  ClearErrors
  FileOpen $R0 "${CLOCK_SWITCH_BEFORE}" r
  ${If} ${Errors}
    Return
  ${EndIf}
  FileRead $R0 $R1
  FileClose $R0
  ${TrimNewLines} "$R1" $R1
  IntOp $R2 $R1 + 0
  IntFmt $R2 "%u" $R2
  ${If} $R1 == "none"
    DeleteRegValue HKCU "${CLOCK_SWITCH_KEY}" "${CLOCK_SWITCH_VALUE}"
  ${ElseIf} $R1 == $R2
    WriteRegDWORD HKCU "${CLOCK_SWITCH_KEY}" "${CLOCK_SWITCH_VALUE}" $R1
  ${Else}
    Return
  ${EndIf}
  Delete "${CLOCK_SWITCH_BEFORE}"
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:TraySettings" /TIMEOUT=5000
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

  GetFunctionAddress $Callback un.RemoveListed
  StrCpy $ListFile "$INSTDIR\files.lst"
  Call un.ForEachEntry
  Delete "$INSTDIR\files.lst"
  Delete "$INSTDIR\${INSTALL_MARKER}"
  Call un.RemoveEarlierRuns
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\tarnwick.exe"
    MessageBox MB_OK|MB_ICONEXCLAMATION "Tarnwick is still running; $INSTDIR could not be removed completely." /SD IDOK
  ${EndIf}

  ; After the running copy has ended: it puts the switch back itself then.
  Call un.RestoreSystemClockSwitch
  Delete "$SMPROGRAMS\Tarnwick.lnk"
  Delete "$SMPROGRAMS\Tarnwick Settings.lnk"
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
  ; Waits for a setup that is running (the uninstaller would remove what it
  ; is writing); the uninstaller has no log, so a long wait only ends it.
  ${If} ${Silent}
    StrCpy $T2 ${SETUP_WAIT_MS}
  ${Else}
    StrCpy $T2 0
  ${EndIf}
  Call un.TakeSetupMutex
  ${If} $T1 != 1
    MessageBox MB_OK|MB_ICONEXCLAMATION "A Tarnwick setup is running. Uninstall Tarnwick when it has finished." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd
