# The recipe definitions of content/ compiled into C++ by crumbcontent, so that neither build
# parses JSON at run time. A fault in the content fails the build with crumbcontent's one line.
#
# crumb_authored_content(TOOL OUT_VAR): TOOL is the crumbcontent target (native build) or the
# path of a natively built crumbcontent (web build); OUT_VAR receives the generated source,
# which exactly one target of the build must compile.
function(crumb_authored_content tool out_var)
    set(generated ${CMAKE_BINARY_DIR}/generated/AuthoredContent.cpp)
    file(GLOB_RECURSE content_json CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json)
    # crumbcontent rewrites the source only when it changes, so a content edit that compiles
    # to the same records recompiles nothing. Run from the source tree, it names files
    # content/Tasks/03_x.json in its errors.
    add_custom_command(
        OUTPUT ${generated}
        COMMAND ${tool} content ${generated}
        DEPENDS ${tool} ${content_json}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Compiling the recipe and award definitions of content/"
        VERBATIM)
    set(${out_var} ${generated} PARENT_SCOPE)
endfunction()
