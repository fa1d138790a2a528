# The music generator: synthesis, score notation, the song and the file writer.
file(GLOB MAKE_MODULE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_module/*.cpp)
target_sources(make_module PRIVATE ${MAKE_MODULE_PARTS})
