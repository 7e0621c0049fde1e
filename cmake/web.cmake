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

# The game draws only a few hundred characters, and the full DejaVu fonts are nearly all of
# flail.data: the build packs subsets of both that keep the characters web/glyphs.txt lists (the
# browser test checks that every text the game can show is among them), at the path the game
# looks for the fonts. Without their hinting programs (FreeType hints them itself): half the size,
# and a phone's screen is dense enough not to miss them.
set(FLAIL_WEB_FONTS /usr/share/fonts/truetype/dejavu)
find_program(FLAIL_PYFTSUBSET pyftsubset REQUIRED)
set(FLAIL_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(FLAIL_WEB_FONT_FILES "")
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${FLAIL_WEB_FONT_DIR}/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FLAIL_WEB_FONT_DIR}
    COMMAND ${FLAIL_PYFTSUBSET} ${FLAIL_WEB_FONTS}/${font}.ttf --unicodes-file=${CMAKE_SOURCE_DIR}/web/glyphs.txt
            --legacy-kern --layout-features= --no-hinting --output-file=${out}
    DEPENDS ${FLAIL_WEB_FONTS}/${font}.ttf ${CMAKE_SOURCE_DIR}/web/glyphs.txt
    COMMENT "Subsetting ${font} for the browser build" VERBATIM)
  list(APPEND FLAIL_WEB_FONT_FILES ${out})
endforeach()

# The home-screen icons are drawn by the game's own art code: the native flail program, built
# first (make web does), writes them (--icon).
set(FLAIL_ICON_TOOL "" CACHE FILEPATH "A native flail program that writes the app icon (--icon)")
if(NOT EXISTS "${FLAIL_ICON_TOOL}")
  message(FATAL_ERROR "FLAIL_ICON_TOOL='${FLAIL_ICON_TOOL}' is no native flail program (make web builds one)")
endif()

# The page's files: what the game reads at run time goes into flail.data, the assets at /assets
# (web/pre.js points FLAIL_ASSETS there) and the fonts where Debian keeps them; the page, its
# icons and the service worker beside it, all with precompressed copies (cmake/web_pack.cmake).
function(flail_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(out $<TARGET_FILE_DIR:${target}>)
  add_custom_target(${target}_web_files DEPENDS ${FLAIL_WEB_FONT_FILES})
  add_dependencies(${target} ${target}_web_files)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 # fetches are never cached in a database of their own
    -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[ccall]
    # SDL2's audio calls these from its inline JavaScript, which the linker cannot see.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_js_deps.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${FLAIL_WEB_FONT_DIR}/DejaVuSans.ttf@${FLAIL_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${FLAIL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${FLAIL_WEB_FONTS}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
    ${FLAIL_WEB_FONT_FILES})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${FLAIL_ICON_TOOL} --icon ${out}/icon-192.png --size 192x192
    COMMAND ${FLAIL_ICON_TOOL} --icon ${out}/icon-512.png --size 512x512
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
    VERBATIM)
endfunction()

# The game catches exceptions (a malformed JSON text, a failing routine or sound, a dispatched
# task): with emcc's default a throw stops the page instead. Native WebAssembly exceptions, for
# every C++ file built here (Box2D too) and for the link, which then takes the C++ library's
# variant built the same way. The libraries from scripts/web-deps are C and need no such flag.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fwasm-exceptions>)
add_link_options(-fwasm-exceptions)

# The coroutine names are taken from std::experimental on purpose (web/compat/coroutine).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# What the C++ library lacks, supplied to every file (see web/compat).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/charconv_float.h>")
