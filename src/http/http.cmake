# Blocking HTTP GET: direct, through an HTTP proxy or a SOCKS server.
# pc_http is what the programs link: the client interface and a loader that
# opens the transport, libprijscorrectum-http.so on libcurl, on the first
# request. The programs themselves never link libcurl.
find_package(CURL REQUIRED)
add_library(prijscorrectum-http SHARED ${CMAKE_CURRENT_SOURCE_DIR}/curl_transport.cpp)
set_target_properties(prijscorrectum-http PROPERTIES
  OUTPUT_NAME prijscorrectum-http
  C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(prijscorrectum-http PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(prijscorrectum-http PRIVATE CURL::libcurl)
target_link_options(prijscorrectum-http PRIVATE -Wl,--as-needed)
# Installed beside the programs' own libraries; http_client.cpp looks there
# first (../lib/prijscorrectum from the program's folder).
install(TARGETS prijscorrectum-http LIBRARY DESTINATION lib/prijscorrectum NAMELINK_SKIP)

pc_add_core_library(pc_http
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/http_client.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/status_text.cpp
  LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(pc_http PRIVATE PC_HTTP_TRANSPORT_BUILD_PATH="$<TARGET_FILE:prijscorrectum-http>")
add_dependencies(pc_http prijscorrectum-http)
