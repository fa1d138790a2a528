# The loader compared with the system's libxmp on real modules: a unit test program of its
# own, since only it links libxmp.
pkg_check_modules(XMP IMPORTED_TARGET libxmp)
if(XMP_FOUND)
  find_package(GTest)
endif()
if(XMP_FOUND AND GTest_FOUND)
  include(GoogleTest)
  add_executable(xmp_oracle_tests tests/oracle/xmp_oracle_test.cpp tests/support/game_modules.cpp)
  target_include_directories(xmp_oracle_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(xmp_oracle_tests PRIVATE intro_core PkgConfig::XMP GTest::gtest GTest::gtest_main)
  gtest_discover_tests(xmp_oracle_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()
