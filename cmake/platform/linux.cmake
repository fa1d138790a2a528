# Linux: SDL2 for the window, the keyboard and the sound; POSIX for the rest.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_package(Threads REQUIRED)

set(INTRO_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/platform/posix/posix.cpp
  ${CMAKE_SOURCE_DIR}/platform/posix/temp_files.cpp
  ${CMAKE_SOURCE_DIR}/platform/posix/process.cpp
  ${CMAKE_SOURCE_DIR}/platform/posix/audio_device_sdl.cpp
  ${CMAKE_SOURCE_DIR}/platform/posix/heard_count.cpp
  ${CMAKE_SOURCE_DIR}/platform/portable/messages_stdio.cpp)
set(INTRO_PLATFORM_LIBS PkgConfig::SDL2 Threads::Threads m)
set(INTRO_PRESENTER_COMMON ${CMAKE_SOURCE_DIR}/display/sdl/common_sdl.cpp)
set(INTRO_WINDOW_PRESENTER ${CMAKE_SOURCE_DIR}/display/sdl/presenter_window.cpp)
set(INTRO_FULL_PRESENTER ${CMAKE_SOURCE_DIR}/display/sdl/presenter_full.cpp)

# The tools, tests, benchmarks and further pieces all run on the build machine.
macro(intro_platform_targets)
  # Command-line tools: one program per tools/*.cpp over the core.
  file(GLOB TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
  foreach(src IN LISTS TOOL_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE intro_core)
  endforeach()

  enable_testing()
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/tests)
  add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)

  # Further pieces (fuzzers, oracle comparisons) bring their own fragment.
  file(GLOB EXTRA_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/*.cmake)
  foreach(fragment IN LISTS EXTRA_FRAGMENTS)
    include(${fragment})
  endforeach()
endmacro()
