# The size-oriented release flavour (-DINTRO_SMALL=ON, made by scripts/dist.sh): the
# same sources as every other build, compiled for size. No unwind tables, exceptions
# or RTTI (the code uses none), unused functions and data dropped at link time,
# symbols stripped. -ffp-contract=off and the platform's floating-point flags stay, so
# the programs mix the same sound and compose the same frames.
add_compile_options(-Os -ffunction-sections -fno-asynchronous-unwind-tables -fno-unwind-tables
  -fno-stack-protector -fno-ident -fomit-frame-pointer $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions$<SEMICOLON>-fno-rtti>)
add_link_options(-Wl,--gc-sections -s)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Not -fdata-sections here: for PE targets it puts zero-filled globals into
  # .data$<name> sections that take their full size in the file (over 360 KB of
  # canvas, frame and tables), where plain .bss takes none.
  # The system C library's printf (platform/small/stdio.c), no guards around
  # function statics (all are first used on the main thread), and allocation
  # functions that need no exception support (platform/small/allocation.cpp).
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)
  # Whole-program optimisation of the C++ code (the C files name compiler-runtime
  # symbols that must stay out of it). No relocation table: the program always loads
  # at its preferred base, without address-space randomisation.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-flto>)
  add_link_options(-flto -Os -Wl,--disable-dynamicbase,--disable-reloc-section)
  set(INTRO_SMALL_SOURCES ${CMAKE_SOURCE_DIR}/platform/small/allocation.cpp
    ${CMAKE_SOURCE_DIR}/platform/small/stdio.c ${CMAKE_SOURCE_DIR}/platform/small/cpu_features.c)
  # Resources stored packed (tools/pack) and expanded at start-up.
  set(INTRO_PACKED_RESOURCES_DEFAULT ON)
else()
  # The whole program is compressed by its shell header; packing the resources
  # inside would only hide their repeats from that compressor.
  set(INTRO_PACKED_RESOURCES_DEFAULT OFF)
  add_compile_options(-fdata-sections)
  add_link_options(-Wl,--build-id=none -Wl,-z,norelro -Wl,--hash-style=gnu -Wl,--as-needed)
endif()
option(INTRO_PACKED_RESOURCES "Store the resources packed inside the small programs" ${INTRO_PACKED_RESOURCES_DEFAULT})
if(INTRO_PACKED_RESOURCES AND NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  message(FATAL_ERROR "INTRO_PACKED_RESOURCES: only the Windows resource script is set up for packed files")
endif()

# pack_file runs on the build machine: built here on Linux, given by
# -DINTRO_PACK_TOOL=... to a cross build.
set(INTRO_PACK_TOOL "" CACHE FILEPATH "pack_file from a build for the build machine")

# With packed resources the platform's own lookup is compiled under another name and
# platform/packed/find_packed_resource.cpp expands what it finds.
function(intro_small_pack_resources)
  if(INTRO_SMALL_SOURCES)
    target_sources(intro_core PRIVATE ${INTRO_SMALL_SOURCES})
  endif()
  # The 32-bit runtime start-up objects bring DWARF unwind tables that nothing reads:
  # with no unwinder linked, their registration at start-up is skipped.
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    foreach(program intro_window intro_full)
      add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --remove-section=.eh_fram $<TARGET_FILE:${program}>)
    endforeach()
  endif()
  if(NOT INTRO_PACKED_RESOURCES)
    return()
  endif()
  get_target_property(core_sources intro_core SOURCES)
  foreach(source IN LISTS core_sources)
    if(source MATCHES "platform/(win32/resources_win32|resources)\\.cpp$")
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS platform_find_resource=platform_find_stored_resource)
    endif()
  endforeach()
  target_sources(intro_core PRIVATE ${CMAKE_SOURCE_DIR}/platform/packed/find_packed_resource.cpp)

  set(tool ${INTRO_PACK_TOOL})
  if(NOT tool)
    set(tool $<TARGET_FILE:pack_file>)
  endif()
  set(packed_dir ${CMAKE_BINARY_DIR}/packed)
  set(packed_files)
  foreach(asset module.xm font.tga)
    add_custom_command(OUTPUT ${packed_dir}/${asset}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${packed_dir}
      COMMAND ${tool} ${CMAKE_SOURCE_DIR}/assets/${asset} ${packed_dir}/${asset}
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/${asset}
      COMMENT "Packing ${asset}")
    list(APPEND packed_files ${packed_dir}/${asset})
  endforeach()
  add_custom_target(intro_packed_assets DEPENDS ${packed_files})
  add_dependencies(intro_resources intro_packed_assets)
  # The resource script names module.xm and font.tga; windres now finds the packed ones
  # first, and the rest (the manifest) in assets/.
  set_property(TARGET intro_resources PROPERTY INCLUDE_DIRECTORIES ${packed_dir} ${CMAKE_SOURCE_DIR}/assets)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/assets/resources.rc PROPERTY OBJECT_DEPENDS ${packed_files}
    ${CMAKE_SOURCE_DIR}/assets/intro.manifest)
endfunction()
cmake_language(DEFER CALL intro_small_pack_resources)
