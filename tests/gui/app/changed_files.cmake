pc_add_gui_test(changed_files_test SOURCES changed_files_test.cpp companion.h)
target_compile_definitions(changed_files_test PRIVATE PC_CLI_PATH="$<TARGET_FILE:prijscorrectum-cli>")
add_dependencies(changed_files_test prijscorrectum-cli)
