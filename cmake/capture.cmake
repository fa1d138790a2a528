# intro_capture: the presentation driven by a virtual clock into a video file. Its
# writers live in a library of their own so the capture tests link them too.
pkg_check_modules(PNG IMPORTED_TARGET libpng)
if(NOT PNG_FOUND)
  message(NOTICE "libpng not found (Debian: libpng-dev, or scripts/setup.sh capture): "
    "intro_capture is left out of this build")
  return()
endif()
file(GLOB CAPTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/capture/*.cpp)
list(FILTER CAPTURE_SOURCES EXCLUDE REGEX "intro_capture\\.cpp$")
add_library(capture_output STATIC ${CAPTURE_SOURCES})
target_link_libraries(capture_output PUBLIC intro_core PkgConfig::PNG)

add_executable(intro_capture ${CMAKE_SOURCE_DIR}/tools/capture/intro_capture.cpp $<TARGET_OBJECTS:intro_resources>)
target_link_libraries(intro_capture PRIVATE capture_output)

# The capture tests run the presentation from start-up, so they get a process of
# their own rather than sharing one with tests that leave the scenes half-played.
file(GLOB CAPTURE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/capture/*_test.cpp)
find_package(GTest)
if(CAPTURE_TEST_SOURCES AND GTest_FOUND)
  include(GoogleTest)
  add_executable(capture_tests ${CAPTURE_TEST_SOURCES} $<TARGET_OBJECTS:intro_resources>)
  target_include_directories(capture_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(capture_tests PRIVATE capture_output GTest::gtest GTest::gtest_main)
  gtest_discover_tests(capture_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()
