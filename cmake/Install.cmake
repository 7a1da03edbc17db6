# What `cmake --install` lays out and what CPack packs: on Linux the library, drova,
# drova-records, the header, the bundled content, the docs and the files a front end's build
# finds the library by (a CMake package and a pkg-config file); on Windows a ready game
# directory (the DLL and drova-records.exe beside data/) with the header and the docs.
include(GNUInstallDirs)

# The package is drova, and Debian keeps its documents in /usr/share/doc/drova.
set(DROVA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/drova)
set(DROVA_DOC_FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(GLOB DROVA_DOCS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.xsd)
set(DROVA_EXAMPLE_FILES ${PROJECT_SOURCE_DIR}/examples/minimal.c
    ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
set(DROVA_CONTENT_PATTERN PATTERN "*.cfg")

if(WIN32)
    install(TARGETS DrovaCore drova-records RUNTIME DESTINATION .)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/cfg DESTINATION data)
    install(FILES ${PROJECT_SOURCE_DIR}/include/DrovaCore.h DESTINATION include)
    install(FILES ${DROVA_DOC_FILES} DESTINATION .)
    install(FILES ${DROVA_DOCS} DESTINATION docs)
    install(FILES ${DROVA_EXAMPLE_FILES} DESTINATION examples)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME drova_${PROJECT_VERSION}_win32)
else()
    # The installed library keeps the file name front ends load (libDrovaCore.so, so its trace
    # log is libDrovaCore.txt); its soname link lets a program that links it find it too.
    install(TARGETS DrovaCore EXPORT DrovaCoreTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(CODE "file(CREATE_LINK ${DROVA_LIBRARY_FILE}
        \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/${DROVA_SONAME} SYMBOLIC)")
    install(TARGETS drova drova-records RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/include/DrovaCore.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/cfg DESTINATION ${DROVA_INSTALL_CONTENT_PARENT})
    install(FILES ${DROVA_DOC_FILES} ${DROVA_DOCS} DESTINATION ${DROVA_INSTALL_DOCDIR})
    install(FILES ${DROVA_EXAMPLE_FILES} DESTINATION ${DROVA_INSTALL_DOCDIR}/examples)

    # find_package(DrovaCore): DrovaCore::DrovaCore (the library) and DrovaCore::Headers.
    include(CMakePackageConfigHelpers)
    set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/DrovaCore)
    install(EXPORT DrovaCoreTargets NAMESPACE DrovaCore:: DESTINATION ${config_dir})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/DrovaCoreConfig.cmake.in
        ${CMAKE_BINARY_DIR}/DrovaCoreConfig.cmake INSTALL_DESTINATION ${config_dir}
        PATH_VARS CMAKE_INSTALL_INCLUDEDIR DROVA_INSTALL_CONTENT_DIR)
    write_basic_package_version_file(${CMAKE_BINARY_DIR}/DrovaCoreConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    install(FILES ${CMAKE_BINARY_DIR}/DrovaCoreConfig.cmake
        ${CMAKE_BINARY_DIR}/DrovaCoreConfigVersion.cmake DESTINATION ${config_dir})

    # pkg-config: relative to the file's own folder, so an unpacked package works in any root.
    file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/drovacore.pc.in ${CMAKE_BINARY_DIR}/drovacore.pc
        @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/drovacore.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_PACKAGE_NAME drova)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "DrovaCore developers <drova@localhost>")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_PACKAGE_FILE_NAME drova_${PROJECT_VERSION}_amd64)
endif()

set(CPACK_PACKAGE_NAME drova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Turn-based creature game: the DrovaCore library, its terminal front end and content")
set(CPACK_PACKAGE_DESCRIPTION
    "DrovaCore is the game-logic core of a turn-based creature game, a library that front ends load at run time. The package holds the library, the terminal front end drova, the recorded games' checker drova-records, the bundled game, the header and the documentation.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
