# Windows: kernel32 for the kernel services, winmm's waveOut for the sound, DirectDraw
# (loaded at run time) and user32 for the picture. Cross-built with a toolchain file
# from cmake/toolchains/.
enable_language(RC)

set(INTRO_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/platform/win32/kernel.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/resources_win32.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/library.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/audio_device_waveout.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/timer_period.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/messages_win32.cpp
  # The C library's rand() differs from Linux's, and the noise field is made with it.
  ${CMAKE_SOURCE_DIR}/platform/portable/rand.cpp)
set(INTRO_PLATFORM_LIBS winmm gdi32)
# The intro programs' own entry point: the timer period, then the intro.
set(INTRO_MAIN_SOURCE ${CMAKE_SOURCE_DIR}/platform/win32/main_win32.cpp)

set(INTRO_PRESENTER_COMMON ${CMAKE_SOURCE_DIR}/display/ddraw/common_ddraw.cpp)
set(INTRO_WINDOW_PRESENTER ${CMAKE_SOURCE_DIR}/display/ddraw/presenter_window.cpp)
set(INTRO_FULL_PRESENTER ${CMAKE_SOURCE_DIR}/display/ddraw/presenter_full.cpp)

# The resources are RT_RCDATA entries of the program's image, from assets/resources.rc.
set(INTRO_RESOURCE_TABLE OFF)
add_library(intro_resources OBJECT ${CMAKE_SOURCE_DIR}/assets/resources.rc)
target_include_directories(intro_resources PRIVATE ${CMAKE_SOURCE_DIR}/assets)
set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/resources.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/assets/module.xm;${CMAKE_SOURCE_DIR}/assets/font.tga;${CMAKE_SOURCE_DIR}/assets/intro.manifest")

# Only the offline renderer joins the two programs: tests, benchmarks and the other
# tools run on the build machine.
macro(intro_platform_targets)
  # The intro programs belong to the GUI subsystem: started from their icon they open
  # no console window. Their start-up lines still reach standard output or a console
  # (platform/win32/messages_win32.cpp). The offline renderer stays a console program.
  foreach(program intro_window intro_full)
    target_link_options(${program} PRIVATE -mwindows)
  endforeach()
  add_executable(xm_render ${CMAKE_SOURCE_DIR}/tools/xm_render.cpp)
  target_link_libraries(xm_render PRIVATE intro_core)
endmacro()
