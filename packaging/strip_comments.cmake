# Run by CPack once the files are staged: takes the compilers' .comment
# sections out of the programs, as Debian's own packages have them.
find_program(objcopy objcopy REQUIRED)
foreach(program IN ITEMS varnok varnok-cli)
  set(path ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/${program})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "no ${path} to strip")
  endif()
  execute_process(COMMAND ${objcopy} --remove-section=.comment ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
