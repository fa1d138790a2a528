# The font generator keeps its letter shapes in a file of their own.
target_sources(make_font PRIVATE ${CMAKE_SOURCE_DIR}/tools/make_font/glyphs.cpp)
