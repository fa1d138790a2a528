# Windows: kernel32 for the kernel services, winmm's waveOut for the sound, DirectDraw
# (loaded at run time) and user32 for the picture. Cross-built with a toolchain file
# from cmake/toolchains/.
enable_language(RC)

set(INTRO_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/platform/win32/kernel.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/resources_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/library.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/audio_device_waveout.cpp)
set(INTRO_PLATFORM_LIBS winmm)

set(INTRO_PRESENTER_COMMON ${CMAKE_SOURCE_DIR}/display/ddraw/common_ddraw.cpp)
set(INTRO_WINDOW_PRESENTER ${CMAKE_SOURCE_DIR}/display/ddraw/presenter_window.cpp)
set(INTRO_FULL_PRESENTER ${CMAKE_SOURCE_DIR}/display/ddraw/presenter_full.cpp)

# The resources are RT_RCDATA entries of the program's image, from assets/resources.rc.
set(INTRO_RESOURCE_TABLE OFF)
add_library(intro_resources OBJECT ${CMAKE_SOURCE_DIR}/assets/resources.rc)
target_include_directories(intro_resources PRIVATE ${CMAKE_SOURCE_DIR}/assets)
set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/resources.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/assets/module.xm;${CMAKE_SOURCE_DIR}/assets/font.tga")

# Only the offline renderer joins the two programs: tests, benchmarks and the other
# tools run on the build machine.
macro(intro_platform_targets)
  add_executable(xm_render ${CMAKE_SOURCE_DIR}/tools/xm_render.cpp)
  target_link_libraries(xm_render PRIVATE intro_core)
endmacro()
