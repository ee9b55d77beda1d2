# The browser build (configure preset "web", emscripten's toolchain): the same engine, game and
# content as the desktop, linked into game.js + game.wasm + game.data for tools/web/index.html.
#
# Header-only libraries come from the Debian packages the desktop uses, seen through a folder of
# links so that no other system header reaches the browser's compiler. SQLite is compiled from the
# amalgamation that the pinned npm package in tools/web ships (npm ci there first: tools/web/build).

enable_language(C) # SQLite
set(TIDETOWN_WEB_DIR ${PROJECT_SOURCE_DIR}/tools/web)
set(TIDETOWN_SQLITE_DIR ${TIDETOWN_WEB_DIR}/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS ${TIDETOWN_SQLITE_DIR}/sqlite3.c)
    message(FATAL_ERROR "no SQLite amalgamation in ${TIDETOWN_SQLITE_DIR}: "
                        "run `npm ci` in tools/web (tools/web/build does)")
endif()

# The C++ code reports bad content with exceptions, as on the desktop.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# Standard headers the browser's library lacks under their C++20 names.
include_directories(SYSTEM ${TIDETOWN_WEB_DIR}/compat)
add_link_options(-fexceptions)

set(header_links ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${header_links})
foreach(header glm nlohmann stb)
    if(NOT EXISTS /usr/include/${header})
        message(FATAL_ERROR "/usr/include/${header} is missing: install tools/packages.txt")
    endif()
    file(CREATE_LINK /usr/include/${header} ${header_links}/${header} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${header_links})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${header_links})

# One thread, no extensions to load, no WAL (it needs shared memory a page does not have; the
# store then keeps its rollback journal, which the browser's storage never sees half-written).
add_library(sqlite3_web STATIC ${TIDETOWN_SQLITE_DIR}/sqlite3.c)
target_include_directories(sqlite3_web SYSTEM PUBLIC ${TIDETOWN_SQLITE_DIR})
target_compile_definitions(sqlite3_web PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(sqlite3_web PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS sqlite3_web)

# The page's program: content preloaded at /content, the save folder on IndexedDB at /save.
# Everything a server serves lands in build/web/site.
function(tidetown_web_app main)
    set(site ${CMAKE_BINARY_DIR}/site)
    add_executable(tidetown ${main})
    target_link_libraries(tidetown PRIVATE app)
    set_target_properties(tidetown PROPERTIES OUTPUT_NAME game SUFFIX .js
                                              RUNTIME_OUTPUT_DIRECTORY ${site})
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
    set_property(TARGET tidetown APPEND PROPERTY LINK_DEPENDS ${content_files})
    target_link_options(tidetown PRIVATE
        -sENVIRONMENT=web
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1
        -sEXPORTED_FUNCTIONS=_main,_free,_tidetown_set_focus,_tidetown_probe_save,_tidetown_probe_load,_tidetown_probe_state,_tidetown_probe_find
        -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,addRunDependency,removeRunDependency
        -lidbfs.js
        --preload-file ${PROJECT_SOURCE_DIR}/content@/content)
    add_custom_command(TARGET tidetown POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DDIR=${site} -P ${TIDETOWN_WEB_DIR}/sizes.cmake VERBATIM)

    set(page_outputs "")
    foreach(name index.html page.js page.css)
        add_custom_command(OUTPUT ${site}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${TIDETOWN_WEB_DIR}/${name} ${site}/${name}
            DEPENDS ${TIDETOWN_WEB_DIR}/${name} VERBATIM)
        list(APPEND page_outputs ${site}/${name})
    endforeach()
    add_custom_target(web-page ALL DEPENDS ${page_outputs})
    add_dependencies(tidetown web-page)
endfunction()
