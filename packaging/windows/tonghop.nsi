; The setup program of tonghop: the program folder under Program Files, a
; Start-menu entry, the uninstaller in Add/Remove Programs, and the office's
; tree at C:\huyen laid out or brought up to date by the program itself
; (tonghop-cli install-files), which never touches what the office keeps
; there. Silent: setup.exe /S, with /DEMO for the demo's data on a new tree.
; makensis -DVERSION=... -DSTAGE=<installed folder> -DICON=... -DOUTFILE=...
;          -DUNINSTALL_LIST=<uninstall_list.cmake's output>
Unicode true
; Only the 64-bit stub runs the 64-bit program folder's registry view right;
; the programs themselves are 64-bit.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include nsDialogs.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define ROOT "C:\huyen"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tonghop"

Name "tonghop ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\tonghop"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "tonghop ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

Var Demo          ; 1: the demo's data files go into a new tree
Var DemoBox
Var Fresh         ; 1: there is no office tree yet
Var Outcome       ; what install-files said

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
Page custom TreePage TreePageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$Outcome"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Vietnamese"

Function .onInit
  SetRegView 64
  SetShellVarContext all
  StrCpy $Demo 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DEMO" $1
  ${IfNot} ${Errors}
    StrCpy $Demo 1
  ${EndIf}
  StrCpy $Fresh 1
  ${If} ${FileExists} "${ROOT}\K362_09\SysData\*.*"
    StrCpy $Fresh 0
  ${EndIf}
FunctionEnd

; The office's tree: what will become of it, and on a new one whether the
; demo's data come along.
Function TreePage
  nsDialogs::Create 1018
  Pop $0
  ${If} $Fresh == 1
    !insertmacro MUI_HEADER_TEXT "Thư mục ${ROOT}" "Máy này chưa có thư mục số liệu."
    ${NSD_CreateLabel} 0 0 100% 36u "Chương trình sẽ tạo ${ROOT} với các bảng, mẫu in và trợ giúp của chương trình."
    Pop $0
    ${NSD_CreateCheckbox} 0 44u 100% 12u "Kèm số liệu mẫu (demo) của kỳ 6/2009"
    Pop $DemoBox
    ${If} $Demo == 1
      ${NSD_Check} $DemoBox
    ${EndIf}
  ${Else}
    !insertmacro MUI_HEADER_TEXT "Thư mục ${ROOT}" "Máy này đã có thư mục số liệu."
    ${NSD_CreateLabel} 0 0 100% 60u "Chương trình chỉ thêm các tệp còn thiếu và cập nhật mẫu in, trợ giúp. Các tệp số liệu, bảng quy tắc, User.dbf và PassWord.dbf được giữ nguyên."
    Pop $0
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function TreePageLeave
  ${If} $Fresh == 1
    ${NSD_GetState} $DemoBox $Demo
    ${If} $Demo == ${BST_CHECKED}
      StrCpy $Demo 1
    ${Else}
      StrCpy $Demo 0
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "tonghop"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\tonghop.lnk" "$INSTDIR\tonghop.exe" "" "$INSTDIR\tonghop.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "tonghop"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Korvanta"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tonghop.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  DetailPrint "Thư mục ${ROOT}..."
  ${If} $Demo == 1
    nsExec::ExecToStack '"$INSTDIR\tonghop-cli.exe" --root "${ROOT}" install-files --demo'
  ${Else}
    nsExec::ExecToStack '"$INSTDIR\tonghop-cli.exe" --root "${ROOT}" install-files'
  ${EndIf}
  Pop $0
  Pop $Outcome
  DetailPrint "$Outcome"
  ${If} $0 != 0
    MessageBox MB_ICONSTOP|MB_OK "Không cài được thư mục ${ROOT}:$\r$\n$Outcome" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
SectionEnd

; The program goes, file by file as setup laid it out; the office's tree,
; with everything keyed in it, stays.
Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\tonghop.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
