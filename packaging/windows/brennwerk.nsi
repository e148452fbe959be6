; Brennwerk's installer for Windows: installs for the current user, without administrator rights,
; into the user's programs folder, with a start-menu entry and an uninstaller listed under
; "Apps & features". The user's settings folder (%APPDATA%\Ostrilo\brennwerk) is never touched.
; Neither the installer nor the uninstaller changes anything while this user runs Brennwerk: they
; ask the user to close it, and a silent run (/S) ends with exit code 2 instead.
; Built by cmake/WindowsPackages.cmake:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.2.3.4 -DTARGET=amd64-unicode|x86-unicode
;            -DPROGRAM=brennwerk.exe -DICON=brennwerk.ico -DLICENCES=<folder of the licence files>
;            -DMANUAL=<folder of the manual> -DOUTFILE=setup.exe brennwerk.nsi

Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma
RequestExecutionLevel user
; Sharp above 100 % scaling: Windows does not stretch the installer's pages as a bitmap.
ManifestDPIAware true
; A file that cannot be written must stop the installation: skipping it would leave the old
; program in place under the new version's entry, and a silent run would report success.
AllowSkipFiles off

!define NAME "Brennwerk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
; The exit code of a run that Brennwerk's running program (or a file that cannot be written or
; removed) stopped before it changed anything.
!define EXIT_NOT_DONE 2

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "CompanyName" "Ostrilo"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} - Installation"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright (C) Marvosch, Ostrilo"

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\brennwerk.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Every file that the installer puts into the program's folder, one line each as
; `!insertmacro ${ACTION} NAME SOURCE`: the installer writes them and the uninstaller removes
; them from this one list. (The uninstaller itself and the start-menu entry are handled apart.)
!macro PROGRAM_FILES ACTION
    !insertmacro ${ACTION} "brennwerk.exe" "${PROGRAM}"
    ; The program's licence and the notices of what is linked into it.
    !insertmacro ${ACTION} "COPYING.txt" "${LICENCES}/COPYING.txt"
    !insertmacro ${ACTION} "LGPL-3.0.txt" "${LICENCES}/LGPL-3.0.txt"
    !insertmacro ${ACTION} "THIRD-PARTY-NOTICES.txt" "${LICENCES}/THIRD-PARTY-NOTICES.txt"
    ; The manual, for reading without a connection (the start-menu entry "Brennwerk-Hilfe").
    !insertmacro ${ACTION} "hilfe\brennwerk.html" "${MANUAL}/brennwerk.html"
    !insertmacro ${ACTION} "hilfe\brennwerk.css" "${MANUAL}/brennwerk.css"
    !insertmacro ${ACTION} "hilfe\bilder\hauptfenster.png" "${MANUAL}/bilder/hauptfenster.png"
    !insertmacro ${ACTION} "hilfe\bilder\ergebnis.png" "${MANUAL}/bilder/ergebnis.png"
    !insertmacro ${ACTION} "hilfe\bilder\tag-speichern.png" "${MANUAL}/bilder/tag-speichern.png"
    !insertmacro ${ACTION} "hilfe\bilder\info.png" "${MANUAL}/bilder/info.png"
!macroend
; The folders of those files, innermost first.
!macro PROGRAM_FOLDERS ACTION
    !insertmacro ${ACTION} "hilfe\bilder"
    !insertmacro ${ACTION} "hilfe"
!macroend
!define HELP_LINK "$SMPROGRAMS\${NAME}-Hilfe.lnk"

!macro INSTALL_FILE NAME SOURCE
    File "/oname=${NAME}" "${SOURCE}"
!macroend

; A file that is still there afterwards leaves the uninstallation incomplete.
Var UninstallIncomplete
!macro REMOVE_FILE NAME SOURCE
    Delete "$INSTDIR\${NAME}"
    ${If} ${FileExists} "$INSTDIR\${NAME}"
        StrCpy $UninstallIncomplete 1
    ${EndIf}
!macroend
; A folder of the installation goes once it is empty; a file of the user's in it keeps it.
!macro REMOVE_FOLDER NAME
    RMDir "$INSTDIR\${NAME}"
!macroend

; Whether this user runs Brennwerk. The program holds, for its whole run, the mutex
; "Local\Brennwerk-Running-<the user's SID>" (platform/runningmark.cpp builds the same name).
; Installer and uninstaller each get their own copy of these functions (prefix "un.").
!macro RUNNING_PROGRAM_FUNCTIONS UN
; Pushes 1 when the mutex exists (or exists but may not be opened), else 0. Changes $R0 to $R5.
Function ${UN}BrennwerkRuns
    StrCpy $R5 "" ; the user's SID
    System::Call 'kernel32::GetCurrentProcess() p .R0'
    System::Call 'advapi32::OpenProcessToken(p R0, i 8, *p .R1) i .R0' ; TOKEN_QUERY
    ${If} $R0 <> 0
        System::Call 'advapi32::GetTokenInformation(p R1, i 1, p 0, i 0, *i .R2)' ; TokenUser
        System::Alloc $R2
        Pop $R3
        System::Call 'advapi32::GetTokenInformation(p R1, i 1, p R3, i R2, *i .R2) i .R0'
        ${If} $R0 <> 0
            System::Call '*$R3(p .R4)' ; TOKEN_USER begins with the pointer to the SID
            System::Call 'advapi32::ConvertSidToStringSidW(p R4, *p .R4) i .R0'
            ${If} $R0 <> 0
                System::Call 'kernel32::lstrcpynW(w .R5, p R4, i ${NSIS_MAX_STRLEN})'
                System::Call 'kernel32::LocalFree(p R4)'
            ${EndIf}
        ${EndIf}
        System::Free $R3
        System::Call 'kernel32::CloseHandle(p R1)'
    ${EndIf}
    ${If} $R5 == ""
        Push 0 ; no name to look for: a file in use still stops the installation
        Return
    ${EndIf}
    ; SYNCHRONIZE; ERROR_ACCESS_DENIED (5) means that the name is taken all the same.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\Brennwerk-Running-$R5") p .R0 ?e'
    Pop $R1
    ${If} $R0 != 0
        System::Call 'kernel32::CloseHandle(p R0)'
        Push 1
    ${ElseIf} $R1 = 5
        Push 1
    ${Else}
        Push 0
    ${EndIf}
FunctionEnd

; Returns once Brennwerk no longer runs. Until then it asks the user to close it; "Abbrechen",
; and at once a silent run, end the installer or uninstaller with EXIT_NOT_DONE.
Function ${UN}WaitUntilBrennwerkClosed
  check:
    Call ${UN}BrennwerkRuns
    Pop $R0
    StrCmp $R0 0 closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Brennwerk läuft noch. Bitte schließen Sie Brennwerk und wählen Sie „Wiederholen“." /SD IDCANCEL IDRETRY check
    SetErrorLevel ${EXIT_NOT_DONE}
    Quit
  closed:
FunctionEnd
!macroend
!insertmacro RUNNING_PROGRAM_FUNCTIONS ""
!insertmacro RUNNING_PROGRAM_FUNCTIONS "un."

; Before the first page, and again in the section, since Brennwerk may be started meanwhile.
Function .onInit
    SetShellVarContext current
    Call WaitUntilBrennwerkClosed
FunctionEnd

Function un.onInit
    SetShellVarContext current
    ${GetOptions} $CMDLINE "/CLEANUP" $R0
    ${IfNot} ${Errors}
        Call un.RemoveLeftUninstaller
        Quit
    ${EndIf}
    Call un.WaitUntilBrennwerkClosed
FunctionEnd

; Day files (".brennwerk") open with the program, for this user only (under the user's own
; classes, which need no administrator rights), with its icon and the type name "Brennwerk-Tag".
; The shell is told that the associations changed, so Explorer shows the new icon at once.
!define DAY_EXTENSION_KEY "Software\Classes\.brennwerk"
!define DAY_CLASS "Brennwerk.Tag"
!define DAY_CLASS_KEY "Software\Classes\${DAY_CLASS}"
!define SHCNE_ASSOCCHANGED 0x08000000
Function RegisterDayFiles
    WriteRegStr HKCU "${DAY_EXTENSION_KEY}" "" "${DAY_CLASS}"
    WriteRegStr HKCU "${DAY_CLASS_KEY}" "" "Brennwerk-Tag"
    WriteRegStr HKCU "${DAY_CLASS_KEY}\DefaultIcon" "" '"$INSTDIR\brennwerk.exe",0'
    WriteRegStr HKCU "${DAY_CLASS_KEY}\shell\open\command" "" '"$INSTDIR\brennwerk.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
FunctionEnd

; Removes what RegisterDayFiles wrote: the class whole, and the extension's key only while it
; still names the class and holds nothing that another program put there.
Function un.UnregisterDayFiles
    DeleteRegKey HKCU "${DAY_CLASS_KEY}"
    ReadRegStr $R0 HKCU "${DAY_EXTENSION_KEY}" ""
    ${If} $R0 == "${DAY_CLASS}"
        DeleteRegValue HKCU "${DAY_EXTENSION_KEY}" ""
        DeleteRegKey /ifempty HKCU "${DAY_EXTENSION_KEY}"
    ${EndIf}
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
FunctionEnd

; Over an installed version (also an older one) it writes into the same folder and replaces the
; program file; the settings folder stays as it is.
Section "Brennwerk"
    Call WaitUntilBrennwerkClosed
    SetOutPath "$INSTDIR"
    CreateDirectory "$INSTDIR\hilfe\bilder"
    !insertmacro PROGRAM_FILES INSTALL_FILE
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The shortcut takes the output path as the program's working folder: the user's documents,
    ; where a dialog that names no folder of its own opens, not the installation folder.
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\brennwerk.exe"
    CreateShortcut "${HELP_LINK}" "$INSTDIR\hilfe\brennwerk.html"
    SetOutPath "$INSTDIR"
    Call RegisterDayFiles

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Ostrilo"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brennwerk.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    ; In place ("_?="), not through a copy of itself that it hands its work to, returning 0 at
    ; once: a management tool that uninstalls silently is told the uninstaller's real exit code.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The uninstaller's own file. Run in place (as the registered silent uninstall runs it) it is the
; running program file, which Windows does not delete: a copy in the temporary folder, started with
; /CLEANUP, removes it once it has ended, and the folder if nothing else is left in it. The copy
; stays there, as the one does that the uninstaller makes of itself when not run in place.
Function un.RemoveUninstaller
    Delete "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        GetTempFileName $R0
        CopyFiles /SILENT "$EXEPATH" $R0
        Exec '"$R0" /CLEANUP _?=$INSTDIR'
    ${EndIf}
FunctionEnd

; The copy's work: it waits up to a minute until the uninstaller has ended.
Function un.RemoveLeftUninstaller
    ${For} $R1 1 600
        Delete "$INSTDIR\uninstall.exe"
        ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
            ${Break}
        ${EndIf}
        Sleep 100
    ${Next}
    RMDir "$INSTDIR"
FunctionEnd

; Pushes 1 when the program's folder holds anything but the uninstaller, else 0.
Function un.FolderHoldsOtherFiles
    StrCpy $R2 0
    FindFirst $R0 $R1 "$INSTDIR\*.*"
    ${DoWhile} $R1 != ""
        ${If} $R1 != "."
        ${AndIf} $R1 != ".."
        ${AndIf} $R1 != "uninstall.exe"
            StrCpy $R2 1
        ${EndIf}
        FindNext $R0 $R1
    ${Loop}
    FindClose $R0
    Push $R2
FunctionEnd

; Removes what the installer put there and nothing else: the settings folder stays, and so does
; the program's folder while it holds files of the user's (a downloaded brennwerk.zip). When a
; file of the installation cannot be removed, the uninstaller, its entry and the start-menu entry
; stay, so that it can be run again.
Section "Uninstall"
    Call un.WaitUntilBrennwerkClosed
    StrCpy $UninstallIncomplete 0
    !insertmacro PROGRAM_FILES REMOVE_FILE
    ${If} $UninstallIncomplete = 1
        MessageBox MB_OK|MB_ICONSTOP "Brennwerk konnte nicht vollständig entfernt werden: eine Datei in „$INSTDIR“ wird noch verwendet. Bitte schließen Sie alle Programme, die sie verwenden, und deinstallieren Sie Brennwerk erneut." /SD IDOK
        SetErrorLevel ${EXIT_NOT_DONE}
        Abort
    ${EndIf}
    !insertmacro PROGRAM_FOLDERS REMOVE_FOLDER
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "${HELP_LINK}"
    Call un.UnregisterDayFiles
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    Call un.RemoveUninstaller
    RMDir "$INSTDIR"
    Call un.FolderHoldsOtherFiles
    Pop $R0
    ${If} $R0 = 1
        MessageBox MB_OK|MB_ICONINFORMATION "Der Ordner „$INSTDIR“ bleibt bestehen: er enthält Dateien, die nicht von der Installation stammen (zum Beispiel ein heruntergeladenes brennwerk.zip). Diese Dateien wurden nicht gelöscht." /SD IDOK
    ${EndIf}
SectionEnd
