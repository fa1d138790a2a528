# The packer of the size-oriented programs' resources: a library for the tests and
# pack_file, the build-time tool (scripts/dist.sh hands it to cross builds).
add_library(intro_pack STATIC
  ${CMAKE_SOURCE_DIR}/tools/pack/pack.cpp
  ${CMAKE_SOURCE_DIR}/tools/pack/match_finder.cpp
  ${CMAKE_SOURCE_DIR}/tools/pack/range_encoder.cpp)
target_link_libraries(intro_pack PUBLIC intro_core)
add_executable(pack_file ${CMAKE_SOURCE_DIR}/tools/pack/pack_file.cpp)
target_link_libraries(pack_file PRIVATE intro_pack)
if(TARGET unit_tests)
  target_link_libraries(unit_tests PRIVATE intro_pack)
endif()
