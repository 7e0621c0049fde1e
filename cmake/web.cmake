# The browser build's libraries: the same target names the native build finds with pkg-config
# and find_package, here pointing at the archives scripts/web-deps built for WebAssembly
# (FLAIL_WEB_PREFIX). Static archives are linked by path: emcc swaps a plain -lSDL2_mixer for
# its own port, which would download sources. No threads and no curl in a page.
set(FLAIL_WEB_PREFIX "" CACHE PATH "Libraries built for WebAssembly by scripts/web-deps")
if(NOT EXISTS "${FLAIL_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "FLAIL_WEB_PREFIX='${FLAIL_WEB_PREFIX}' holds no web libraries: run scripts/web-deps")
endif()
set(P "${FLAIL_WEB_PREFIX}")

function(flail_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

# Order matters for static archives: SDL_ttf and SDL_mixer before SDL2, FreeType after SDL_ttf.
# The SDL2 folder comes first on the include path, ahead of emcc's old SDL1 headers.
flail_web_library(PkgConfig::SDL INCLUDES ${P}/include/SDL2 ${P}/include
  LIBS ${P}/lib/libSDL2_ttf.a ${P}/lib/libfreetype.a ${P}/lib/libSDL2_mixer.a ${P}/lib/libSDL2.a)
flail_web_library(PkgConfig::SQLITE INCLUDES ${P}/include LIBS ${P}/lib/libsqlite3.a)
flail_web_library(PkgConfig::CURL)
flail_web_library(nlohmann_json::nlohmann_json INCLUDES ${P}/include)
flail_web_library(Threads::Threads)

# Natively every library's headers sit in /usr/include, visible to all; here that is the prefix's
# include folder (the layer check, not the include path, keeps each library to its layer).
include_directories(SYSTEM ${P}/include)

# emscripten 3.1.6's C++ library has only <experimental/coroutine>; web/compat serves <coroutine>.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# The web forms of the port (data folder, page hooks) build into the SDL backend's library.
set(FLAIL_WEB_BACKEND_DIRS backend/web)

set(FLAIL_TESTS OFF CACHE BOOL "" FORCE)
set(FLAIL_BENCH OFF CACHE BOOL "" FORCE)

# The page's files: what the game reads at run time goes into flail.data, the assets at /assets
# (web/pre.js points FLAIL_ASSETS there) and DejaVu Sans where Debian keeps it.
set(FLAIL_WEB_FONTS /usr/share/fonts/truetype/dejavu)
function(flail_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 # fetches are never cached in a database of their own
    -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[ccall]
    # SDL2's audio calls these from its inline JavaScript, which the linker cannot see.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_js_deps.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${FLAIL_WEB_FONTS}/DejaVuSans.ttf@${FLAIL_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${FLAIL_WEB_FONTS}/DejaVuSans-Bold.ttf@${FLAIL_WEB_FONTS}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/assets/remote_status.txt
            $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

# The coroutine names are taken from std::experimental on purpose (web/compat/coroutine).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# What the C++ library lacks, supplied to every file (see web/compat).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/charconv_float.h>")
