pc_add_gui_test(recovery_window_test SOURCES recovery_window_test.cpp companion.h)
target_compile_definitions(recovery_window_test PRIVATE PC_CLI_PATH="$<TARGET_FILE:prijscorrectum-cli>")
add_dependencies(recovery_window_test prijscorrectum-cli)
