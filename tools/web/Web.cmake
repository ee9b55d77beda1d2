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

# The content the page preloads: the content folder with its font cut to the characters the
# font atlas can hold (printable ASCII and Latin-1), without hinting (never read): a few tens of KB
# instead of the whole font. Debian's fonttools does the cut (the system's python, which has it).
find_program(TIDETOWN_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(TIDETOWN_NODE node REQUIRED)
function(tidetown_web_content out stamp)
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
    set(font fonts/DejaVuSans.ttf)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content ${out}
        COMMAND ${TIDETOWN_FONT_PYTHON} -m fontTools.subset ${PROJECT_SOURCE_DIR}/content/${font}
                --unicodes=U+0020-007E,U+00A0-00FF --no-hinting --layout-features= --name-IDs=*
                --output-file=${out}/${font}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${content_files}
        COMMENT "Preparing the browser's content (font cut to its characters)" VERBATIM)
    add_custom_target(web-content DEPENDS ${stamp})
endfunction()

# The page's program: content preloaded at /content, the save folder on IndexedDB at /save. It
# lands in build/web/program; tools/web/stage.js then lays out what a server serves in
# build/web/site: hashed names, the page, manifest, icons, service worker, compressed copies.
function(tidetown_web_app main)
    set(program ${CMAKE_BINARY_DIR}/program)
    set(site ${CMAKE_BINARY_DIR}/site)
    set(content ${CMAKE_BINARY_DIR}/content)
    set(content_stamp ${CMAKE_BINARY_DIR}/content.stamp)
    tidetown_web_content(${content} ${content_stamp})
    add_executable(tidetown ${main})
    target_link_libraries(tidetown PRIVATE app)
    add_dependencies(tidetown web-content)
    set_target_properties(tidetown PROPERTIES OUTPUT_NAME game SUFFIX .js
                                              RUNTIME_OUTPUT_DIRECTORY ${program})
    set_property(TARGET tidetown APPEND PROPERTY LINK_DEPENDS ${content_stamp})
    target_link_options(tidetown PRIVATE
        -sENVIRONMENT=web
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1
        -sEXPORTED_FUNCTIONS=_main,_free,_tidetown_set_focus,_tidetown_stop,_tidetown_probe_save,_tidetown_probe_load,_tidetown_probe_state,_tidetown_probe_find
        -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,addRunDependency,removeRunDependency
        -lidbfs.js
        --preload-file ${content}@/content)

    file(GLOB page_files CONFIGURE_DEPENDS ${TIDETOWN_WEB_DIR}/icons/*.png)
    list(APPEND page_files ${TIDETOWN_WEB_DIR}/index.html ${TIDETOWN_WEB_DIR}/page.js
         ${TIDETOWN_WEB_DIR}/page.css ${TIDETOWN_WEB_DIR}/sw.js
         ${TIDETOWN_WEB_DIR}/manifest.webmanifest ${TIDETOWN_WEB_DIR}/stage.js)
    set(site_stamp ${CMAKE_BINARY_DIR}/site.stamp)
    add_custom_command(OUTPUT ${site_stamp}
        COMMAND ${TIDETOWN_NODE} ${TIDETOWN_WEB_DIR}/stage.js ${program} ${TIDETOWN_WEB_DIR} ${site}
        COMMAND ${CMAKE_COMMAND} -E touch ${site_stamp}
        DEPENDS tidetown ${page_files}
        COMMENT "Laying out the served site in ${site}" VERBATIM)
    add_custom_target(web-site ALL DEPENDS ${site_stamp})
endfunction()
