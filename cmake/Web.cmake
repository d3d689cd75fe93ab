# Web build: the game as WebAssembly with the browser's services, and the static site around it.
# The browser's platform links only the engine; the memory platform is not part of this build.
crumb_layer(crumbwebplatform DIRS platform/web LINKS crumbframe)
list(APPEND CRUMB_LAYERS crumbwebplatform)
file(GLOB WEB_MAIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(crumbclock_web ${WEB_MAIN_SOURCES})
target_link_libraries(crumbclock_web PRIVATE crumbapp crumbwebplatform)

# The web build cannot run what it compiles, so content/ is compiled by a native crumbcontent.
set(CRUMB_CONTENT_TOOL "" CACHE FILEPATH "A natively built crumbcontent (build/native/crumbcontent)")
if(NOT EXISTS "${CRUMB_CONTENT_TOOL}")
    message(FATAL_ERROR "CRUMB_CONTENT_TOOL must name a natively built crumbcontent; `make web` builds one first")
endif()
include(cmake/AuthoredContent.cmake)
crumb_authored_content(${CRUMB_CONTENT_TOOL} AUTHORED_SOURCE)
target_sources(crumbclock_web PRIVATE ${AUTHORED_SOURCE})

set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set_target_properties(crumbclock_web PROPERTIES OUTPUT_NAME crumbclock RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
# Small over fast: the first load is the budget that matters. Link-time optimisation sees the whole
# game at once and drops or merges what the layers' libraries hold twice. The browser build never
# throws, so exception support is compiled out and a stray throw fails the build instead of
# aborting a player.
foreach(layer ${CRUMB_LAYERS})
    target_compile_options(${layer} PRIVATE -Oz -flto -fno-exceptions)
endforeach()
target_compile_options(crumbclock_web PRIVATE -Oz -flto -fno-exceptions)
target_link_options(crumbclock_web PRIVATE
    -Oz
    -flto
    -fno-exceptions
    -sMODULARIZE=1
    -sEXPORT_NAME=createCrumbClock
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sFILESYSTEM=0
    -sMALLOC=emmalloc
    -sTEXTDECODER=2
    -sINCOMING_MODULE_JS_API=[]
    -sEXPORTED_RUNTIME_METHODS=[UTF8ToString])
# Every browser the game runs in decodes text itself (TextDecoder above). The page hands the loader
# only the game's own crumb object, which the game's code reads itself, so the loader looks for
# none of Emscripten's optional settings on it (print, locateFile, preRun, ...). A second wasm-opt
# pass over the linked wasm still finds code to merge and drop; the wasm uses no feature beyond
# the first WebAssembly, and the pass is held to that.
find_program(CRUMB_WASM_OPT NAMES wasm-opt REQUIRED)
add_custom_command(TARGET crumbclock_web POST_BUILD
    COMMAND ${CRUMB_WASM_OPT} -Oz --mvp-features $<TARGET_FILE_DIR:crumbclock_web>/crumbclock.wasm
            -o $<TARGET_FILE_DIR:crumbclock_web>/crumbclock.wasm
    VERBATIM)

# The static files of the site sit beside the wasm, the authored art under site/art/; the scripts
# are bundled and minified with the styles (tools/minify.mjs). The service worker's list hashes
# every file, so it comes after those and before compression. Then every
# text file and the wasm get a brotli sibling, which `crumbclock serve` sends as it is; so the
# site waits for the wasm.
file(GLOB_RECURSE SITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/* ${CMAKE_SOURCE_DIR}/content/art/*)
find_program(CRUMB_NODE NAMES node nodejs REQUIRED)
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/art ${SITE_DIR}/art
    COMMAND ${CRUMB_NODE} ${CMAKE_SOURCE_DIR}/tools/minify.mjs ${SITE_DIR}
    COMMAND ${CRUMB_NODE} ${CMAKE_SOURCE_DIR}/tools/precache.mjs ${SITE_DIR}
    COMMAND ${CRUMB_NODE} ${CMAKE_SOURCE_DIR}/tools/precompress.mjs ${SITE_DIR}
    DEPENDS ${SITE_FILES} ${CMAKE_SOURCE_DIR}/tools/minify.mjs ${CMAKE_SOURCE_DIR}/tools/precache.mjs ${CMAKE_SOURCE_DIR}/tools/precompress.mjs)
add_dependencies(site crumbclock_web)
