# Install rules beyond the programs' own (see README, "Installing").
#
# The installation writes share/lumenta/install-manifest.txt for the
# uninstaller: a header line, every installed file relative to the prefix, one
# per line, then the folders this installation created (ending in "/", "./"
# for the prefix itself), and an end line. Folders that existed before stay
# when the installation is removed; a reinstallation keeps the folder lines of
# the manifest it replaces, and its file lines where those files remain. In /usr and /usr/local only the installation's
# own folders (share/lumenta, lib/lumenta, share/doc/lumenta) are listed.

set(LUMENTA_MANIFEST share/lumenta/install-manifest.txt)

# Folders the rules install into, with their parents. The icon sizes are
# taken from the build's resource folder when the installation runs.
set(LUMENTA_INSTALL_FOLDERS . bin lib lib/lumenta share share/lumenta share/applications
    share/mime share/mime/packages share/icons share/icons/hicolor share/man share/man/man1
    share/doc share/doc/lumenta)

# Runs first: notes which of those folders are missing.
macro(lumenta_install_begin)
  install(CODE "set(LUMENTA_INSTALL_FOLDERS \"${LUMENTA_INSTALL_FOLDERS}\")
                set(LUMENTA_ICON_SOURCE \"${LUMENTA_SHARE_DIR}/icons/hicolor\")
                set(LUMENTA_MANIFEST \"${LUMENTA_MANIFEST}\")")
  install(CODE [[
    set(lumenta_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(GLOB icon_sizes RELATIVE "${LUMENTA_ICON_SOURCE}" "${LUMENTA_ICON_SOURCE}/*")
    foreach(s IN LISTS icon_sizes)
      list(APPEND LUMENTA_INSTALL_FOLDERS share/icons/hicolor/${s} share/icons/hicolor/${s}/apps)
    endforeach()
    set(lumenta_new_folders "")
    set(lumenta_old_files "")
    if(EXISTS "${lumenta_root}/${LUMENTA_MANIFEST}")
      file(STRINGS "${lumenta_root}/${LUMENTA_MANIFEST}" lumenta_new_folders ENCODING UTF-8
                   REGEX "/$")
      file(STRINGS "${lumenta_root}/${LUMENTA_MANIFEST}" lumenta_old_files ENCODING UTF-8
                   REGEX "^[^#].*[^/]$")
    endif()
    # The shared folders of the system's own prefixes are never the
    # installation's, whoever made them (a staged package, a fresh /usr/local).
    if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/(usr(/local)?)?/*$")
      foreach(f IN LISTS LUMENTA_INSTALL_FOLDERS)
        if(NOT IS_DIRECTORY "${lumenta_root}/${f}")
          list(APPEND lumenta_new_folders "${f}/")
        endif()
      endforeach()
    endif()
    list(APPEND lumenta_new_folders share/lumenta/ lib/lumenta/ share/doc/lumenta/)
    list(REMOVE_DUPLICATES lumenta_new_folders)
  ]])
endmacro()

# After every library and program folder: the programs, icons, manual page
# and package documents; then the desktop integration and the manifest.
macro(lumenta_install_end)
  install(TARGETS lumenta lumenta-tool RUNTIME DESTINATION bin)
  install(DIRECTORY ${LUMENTA_SHARE_DIR}/icons/hicolor DESTINATION share/icons)
  set(pack ${CMAKE_BINARY_DIR}/packaging)
  file(MAKE_DIRECTORY ${pack})
  foreach(doc docs/lumenta.1 docs/lumenta-tool.1 packaging/changelog)
    get_filename_component(name ${doc} NAME)
    add_custom_command(OUTPUT ${pack}/${name}.gz
      COMMAND sh -c "gzip -9n -c '${CMAKE_SOURCE_DIR}/${doc}' > '${pack}/${name}.gz'"
      DEPENDS ${CMAKE_SOURCE_DIR}/${doc} VERBATIM)
    list(APPEND gz ${pack}/${name}.gz)
  endforeach()
  add_custom_target(install-documents ALL DEPENDS ${gz})
  install(FILES ${pack}/lumenta.1.gz ${pack}/lumenta-tool.1.gz DESTINATION share/man/man1)
  install(FILES ${pack}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
          DESTINATION share/doc/lumenta)
  install(CODE "set(LUMENTA_XDG_TOOL \"$<TARGET_FILE:lumenta-xdg>\")
                set(LUMENTA_XDG_OUT \"${CMAKE_BINARY_DIR}/xdg\")")
  install(CODE [[
    # A folder of this run's own: installations and packaging may run at once.
    string(RANDOM LENGTH 12 run)
    set(LUMENTA_XDG_OUT "${LUMENTA_XDG_OUT}/${run}")
    file(MAKE_DIRECTORY "${LUMENTA_XDG_OUT}")
    execute_process(COMMAND "${LUMENTA_XDG_TOOL}" "${LUMENTA_XDG_OUT}"
                            "${CMAKE_INSTALL_PREFIX}/bin/lumenta" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot write the desktop entry for ${CMAKE_INSTALL_PREFIX}")
    endif()
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications"
         FILES "${LUMENTA_XDG_OUT}/lumenta.desktop")
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/mime/packages"
         FILES "${LUMENTA_XDG_OUT}/lumenta.xml")
    file(REMOVE_RECURSE "${LUMENTA_XDG_OUT}")

    set(lumenta_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(text "# Lumenta install manifest\n")
    foreach(f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)  # final paths, without DESTDIR
      file(RELATIVE_PATH rel "${CMAKE_INSTALL_PREFIX}" "${f}")
      string(APPEND text "${rel}\n")
    endforeach()
    # Files of an earlier installation that this one no longer has stay listed.
    foreach(f IN LISTS lumenta_old_files)
      list(FIND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${f}" listed)
      if(listed EQUAL -1 AND (EXISTS "${lumenta_root}/${f}" OR IS_SYMLINK "${lumenta_root}/${f}"))
        string(APPEND text "${f}\n")
      endif()
    endforeach()
    foreach(f IN LISTS lumenta_new_folders)
      string(APPEND text "${f}\n")
    endforeach()
    string(APPEND text "# end\n")
    file(WRITE "${lumenta_root}/${LUMENTA_MANIFEST}" "${text}")
    message(STATUS "Manifest: ${lumenta_root}/${LUMENTA_MANIFEST}")

    # A live installation (not staged) into a prefix whose MIME and desktop
    # databases existed before tells them about its types.
    list(FIND lumenta_new_folders share/mime/ made_mime)
    if("$ENV{DESTDIR}" STREQUAL "" AND made_mime EQUAL -1)
      foreach(tool update-mime-database:share/mime update-desktop-database:share/applications)
        string(REPLACE ":" ";" pair "${tool}")
        list(GET pair 0 exe)
        list(GET pair 1 folder)
        find_program(found ${exe} NO_CACHE)
        if(found)
          execute_process(COMMAND "${found}" "${lumenta_root}/${folder}" OUTPUT_QUIET ERROR_QUIET)
        endif()
        unset(found)
      endforeach()
    endif()
  ]])
endmacro()
