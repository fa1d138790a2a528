# The web: a WebAssembly page built with emscripten (emcmake cmake ...). One thread,
# a canvas presenter and a Web Audio device; the page's callbacks run the mixing.
set(INTRO_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/platform/web/web.cpp
  ${CMAKE_SOURCE_DIR}/platform/posix/temp_files.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/audio_device_web.cpp
  ${CMAKE_SOURCE_DIR}/platform/portable/rand.cpp
  ${CMAKE_SOURCE_DIR}/platform/portable/messages_stdio.cpp
  ${CMAKE_SOURCE_DIR}/audio/portable/mix_path_portable.cpp
  ${CMAKE_SOURCE_DIR}/effects/portable/convert_portable.cpp
  ${CMAKE_SOURCE_DIR}/web/mixing_callbacks.cpp)
set(INTRO_PLATFORM_LIBS)
# No x86 vector paths in WebAssembly, and no mixing thread: the page's callbacks mix.
set(INTRO_CORE_EXCLUDE
  "audio/mix_span_avx2\\.cpp$|audio/mix_span_avx512\\.cpp$|audio/mix_path_x86\\.cpp$|effects/convert_vbmi\\.cpp$|audio/mixing_thread\\.cpp$")
set(INTRO_PRESENTER_COMMON ${CMAKE_SOURCE_DIR}/display/web/frame_rgba.cpp)
set(INTRO_WINDOW_PRESENTER ${CMAKE_SOURCE_DIR}/display/web/presenter_canvas.cpp)
set(INTRO_FULL_PRESENTER ${CMAKE_SOURCE_DIR}/display/web/presenter_canvas.cpp)

# The resource table is written by a tool that runs on the build machine, so it is
# compiled by the build machine's own compiler, not by emscripten.
set(INTRO_EMBED_TOOL ${CMAKE_BINARY_DIR}/host/embed_resources)
find_program(INTRO_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
add_custom_command(OUTPUT ${INTRO_EMBED_TOOL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${INTRO_HOST_CXX} -std=c++17 -O1 -Wall -Wextra -I${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools/embed/embed_resources.cpp
          -o ${INTRO_EMBED_TOOL}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/embed/embed_resources.cpp ${CMAKE_SOURCE_DIR}/tools/common/file_bytes.h
  COMMENT "Building embed_resources for the build machine")

macro(intro_platform_targets)
  # The page: index.html beside index.js and index.wasm. The two native programs'
  # targets exist but are not built.
  set_target_properties(intro_window intro_full PROPERTIES EXCLUDE_FROM_ALL ON)
  intro_program(intro_web ${CMAKE_SOURCE_DIR}/display/web/presenter_canvas.cpp intro_resources)
  target_sources(intro_web PRIVATE ${CMAKE_SOURCE_DIR}/web/test_entry.cpp)
  set_target_properties(intro_web PROPERTIES OUTPUT_NAME index SUFFIX .js)
  set(web_library ${CMAKE_SOURCE_DIR}/web/library_intro.js)
  target_link_options(intro_web PRIVATE
    -sENVIRONMENT=web
    -sMODULARIZE=1 -sEXPORT_NAME=createIntro
    # main runs once the page's start control has been used.
    -sINVOKE_RUN=0
    -sALLOW_MEMORY_GROWTH=1
    # The frame loop never returns: each frame the presenter hands control back to
    # the browser, which resumes it at the next animation frame.
    -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1
    "-sASYNCIFY_IMPORTS=['web_wait_animation_frame','web_end_show']"
    "-sEXPORTED_FUNCTIONS=['_main','_web_mixing_poll','_web_music_order','_web_music_row','_web_music_ms','_web_capture_frames','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['callMain','HEAPU8','HEAP32']"
    --js-library ${web_library})
  set_property(TARGET intro_web APPEND PROPERTY LINK_DEPENDS ${web_library})
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endmacro()
