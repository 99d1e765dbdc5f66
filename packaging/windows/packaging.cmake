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
install(FILES ${SORABEL_QT_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION styles)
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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licences RENAME LICENSE.txt)
install(DIRECTORY ${SORABEL_QT_LICENCES}/ DESTINATION licences/qt)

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
set(CPACK_PACKAGE_EXECUTABLES sorabel "ソラベル")
set(CPACK_NSIS_PACKAGE_NAME "ソラベル")
set(CPACK_NSIS_DISPLAY_NAME "ソラベル ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/sorabel.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/sorabel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME sorabel.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN sorabel.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_UNINSTALL_NAME "uninstall")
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
SectionEnd")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer is named for what it is; the zip keeps the plain name.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-options.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/cpack-options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-options.cmake)
include(CPack)
