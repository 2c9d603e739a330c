# pc_add_core_library(name SOURCES ... LIBS ...): a GUI-free subsystem library
# that becomes part of prijscorrectum_core.
function(pc_add_core_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  set_property(GLOBAL APPEND PROPERTY PC_CORE_LIBS ${name})
endfunction()
