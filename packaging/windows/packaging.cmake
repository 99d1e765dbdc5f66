# Installing on Windows: the program and what it needs to run beside it in one
# folder (Qt's DLLs, its Windows platform and style plugins, Qt's Japanese
# translation, the MinGW runtime) with the licence texts, and from that folder
# an installer (CPack's NSIS generator) and a portable zip.
set(SORABEL_QT_BIN ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(SORABEL_QT_PLUGINS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
find_file(SORABEL_QT_LICENCES qt-licences PATHS ${QT6_INSTALL_PREFIX}/share/sorabel
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# Qt's Japanese translation is the same file on every system: the host's.
find_file(SORABEL_QTBASE_JA qtbase_ja.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The MinGW runtime the program and Qt's DLLs are linked with, taken from the
# compiler that built them.
set(SORABEL_MINGW_DLLS)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The MinGW runtime ${dll} was not found")
  endif()
  list(APPEND SORABEL_MINGW_DLLS ${found})
endforeach()

install(TARGETS sorabel RUNTIME DESTINATION .)
install(FILES
  ${SORABEL_QT_BIN}/Qt6Core.dll ${SORABEL_QT_BIN}/Qt6Gui.dll
  ${SORABEL_QT_BIN}/Qt6Widgets.dll ${SORABEL_QT_BIN}/Qt6PrintSupport.dll
  ${SORABEL_MINGW_DLLS}
  DESTINATION .)
install(FILES ${SORABEL_QT_PLUGINS}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${SORABEL_QT_PLUGINS}/styles/qmodernwindowsstyle.dll DESTINATION styles)
install(FILES ${SORABEL_QTBASE_JA} DESTINATION translations)
# Qt finds its plugins and translations beside the program.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/windows/qt.conf DESTINATION .)
# A stripped install (cpack) strips the DLLs too: their symbols are more than
# half of their size, and Windows has no use for them.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                     \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*/*.dll\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
# The licence texts, with Windows' line ends (Notepad before Windows 10 1809
# shows a text with bare LF as one line). The MinGW-w64 runtime's DLLs need
# theirs in every copy: libwinpthread-1.dll is under the expat (MIT) and BSD
# licences of Debian's copyright file of mingw-w64, libgcc_s_seh-1.dll and
# libstdc++-6.dll under the GPL 3 with the GCC runtime library exception.
set(SORABEL_LICENCES ${CMAKE_CURRENT_BINARY_DIR}/licences)
function(sorabel_licence_text source name)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${SORABEL_LICENCES}/${name} "${text}")
endfunction()
file(REMOVE_RECURSE ${SORABEL_LICENCES})
sorabel_licence_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
file(GLOB qt_licences RELATIVE ${SORABEL_QT_LICENCES} ${SORABEL_QT_LICENCES}/*)
foreach(licence ${qt_licences})
  sorabel_licence_text(${SORABEL_QT_LICENCES}/${licence} qt/${licence})
endforeach()
sorabel_licence_text(/usr/share/doc/mingw-w64-common/copyright mingw-w64/mingw-w64-copyright.txt)
sorabel_licence_text(/usr/share/doc/gcc-mingw-w64-base/copyright mingw-w64/gcc-copyright.txt)
sorabel_licence_text(/usr/share/common-licenses/GPL-3 mingw-w64/GPL-3.0.txt)
file(READ /usr/share/doc/gcc-mingw-w64-base/copyright gcc_copyright)
string(FIND "${gcc_copyright}" "GCC RUNTIME LIBRARY EXCEPTION" exception_start)
set(exception_end_text "requirements of the license of GCC.\n")
string(FIND "${gcc_copyright}" "${exception_end_text}" exception_end)
if(exception_start LESS 0 OR exception_end LESS exception_start)
  message(FATAL_ERROR "The GCC runtime library exception was not found in GCC's copyright file")
endif()
string(LENGTH "${exception_end_text}" length)
math(EXPR length "${exception_end} + ${length} - ${exception_start}")
string(SUBSTRING "${gcc_copyright}" ${exception_start} ${length} exception)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/gcc-runtime-exception.txt "${exception}")
sorabel_licence_text(${CMAKE_CURRENT_BINARY_DIR}/gcc-runtime-exception.txt
                     mingw-w64/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt)
sorabel_licence_text(${CMAKE_CURRENT_SOURCE_DIR}/windows/mingw-runtime.txt mingw-w64/README.txt)
install(DIRECTORY ${SORABEL_LICENCES}/ DESTINATION licences)
# The puzzle generator, a program of its own beside this one, with its licence.
set(SORABEL_QQWING_WIN "" CACHE PATH
    "The folder of qqwing.exe for Windows and its licences (scripts/build-qqwing-windows.sh)")
if(NOT EXISTS "${SORABEL_QQWING_WIN}/qqwing.exe")
  message(FATAL_ERROR "No qqwing.exe in SORABEL_QQWING_WIN: scripts/build-windows.sh makes it")
endif()
install(PROGRAMS ${SORABEL_QQWING_WIN}/qqwing.exe DESTINATION .)
install(DIRECTORY ${SORABEL_QQWING_WIN}/licences/ DESTINATION licences/qqwing)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME sorabel)
set(CPACK_PACKAGE_VENDOR "the Sorabel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME sorabel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ナンバープレースを手で解くためのお手伝い")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Sorabel")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Sorabel")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_NSIS_PACKAGE_NAME "ソラベル")
set(CPACK_NSIS_DISPLAY_NAME "ソラベル ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/sorabel.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/sorabel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME sorabel.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN sorabel.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The program's own picture on the pages instead of the stock one: its icon
# on white, made to the sizes the pages show (the header 150 x 57, the first
# and last page 164 x 314), as the 24-bit BMP files the installer takes.
find_program(SORABEL_CONVERT convert REQUIRED)
set(SORABEL_HEADER_BMP ${CMAKE_CURRENT_BINARY_DIR}/installer-header.bmp)
set(SORABEL_SIDE_BMP ${CMAKE_CURRENT_BINARY_DIR}/installer-side.bmp)
execute_process(
  COMMAND ${SORABEL_CONVERT} ${CMAKE_CURRENT_SOURCE_DIR}/windows/sorabel.ico[1] -background white
          -flatten -gravity center -extent 150x57 -type TrueColor BMP3:${SORABEL_HEADER_BMP}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${SORABEL_CONVERT} ${CMAKE_CURRENT_SOURCE_DIR}/windows/sorabel.ico[0] -background white
          -flatten -resize 128x128 -gravity center -extent 164x314 -type TrueColor
          BMP3:${SORABEL_SIDE_BMP}
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PACKAGE_ICON ${SORABEL_HEADER_BMP})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${SORABEL_SIDE_BMP})
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${SORABEL_SIDE_BMP})
set(CPACK_NSIS_UNINSTALL_NAME "uninstall")
# No "Nullsoft Install System" line on every page (CPack's own setting of it
# adds an option that the Linux makensis refuses). The Next button, which
# reads "インストール(I)" on the page before the files are written, is a
# third wider to its left (the Back button moved with it): the Japanese
# caption does not fit NSIS's width.
# A 64-bit Unicode installer: Unicode for the Japanese texts, 64-bit like the
# program (so it also runs where 32-bit programs cannot, such as a wine
# without its 32-bit half). Its pages are in the language of Windows
# (Japanese on a Japanese system).
# Started by an administrator it installs for all users (after Windows asks);
# started by anyone else, for that user alone: into the folder Windows keeps
# for such programs, rather than the documents folder that CPack's page would
# propose, with the Start-menu entry and the "Apps & features" entry of that
# user. The folder is set before the directory page shows it and again before
# the files are written, for a silent install.
# (Backslashes doubled twice: CPack reads this text again from CPackConfig.cmake.)
set(CPACK_NSIS_DEFINES "Target amd64-unicode
RequestExecutionLevel highest
BrandingText ' '
!macro SORABEL_PER_USER_FOLDER
  StrCmp $INSTDIR '$DOCUMENTS\\\\${CPACK_PACKAGE_INSTALL_DIRECTORY}' 0 +2
    StrCpy $INSTDIR '$LOCALAPPDATA\\\\Programs\\\\${CPACK_PACKAGE_INSTALL_DIRECTORY}'
!macroend
Function SorabelPerUserFolder
  !insertmacro SORABEL_PER_USER_FOLDER
FunctionEnd
!define MUI_PAGE_CUSTOMFUNCTION_PRE SorabelPerUserFolder
Section -PerUserFolder
  !insertmacro SORABEL_PER_USER_FOLDER
SectionEnd
!include FileFunc.nsh
!define SORABEL_UNINSTALL_KEY 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
!define SORABEL_SHORTCUT 'ソラベル.lnk'
!define SORABEL_UNINSTALL_SHORTCUT 'ソラベルのアンインストール.lnk'
Function SorabelStartFolder
  StrCpy $OUTDIR '$DOCUMENTS'
  StrCmp $SV_ALLUSERS 'AllUsers' 0 +2
    StrCpy $OUTDIR '%USERPROFILE%\\\\Documents'
FunctionEnd
Function SorabelRunNow
  SetShellVarContext current
  SetOutPath '$DOCUMENTS'
  Exec '\\\"$INSTDIR\\\\sorabel.exe\\\"'
FunctionEnd
!define MUI_FINISHPAGE_RUN_FUNCTION SorabelRunNow
Function SorabelWiderInstallButton
  GetDlgItem $0 $HWNDPARENT 1
  System::Call '*(i,i,i,i)p.r1'
  System::Call 'user32::GetWindowRect(p r0, p r1)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r1, i 2)'
  System::Call '*$1(i.r2,i.r3,i.r4,i.r5)'
  System::Free $1
  IntOp $6 $4 - $2
  IntOp $6 $6 / 3
  IntOp $2 $2 - $6
  IntOp $7 $4 - $2
  IntOp $8 $5 - $3
  System::Call 'user32::SetWindowPos(p r0, p 0, i r2, i r3, i r7, i r8, i 0x14)'
  GetDlgItem $0 $HWNDPARENT 3
  System::Call '*(i,i,i,i)p.r1'
  System::Call 'user32::GetWindowRect(p r0, p r1)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r1, i 2)'
  System::Call '*$1(i.r2,i.r3,i.r4,i.r5)'
  System::Free $1
  IntOp $2 $2 - $6
  System::Call 'user32::SetWindowPos(p r0, p 0, i r2, i r3, i 0, i 0, i 0x15)'
FunctionEnd
!define MUI_CUSTOMFUNCTION_GUIINIT SorabelWiderInstallButton
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'
FunctionEnd")
# The Start-menu entry starts the program in the user's documents folder, not
# among its DLLs (for an all-users install in each user's own, which the
# shortcut names through the environment); so does the last page's "run
# now". The uninstaller's entry is named in Japanese like the program's; the
# size and folder are what "Apps & features" shows.
set(CPACK_NSIS_CREATE_ICONS_EXTRA "  Call SorabelStartFolder
  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\\\\${SORABEL_SHORTCUT}' '$INSTDIR\\\\sorabel.exe'
  SetOutPath '$INSTDIR'")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "  IfFileExists '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Uninstall.lnk' 0 +3
    Delete '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\\\\${SORABEL_UNINSTALL_SHORTCUT}'
    Rename '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Uninstall.lnk' '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\\\\${SORABEL_UNINSTALL_SHORTCUT}'
  \\\${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2
  WriteRegDWORD SHCTX '\\\${SORABEL_UNINSTALL_KEY}' 'EstimatedSize' $0
  WriteRegStr SHCTX '\\\${SORABEL_UNINSTALL_KEY}' 'InstallLocation' '$INSTDIR'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\\\\${SORABEL_SHORTCUT}'
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\\\\${SORABEL_UNINSTALL_SHORTCUT}'")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer is named for what it is; the zip keeps the plain name.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-options.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/cpack-options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-options.cmake)
include(CPack)
