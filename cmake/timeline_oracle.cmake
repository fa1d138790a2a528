# Timeline comparison against an independent player: a module generator and a
# reference timeline printer over libopenmpt (tests/e2e/timeline_oracle_test.sh).
add_executable(make_timeline_module ${CMAKE_SOURCE_DIR}/tests/oracle/make_timeline_module.cpp)
pkg_check_modules(OPENMPT IMPORTED_TARGET libopenmpt)
if(OPENMPT_FOUND)
  add_executable(openmpt_timeline ${CMAKE_SOURCE_DIR}/tests/oracle/openmpt_timeline.cpp)
  target_link_libraries(openmpt_timeline PRIVATE PkgConfig::OPENMPT)
endif()
