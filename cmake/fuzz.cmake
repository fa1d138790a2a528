# The module loader's fuzzer: clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer. Configure a separate build with clang and -DINTRO_FUZZ=ON;
# scripts/test.d/fuzz.sh shows how.
option(INTRO_FUZZ "Build the loader fuzzer (needs clang)" OFF)
if(INTRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "INTRO_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Coverage for the core the fuzzer drives; the fuzzer target adds libFuzzer's main.
  target_compile_options(intro_core PRIVATE -fsanitize=fuzzer-no-link ${FUZZ_SANITIZERS})
  add_executable(loader_fuzz fuzz/loader_fuzz.cpp tests/support/memory_hooks.cpp tests/support/song_check.cpp)
  target_include_directories(loader_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(loader_fuzz PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
  target_link_options(loader_fuzz PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
  target_link_libraries(loader_fuzz PRIVATE intro_core)
  add_executable(write_seeds fuzz/write_seeds.cpp tests/support/xm_writer.cpp)
  target_include_directories(write_seeds PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
