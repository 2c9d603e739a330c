# The bundled road reconstruction computed by the companion.
find_package(nlohmann_json 3 REQUIRED)
pc_add_test(test_cli_road_example
  SOURCES road_example_test.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(test_cli_road_example PRIVATE
  PC_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples"
  PC_CLI_PATH="$<TARGET_FILE:prijscorrectum-cli>")
add_dependencies(test_cli_road_example prijscorrectum-cli)
