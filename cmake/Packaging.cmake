# What `cmake --install` and the Debian package put in place besides the two
# programs (installed by their own folders): manual pages, the AppStream
# description, the examples and the package's copyright and changelog; and
# the CPack settings that make prijscorrectum_<version>_amd64.deb of it.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages and the changelog go compressed, as Debian keeps them.
find_program(PC_GZIP gzip REQUIRED)
set(_pc_gz_dir ${CMAKE_BINARY_DIR}/packaging)
set(_pc_gz_files)
foreach(_pc_src IN ITEMS data/man/prijscorrectum.1 data/man/prijscorrectum-cli.1 data/debian/changelog)
  get_filename_component(_pc_name ${_pc_src} NAME)
  add_custom_command(OUTPUT ${_pc_gz_dir}/${_pc_name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pc_gz_dir}
    COMMAND ${PC_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${_pc_src} > ${_pc_gz_dir}/${_pc_name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${_pc_src}
    VERBATIM)
  list(APPEND _pc_gz_files ${_pc_gz_dir}/${_pc_name}.gz)
endforeach()
add_custom_target(pc_packaging_files ALL DEPENDS ${_pc_gz_files})

install(FILES ${_pc_gz_dir}/prijscorrectum.1.gz ${_pc_gz_dir}/prijscorrectum-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/nl.prijscorrectum.PrijsCorrectum.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(_pc_doc ${CMAKE_INSTALL_DATADIR}/doc/prijscorrectum)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${_pc_gz_dir}/changelog.gz
        DESTINATION ${_pc_doc})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${_pc_doc}/examples
        FILES_MATCHING PATTERN "*.kvp" PATTERN "*.kvi" PATTERN "*.json" PATTERN "README.md")

# The Debian package. Its dependencies are read from the programs and the
# library by dpkg-shlibdeps, so it asks for exactly what they link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prijscorrectum)
set(CPACK_PACKAGE_VENDOR PrijsCorrectum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGE_CONTACT "PrijsCorrectum <support@prijscorrectum.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "price-change corrections of Dutch construction contracts")
# The long description; CPack indents it and marks its empty line as " .".
set(CPACK_PACKAGE_DESCRIPTION
"PrijsCorrectum computes the price-change corrections (Te verrekenen) of
construction contracts: for every installment and cost component, how far
the component's index has moved since the price reference date and what
that is worth in euro, by the official or the simplified method.

Projects are kept in .kvp files and index tables in .kvi files; new index
files are fetched from an update server. The window program is in Dutch
throughout; the command-line companion prijscorrectum-cli computes, shows,
imports and exports projects and prints their reports as PDF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "PrijsCorrectum <support@prijscorrectum.nl>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.prijscorrectum.nl/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# xdg-open and xdg-email hand projects, reports and program packages to the desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
# Any build tree packages into /usr, whatever its own install prefix; the
# desktop caches are left to dpkg's triggers on the user's machine.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
