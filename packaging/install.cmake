# Installing Zem as a desktop program, and its Debian package.
#
# The program finds its Data folder and its sound module beside its own file
# (the real one, not a link to it), so the three stay together in one
# private folder, lib/games/zem. The command is a relative link to the
# program, so the tree runs from any prefix. The desktop's files go under
# share/: the menu entry, the icons, the AppStream data, the manual page,
# the copyright notice and the changelog.
#
#   cmake --install BUILD --prefix P       the tree under P
#   bash scripts/package.sh                zem_<version>_<arch>.deb by CPack
#
# Debian's games put their commands in games/ (/usr/games) and their private
# files in lib/games/: lintian takes a package in the section games with no
# command in /usr/games for an error of Debian's policy. (lib/zem would also
# make CPack add ldconfig calls, which a private module does not need.)

include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
# One name for the menu entry, the icon and the AppStream data; the running
# program gives it to the desktop, which finds the menu entry's name and
# icon by it.
set(ZEM_APP_ID io.github.brackenmoy.Zem)
target_compile_definitions(zem_platform PRIVATE ZEM_APP_ID="${ZEM_APP_ID}")
set(ZEM_MAINTAINER "Brackenmoy <zem@brackenmoy.example>")
# No licence has been granted for Zem's own code: until one is, it is all
# rights reserved, and the package says so.
set(ZEM_CODE_LICENSE LicenseRef-proprietary)
set(ZEM_CODE_LICENSE_TEXT "all rights reserved")
# The card faces (GPL-2.0-or-later) and the emoji on some backs (Apache-2.0);
# the copyright file has the details.
set(ZEM_LICENSE "${ZEM_CODE_LICENSE} AND GPL-2.0-or-later AND Apache-2.0")
set(ZEM_ICON_SIDES 32 48 64 128 256)

set(ZEM_INSTALL_BINDIR games CACHE STRING "Folder of the zem command under the prefix")
set(ZEM_FILES_DIR lib/games/zem)
set(ZEM_DOC_DIR share/doc/zem)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(ZEM_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
foreach(file zem.desktop.in zem.metainfo.xml.in zem.6.in changelog.in copyright.in)
  string(REGEX REPLACE "\\.in$" "" out ${file})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${ZEM_PKG_OUT}/${out} @ONLY)
endforeach()

# Generated at build time: the icons, drawn by the Data generator from the
# window icon's own drawing; the manual page and the changelog, compressed
# as Debian keeps them; the copyright notice, ours and then the Data
# folder's, which the generator writes.
set(ZEM_ICON_THEME ${ZEM_PKG_OUT}/hicolor)
set(ZEM_ICON_FILES ${ZEM_ICON_THEME}/scalable/apps/${ZEM_APP_ID}.svg)
foreach(side ${ZEM_ICON_SIDES})
  list(APPEND ZEM_ICON_FILES ${ZEM_ICON_THEME}/${side}x${side}/apps/${ZEM_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${ZEM_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZEM_ICON_THEME}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:zem_datagen> --icons ${ZEM_ICON_THEME} ${ZEM_APP_ID} ${ZEM_ICON_SIDES}
  DEPENDS zem_datagen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
foreach(file zem.6 changelog)
  add_custom_command(
    OUTPUT ${ZEM_PKG_OUT}/${file}.gz
    COMMAND gzip -9nf -k ${file}
    DEPENDS ${ZEM_PKG_OUT}/${file}
    WORKING_DIRECTORY ${ZEM_PKG_OUT}
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${ZEM_PKG_OUT}/copyright.full
  COMMAND sh -c "cat \"$1\" \"$2\" >\"$3\"" copyright ${ZEM_PKG_OUT}/copyright
          ${ZEM_DATA_DIR}/LICENSE-cards.txt ${ZEM_PKG_OUT}/copyright.full
  DEPENDS ${ZEM_PKG_OUT}/copyright ${ZEM_DATA_DIR}/LICENSE-cards.txt
  VERBATIM)
add_custom_target(zem_desktop_files ALL
  DEPENDS ${ZEM_ICON_FILES} ${ZEM_PKG_OUT}/zem.6.gz ${ZEM_PKG_OUT}/changelog.gz
          ${ZEM_PKG_OUT}/copyright.full)
add_dependencies(zem_desktop_files zem_data)

# The command: a link to the program, relative so the tree can move.
file(RELATIVE_PATH ZEM_COMMAND_TARGET /p/${ZEM_INSTALL_BINDIR} /p/${ZEM_FILES_DIR}/zem)
file(MAKE_DIRECTORY ${ZEM_PKG_OUT}/command)
file(CREATE_LINK ${ZEM_COMMAND_TARGET} ${ZEM_PKG_OUT}/command/zem SYMBOLIC)

install(TARGETS zem RUNTIME DESTINATION ${ZEM_FILES_DIR})
install(TARGETS zem_sound LIBRARY DESTINATION ${ZEM_FILES_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# strip leaves the compilers' and linkers' notes in .comment and .note,
# which no one needs at run time: a stripped install (the package's, or
# cmake --install --strip) takes them out as well, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file $<TARGET_FILE_NAME:zem> $<TARGET_FILE_NAME:zem_sound>)
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZEM_FILES_DIR}/\${file}\"
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"objcopy could not take the notes out of \${file}\")
      endif()
    endforeach()
  endif()
")
# The generator's notice on the Data folder's material stays in the build's
# Data folder: installed, its text is in the copyright file, where Debian
# keeps a package's licences (and lintian wants no other copy).
install(DIRECTORY ${ZEM_DATA_DIR}/ DESTINATION ${ZEM_FILES_DIR}/Data
        PATTERN LICENSE-cards.txt EXCLUDE)
install(FILES ${ZEM_PKG_OUT}/command/zem DESTINATION ${ZEM_INSTALL_BINDIR})
install(FILES ${ZEM_PKG_OUT}/zem.desktop DESTINATION share/applications RENAME ${ZEM_APP_ID}.desktop)
install(FILES ${ZEM_PKG_OUT}/zem.metainfo.xml DESTINATION share/metainfo
        RENAME ${ZEM_APP_ID}.metainfo.xml)
install(DIRECTORY ${ZEM_ICON_THEME} DESTINATION share/icons)
install(FILES ${ZEM_PKG_OUT}/zem.6.gz DESTINATION share/man/man6)
install(FILES ${ZEM_PKG_OUT}/changelog.gz DESTINATION ${ZEM_DOC_DIR})
install(FILES ${ZEM_PKG_OUT}/copyright.full DESTINATION ${ZEM_DOC_DIR} RENAME copyright)

# The Debian package of the same tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zem)
set(CPACK_PACKAGE_VERSION ${ZEM_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZEM_MAINTAINER})
set(CPACK_PACKAGE_VENDOR Brackenmoy)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZEM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack dates the package's files, and the package, by SOURCE_DATE_EPOCH:
# the moment of the configure unless cpack's caller names another.
file(CONFIGURE OUTPUT ${ZEM_PKG_OUT}/cpack_dates.cmake @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @ZEM_SOURCE_DATE_EPOCH@)
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE ${ZEM_PKG_OUT}/cpack_dates.cmake)
# The libraries the program and its sound module link come from the
# binaries. What they load at run time comes from here: the font of the
# table's text. Qt's xcb platform plugin ships in libqt6gui6 and the sound
# goes through the PulseAudio client inside libqt6multimedia6, which the
# binaries link already (the package's test checks that the plugin's package
# stays in Depends); the sound server it talks to is the desktop's, and
# without one every sound is a beep.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one hundred card games for one player")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zem is a collection of one hundred card games in one small window:
twenty-nine patience games, sixteen games against one computer opponent
and fifty-five games at a table of four, from Pyramid and Klondike to
Gin Rummy, Hearts, Napoleon and the poker family. The game titles and
messages are Japanese, the menus English. Winning a game earns a coin;
the coins and the games counter are kept between runs.")
include(CPack)
