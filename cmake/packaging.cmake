# What an office installs: the programs and the files they deliver into a
# workspace (layouts, help, the demo's sources), laid out so that the
# programs find those files beside themselves: <prefix>/workspace on Windows,
# <prefix>/share/tonghop/workspace elsewhere.
# Windows: the Qt DLLs, plugins and the mingw runtime go beside the programs
# (Qt 6.4 has no windeployqt), in the build tree too so that the programs run
# from there; `installer` makes the NSIS setup program, `portable_zip` the zip.
# Linux: a .deb (cpack -G DEB) with a desktop entry and the icon.
include(GNUInstallDirs)
if(WIN32)
  set(TH_BIN_DIR .)
  set(TH_DELIVERED_DIR workspace)
else()
  set(TH_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(TH_DELIVERED_DIR ${CMAKE_INSTALL_DATADIR}/tonghop/workspace)
endif()
install(TARGETS tonghop-cli RUNTIME DESTINATION ${TH_BIN_DIR})
if(TARGET tonghop)
  install(TARGETS tonghop RUNTIME DESTINATION ${TH_BIN_DIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/workspace/ DESTINATION ${TH_DELIVERED_DIR}
        PATTERN README.md EXCLUDE)

if(WIN32 AND TONGHOP_QT)
  # The files each program needs beside it, as pairs of a file and the
  # folder under the program's folder it goes to.
  get_target_property(th_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(th_qt_bin ${th_qt_core} DIRECTORY)
  set(th_qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
  set(th_runtime)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND th_runtime ${path} .)
  endforeach()
  set(TH_DEPLOY ${th_runtime})
  foreach(m Core Gui Widgets PrintSupport)
    list(APPEND TH_DEPLOY ${th_qt_bin}/Qt6${m}.dll .)
  endforeach()
  list(APPEND TH_DEPLOY ${th_qt_plugins}/platforms/qwindows.dll platforms
       ${th_qt_plugins}/styles/qwindowsvistastyle.dll styles)
  file(GLOB th_image_plugins ${th_qt_plugins}/imageformats/*.dll)
  foreach(p ${th_image_plugins})
    list(APPEND TH_DEPLOY ${p} imageformats)
  endforeach()

  set(th_copies)
  while(TH_DEPLOY)
    list(POP_FRONT TH_DEPLOY file dir)
    install(FILES ${file} DESTINATION ${dir})
    list(APPEND th_copies COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${dir}
         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_BINARY_DIR}/${dir})
  endwhile()
  # The build tree is a runnable program folder, the delivered files included,
  # and Qt's test library for the window tests there. The test programs, one
  # folder down, find the plugins through a qt.conf beside them.
  file(WRITE ${CMAKE_BINARY_DIR}/tests/qt.conf "[Paths]\nPrefix=..\nPlugins=.\n")
  add_custom_target(th_deploy ALL ${th_copies}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${th_qt_bin}/Qt6Test.dll ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/workspace
            ${CMAKE_BINARY_DIR}/workspace
    COMMENT "Copying the Qt DLLs, plugins, mingw runtime and delivered files beside the programs")

  # The installed program folder, once for both the setup program and the zip.
  set(th_stage ${CMAKE_BINARY_DIR}/package/tonghop-${PROJECT_VERSION})
  add_custom_target(th_stage
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${th_stage}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${th_stage} > /dev/null
    DEPENDS tonghop tonghop-cli th_deploy)
  find_program(TH_MAKENSIS makensis)
  if(TH_MAKENSIS)
    add_custom_target(installer
      COMMAND ${CMAKE_COMMAND} -DSTAGE=${th_stage} -DOUT=${th_stage}-uninstall.nsh
              -P ${PROJECT_SOURCE_DIR}/packaging/windows/uninstall_list.cmake
      COMMAND ${TH_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${th_stage}
              -DUNINSTALL_LIST=${th_stage}-uninstall.nsh
              -DICON=${PROJECT_SOURCE_DIR}/packaging/tonghop.ico
              -DOUTFILE=${CMAKE_BINARY_DIR}/tonghop-${PROJECT_VERSION}-setup.exe
              ${PROJECT_SOURCE_DIR}/packaging/windows/tonghop.nsi
      DEPENDS th_stage
      COMMENT "Making tonghop-${PROJECT_VERSION}-setup.exe")
  endif()
  add_custom_target(portable_zip
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
            ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/tonghop-${PROJECT_VERSION}-portable.zip
            --format=zip tonghop-${PROJECT_VERSION}
    DEPENDS th_stage
    COMMENT "Making tonghop-${PROJECT_VERSION}-portable.zip")
endif()

if(NOT WIN32)
  if(TARGET tonghop)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/tonghop.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/tonghop.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
  set(CPACK_PACKAGE_NAME tonghop)
  set(CPACK_PACKAGE_VENDOR Korvanta)
  set(CPACK_PACKAGE_CONTACT "Korvanta <tonghop@localhost>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compiles the periodic statistical report forms of Korvanta offices")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  # The libraries the programs link, found by dpkg-shlibdeps; the print font.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR DEB)
  include(CPack)
endif()
