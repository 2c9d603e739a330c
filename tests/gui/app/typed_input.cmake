find_package(nlohmann_json 3 REQUIRED)
pc_add_gui_test(typed_input_test SOURCES typed_input_test.cpp ../project/project_window.cpp ../project/project_window.h
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(typed_input_test PRIVATE PC_CLI_PROGRAM="$<TARGET_FILE:prijscorrectum-cli>"
  PC_CLI_PATH="$<TARGET_FILE:prijscorrectum-cli>")
add_dependencies(typed_input_test prijscorrectum-cli)
