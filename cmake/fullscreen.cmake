# Helpers for the full-screen presenter's end-to-end tests.
find_package(X11)
if(X11_FOUND AND X11_Xfixes_FOUND)
  # Reports whether the pointer shows a cursor, through an XFixes cursor query.
  add_executable(cursor_probe ${CMAKE_SOURCE_DIR}/tests/e2e/cursor_probe.c)
  target_link_libraries(cursor_probe PRIVATE X11::X11 X11::Xfixes)
endif()
if(X11_FOUND)
  # The full-screen presenter alone, driven frame by frame to check when it draws.
  add_executable(full_activity_probe ${CMAKE_SOURCE_DIR}/tests/e2e/full_activity_probe.cpp
    ${CMAKE_SOURCE_DIR}/display/sdl/presenter_full.cpp)
  target_link_libraries(full_activity_probe PRIVATE presenter_common intro_core X11::X11)
endif()
if(X11_FOUND AND X11_Xrandr_FOUND)
  # Offers an extra display mode on the virtual display and reports the current one.
  add_executable(display_mode ${CMAKE_SOURCE_DIR}/tests/e2e/display_mode.c)
  target_link_libraries(display_mode PRIVATE X11::X11 X11::Xrandr)
endif()
