# The Debian package that `cpack -G DEB` makes in the build directory: the
# installed files, and beside them the copyright file (the licence in
# Debian's machine-readable format) and the Debian changelog, which only the
# package carries.
set(QUORVEX_PACKAGE_MAINTAINER "quorvex maintainers <maintainers@quorvex.example>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "quorvex maintainers")
set(CPACK_PACKAGE_CONTACT ${QUORVEX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "converter of Palm OS databases to iCalendar, vCard, JSON and text")
# Lines of the long description; CPack indents them for the control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Two programs, two manual pages, for Palm OS database files (.pdb, .prc),"
  "the backups that Palm handhelds and their desktop software kept."
  "quorvex-export writes the Datebook and ToDo databases as iCalendar"
  "(calendars and tasks that khal, Thunderbird and CalDAV servers read),"
  "the Address and Contacts databases as vCard (for khard and CardDAV"
  "servers), Memo databases and Doc e-books as UTF-8 text, Expense as CSV,"
  "and any database as JSON;"
  "damaged backups are salvaged record by record. quorvex prints a report"
  "of the file header and of the record list for any database, and the"
  "Memo, Datebook, Address and Doc records as plain text and CSV.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")
if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVEX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
find_program(QUORVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUORVEX_DPKG_SHLIBDEPS)
  # The libraries the binary links, with the versions its symbols need.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()

# Run by CPack in its staging tree; the values it needs come from here.
set(QUORVEX_DEBIAN_DOC_DIR share/doc/${CPACK_PACKAGE_NAME})
set(QUORVEX_DEBIAN_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian_docs.cmake.in
  ${PROJECT_BINARY_DIR}/debian_docs.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${PROJECT_BINARY_DIR}/debian_docs.cmake)

include(CPack)
