# Installation and the Debian package.
#
# The programs go to bin/, the plug-in library and the windowed parts to the
# private library folder (ZV_PRIVAT_LIBDIR), and what they ship
# (report forms, the default database, the example plants, the sample
# catalogue) to
# share/zorvane/, where an installed program finds it (platform/system's data
# folders). The desktop files, icons and MIME types come from desktop/.
#
# The compilers' version notes (section ".comment", one per compiled unit and
# run-time object) are taken out of every installed program and library:
# they belong to the build, not to the programs.
find_program(ZV_OBJCOPY NAMES objcopy)
function(zv_ohne_kommentar ordner target)
  if(ZV_OBJCOPY)
    install(CODE "execute_process(COMMAND \"${ZV_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ordner}/$<TARGET_FILE_NAME:${target}>\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
endfunction()
foreach(program Tarvelin13384 QEB VarnKunde VarnPROJEKT VarnSTART Zadedezid Fennivar)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    zv_ohne_kommentar(${CMAKE_INSTALL_BINDIR} ${program})
  endif()
endforeach()
# The calculation program linked dynamically, to which the static one hands
# its windows and prints: no command of the user's, so beside the windowed
# parts in the private library folder.
if(TARGET Tarvelin13384_voll)
  install(TARGETS Tarvelin13384_voll RUNTIME DESTINATION ${ZV_PRIVAT_LIBDIR})
  zv_ohne_kommentar(${ZV_PRIVAT_LIBDIR} Tarvelin13384_voll)
endif()
# The windowed parts of the calculation program and of the heat-generator
# table installation, which the programs load by path, and the plug-in,
# which is QEB's alone: in the suite's private library folder, where the
# programs look for them (no soname of their own, no ldconfig).
foreach(bibliothek Tarvelin13384_fenster Fennivar_fenster qebtarvelin)
  if(TARGET ${bibliothek})
    install(TARGETS ${bibliothek} LIBRARY DESTINATION ${ZV_PRIVAT_LIBDIR})
    zv_ohne_kommentar(${ZV_PRIVAT_LIBDIR} ${bibliothek})
  endif()
endforeach()

set(zv_share ${CMAKE_INSTALL_DATADIR}/zorvane)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/forms/ DESTINATION ${zv_share})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/examples DESTINATION ${zv_share})
# The programs' help: Markdown pages with their topic maps, one folder per
# program and the pages they share.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/hilfe DESTINATION ${zv_share})
# In the build tree a program finds its help beside itself, as its other
# data: a link to the pages of the source tree, so that an edited page
# shows without a build.
set(zv_hilfe_links)
foreach(program Tarvelin13384 QEB VarnKunde VarnPROJEKT VarnSTART Zadedezid Fennivar)
  if(TARGET ${program})
    list(APPEND zv_hilfe_links COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/data/hilfe
         $<TARGET_FILE_DIR:${program}>/hilfe)
  endif()
endforeach()
if(zv_hilfe_links)
  add_custom_target(zv_hilfe_im_baum ALL ${zv_hilfe_links} VERBATIM)
endif()
if(TARGET zv_default_db)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/data/db DESTINATION ${zv_share}
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# The quotation program's sample catalogue (made-up prices).
if(TARGET zv_qeb_katalog)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/data/katalog DESTINATION ${zv_share}
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# The manual pages of the programs and the suite's overview (zorvane(7)),
# compressed as Debian ships them.
find_program(GZIP_PROGRAM gzip)
function(zv_handbuchseite name abschnitt)
  set(man ${PROJECT_BINARY_DIR}/man/${name}.${abschnitt}.gz)
  add_custom_command(OUTPUT ${man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/docs/man/${name}.${abschnitt} > ${man}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${name}.${abschnitt} VERBATIM)
  set(zv_man ${zv_man} ${man} PARENT_SCOPE)
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${abschnitt})
endfunction()
if(GZIP_PROGRAM)
  foreach(program Tarvelin13384 QEB VarnKunde VarnPROJEKT VarnSTART Zadedezid Fennivar)
    if(TARGET ${program})
      zv_handbuchseite(${program} 1)
    endif()
  endforeach()
  zv_handbuchseite(zorvane 7)
endif()
if(zv_man)
  add_custom_target(zv_man ALL DEPENDS ${zv_man})
endif()

# The package's documents: the copyright and the change log.
set(zv_doc ${CMAKE_INSTALL_DATADIR}/doc/zorvane)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/debian/copyright DESTINATION ${zv_doc})
# What lintian takes for a fault and is none (the statically linked program).
install(FILES ${PROJECT_SOURCE_DIR}/desktop/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zorvane)
if(GZIP_PROGRAM)
  set(zv_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${zv_changelog}
    COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/desktop/debian/changelog > ${zv_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/desktop/debian/changelog VERBATIM)
  add_custom_target(zv_changelog ALL DEPENDS ${zv_changelog})
  install(FILES ${zv_changelog} DESTINATION ${zv_doc})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Abgasanlagen berechnen und anbieten")
# The summary line comes first (CPACK_PACKAGE_DESCRIPTION_SUMMARY); these
# lines follow it, each short enough for the package tools.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Programme zum Bemessen und Nachweisen von Abgasanlagen nach EN 13384-1
und -2 (Tarvelin13384) und zum Anbieten der Systeme (QEB), mit
Kundenverwaltung (VarnKunde), Projektverwaltung (VarnPROJEKT), Startcenter
(VarnSTART) und Datenbankpflege (Zadedezid, Fennivar).")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorvane-Entwicklung <entwicklung@zorvane.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies (Qt, the C++ runtime) are taken from the built
# programs by dpkg-shlibdeps, so they are Debian's own package names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The report forms' "Arial" is drawn with Liberation Sans, and the file
# dialogs speak German only with Qt's own translations: without either the
# suite does not look as it should, so both are needed, not recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "shared-mime-info, desktop-file-utils, xdg-utils, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs are stripped; their debug symbols go to a package of their
# own (zorvane-dbgsym), found by build id. The generator strips what it
# splits, so the files reach it unstripped.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# The package holds what is built: installing it does not build the tests
# and benchmarks first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

if(ZV_BUILD_TESTS AND TARGET Tarvelin13384)
  zv_test(NAME InstalledProgramRunsTheBatchExample
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-install ${PROJECT_BINARY_DIR})
  set_tests_properties(InstalledProgramRunsTheBatchExample PROPERTIES LABELS install TIMEOUT 300)
endif()
# The package of the tree, made into a private folder: its dependencies,
# no path of the build machine in it, hardened as Debian's packages are.
if(ZV_BUILD_TESTS AND TARGET Tarvelin13384)
  add_test(NAME PackageOfTheBuiltTree
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-paket ${PROJECT_BINARY_DIR})
  set_tests_properties(PackageOfTheBuiltTree PROPERTIES LABELS install TIMEOUT 900)
endif()
if(ZV_BUILD_TESTS AND TARGET Tarvelin13384 AND TARGET zv_sonde)
  zv_test(NAME InstalledSuiteOnFirstStart
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-erststart ${PROJECT_BINARY_DIR})
  set_tests_properties(InstalledSuiteOnFirstStart PROPERTIES LABELS install TIMEOUT 600)
endif()
