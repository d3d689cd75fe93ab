# Native build: platform services, the crumbclock host, tests and benchmarks.
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

crumb_layer(crumbnative DIRS platform/native LINKS crumbframe SQLite::SQLite3 CURL::libcurl Threads::Threads)
# What tests, benchmarks and tools run on; never part of a shipped build.
crumb_layer(crumbmemory DIRS platform/memory LINKS crumbframe)

file(GLOB SERVE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/serve/*.cpp)
add_library(crumbserve STATIC ${SERVE_SOURCES})
target_include_directories(crumbserve PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(crumbserve PUBLIC PkgConfig::HTTPLIB OpenSSL::Crypto Threads::Threads)

file(GLOB HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/host/*.cpp)
add_executable(crumbclock ${HOST_SOURCES})
target_link_libraries(crumbclock PRIVATE crumbsim crumbserve)
target_compile_definitions(crumbclock PRIVATE CRUMB_VERSION="${PROJECT_VERSION}")

# crumbcontent compiles content/ into C++; crumbauthored is the game's compiled-in content.
file(GLOB CONTENTC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/contentc/*.cpp)
list(FILTER CONTENTC_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(crumbcontentc STATIC ${CONTENTC_SOURCES})
target_link_libraries(crumbcontentc PUBLIC crumbrecords nlohmann_json::nlohmann_json)
add_executable(crumbcontent ${CMAKE_SOURCE_DIR}/tools/contentc/main.cpp)
target_link_libraries(crumbcontent PRIVATE crumbcontentc)
include(cmake/AuthoredContent.cmake)
crumb_authored_content(crumbcontent AUTHORED_SOURCE)
add_library(crumbauthored STATIC ${AUTHORED_SOURCE})
target_link_libraries(crumbauthored PUBLIC crumbframe)

# The simulator plays one running game on the authored content and the memory platform; the
# host, tests and benchmarks use it.
crumb_layer(crumbsim DIRS sim LINKS crumbapp crumbmemory crumbauthored crumbserve)

enable_testing()
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
list(FILTER TEST_SOURCES EXCLUDE REGEX "/e2e/")
# The fuzz targets' functions: their corpora run as ordinary tests.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
add_executable(crumbtests ${TEST_SOURCES} ${FUZZ_TARGET_SOURCES})
target_include_directories(crumbtests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(crumbtests PRIVATE crumbsim crumbapp crumbmemory crumbnative crumbserve crumbcontentc crumbauthored
                      GTest::gtest GTest::gmock)
target_compile_definitions(crumbtests PRIVATE CRUMB_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content" CRUMB_TEST_DIR="${CMAKE_SOURCE_DIR}/tests"
                                              CRUMB_HOST_BINARY="$<TARGET_FILE:crumbclock>"
                                              CRUMB_FUZZ_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus")
add_dependencies(crumbtests crumbclock)
include(GoogleTest)
gtest_discover_tests(crumbtests DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(crumbbench ${BENCH_SOURCES})
target_link_libraries(crumbbench PRIVATE crumbsim crumbapp crumbmemory benchmark::benchmark benchmark::benchmark_main)
