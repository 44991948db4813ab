# Run by CPack once the files are staged: takes the compilers' .comment
# sections out of the programs, the Python module and the library, as
# Debian's own packages have them. Each package is staged in a folder of its
# own (Unspecified: the program; dev, python: the library's).
find_program(objcopy objcopy REQUIRED)
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
foreach(program IN ITEMS varnok varnok-cli)
  set(path ${staged}/Unspecified${CPACK_PACKAGING_INSTALL_PREFIX}/bin/${program})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "no ${path} to strip")
  endif()
  execute_process(COMMAND ${objcopy} --remove-section=.comment ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE library_files ${staged}/dev/*.a ${staged}/python/*.so)
foreach(path IN LISTS library_files)
  execute_process(COMMAND ${objcopy} --remove-section=.comment ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
