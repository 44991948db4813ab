# Debian's hardening flags, as dpkg-buildflags gives them to every Debian
# package (fortified functions, stack protector, format checks, full RELRO
# with immediate binding), for the programs a Debian package holds. The
# optimisation and debug flags stay the build type's own. Included before any
# target is made.
option(VARNOK_DEBIAN_BUILD_FLAGS "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
if(VARNOK_DEBIAN_BUILD_FLAGS)
  find_program(VARNOK_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(flags_environment DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env ${flags_environment} ${VARNOK_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(debian_${kind} UNIX_COMMAND "${debian_${kind}}")
  endforeach()
  add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS})
  add_link_options(${debian_LDFLAGS})
  message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
endif()
