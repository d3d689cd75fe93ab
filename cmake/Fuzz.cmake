# Fuzz build (clang, libFuzzer, ASan and UBSan): one executable per target of fuzz/targets.
# The authored content is compiled by a natively built crumbcontent, as in the web build.
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
set(CRUMB_CONTENT_TOOL "" CACHE FILEPATH "A natively built crumbcontent (build/native/crumbcontent)")
if(NOT EXISTS "${CRUMB_CONTENT_TOOL}")
    message(FATAL_ERROR "CRUMB_CONTENT_TOOL must name a natively built crumbcontent; `make fuzz` builds one first")
endif()

set(FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
foreach(layer ${CRUMB_LAYERS})
    target_compile_options(${layer} PRIVATE ${FUZZ_FLAGS})
endforeach()

include(cmake/AuthoredContent.cmake)
crumb_authored_content(${CRUMB_CONTENT_TOOL} AUTHORED_SOURCE)
file(GLOB CONTENTC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/contentc/*.cpp)
list(FILTER CONTENTC_SOURCES EXCLUDE REGEX "/main\\.cpp$")
file(GLOB MEMORY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/memory/*.cpp)
add_library(crumbfuzzing STATIC
    ${CMAKE_SOURCE_DIR}/fuzz/targets/FuzzTargets.cpp
    ${MEMORY_SOURCES}
    ${CMAKE_SOURCE_DIR}/app/serve/PathResolver.cpp
    ${CONTENTC_SOURCES}
    ${AUTHORED_SOURCE})
target_compile_options(crumbfuzzing PRIVATE ${FUZZ_FLAGS})
target_link_libraries(crumbfuzzing PUBLIC crumbapp crumbrecords nlohmann_json::nlohmann_json Threads::Threads)

foreach(target GameStore DateHeader PathResolver TaskRecord)
    add_executable(fuzz${target} ${CMAKE_SOURCE_DIR}/fuzz/main/FuzzMain.cpp)
    target_compile_definitions(fuzz${target} PRIVATE CRUMB_FUZZ_TARGET=Fuzz${target})
    target_compile_options(fuzz${target} PRIVATE ${FUZZ_FLAGS})
    target_link_libraries(fuzz${target} PRIVATE crumbfuzzing)
    target_link_options(fuzz${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
