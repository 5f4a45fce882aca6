# quorvex_install_program(TARGET PAGE): installs the program in bin/ and its
# manual page, section 1, gzip-compressed (gzip -9n, so the bytes do not
# depend on the time of the build) in share/man/man1/. Each program of the
# package calls it once.
include(GNUInstallDirs)
find_program(QUORVEX_GZIP gzip)

function(quorvex_install_program target page)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  get_filename_component(name ${page} NAME)
  if(NOT QUORVEX_GZIP)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/man)
  add_custom_command(OUTPUT ${dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${page} ${dir}/${name}
    COMMAND ${QUORVEX_GZIP} -9 -n -f ${dir}/${name}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  add_custom_target(${target}_manual_page ALL DEPENDS ${dir}/${name}.gz)
  install(FILES ${dir}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
