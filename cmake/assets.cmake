# The committed assets must be exactly what the generators write.
add_test(NAME assets_regenerate
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/assets/regenerate_test.sh
    $<TARGET_FILE:make_font> $<TARGET_FILE:make_module> ${CMAKE_SOURCE_DIR}/assets)
set_tests_properties(assets_regenerate PROPERTIES LABELS unit)
