# Speed of xm_render's engine against libxmp rendering the same files into memory
# (Debian's libxmp-dev). Built only where libxmp is installed.
pkg_check_modules(LIBXMP IMPORTED_TARGET libxmp)
if(LIBXMP_FOUND)
  add_executable(libxmp_compare ${CMAKE_SOURCE_DIR}/bench/libxmp_compare.cpp)
  target_link_libraries(libxmp_compare PRIVATE intro_core PkgConfig::LIBXMP)
endif()
