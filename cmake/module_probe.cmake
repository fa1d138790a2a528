# An independent player's view of the music module, for the end-to-end checks.
pkg_check_modules(OPENMPT IMPORTED_TARGET libopenmpt)
if(OPENMPT_FOUND)
  add_executable(module_probe ${CMAKE_SOURCE_DIR}/tests/oracle/module_probe.cpp)
  target_link_libraries(module_probe PRIVATE PkgConfig::OPENMPT)
endif()
