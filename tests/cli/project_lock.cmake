pc_add_test(test_cli_project_lock
  SOURCES project_lock_test.cpp
  LIBS pc_cli_project pc_project pc_platform)
target_compile_definitions(test_cli_project_lock PRIVATE PC_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
