# The last step of the browser build, after flail.js, flail.wasm and flail.data are linked:
# copies the page's own files into the output folder, writes the sizes the page's progress
# figure counts into index.html and the version (a hash of every file's contents) and the file
# list into the service worker, and puts a .gz and a .br copy beside every file a browser takes
# compressed (served by any server that knows precompressed files, web/test/serve.mjs among them).
#   cmake -DSOURCE_DIR=<repo> -DOUT=<build/web> -P cmake/web_pack.cmake
foreach(f index.html manifest.webmanifest sw.js)
  file(READ "${SOURCE_DIR}/web/${f}" text_${f})
endforeach()
file(COPY "${SOURCE_DIR}/assets/remote_status.txt" DESTINATION "${OUT}")

file(SIZE "${OUT}/flail.wasm" wasm_size)
file(SIZE "${OUT}/flail.data" data_size)
string(REPLACE "@FLAIL_SIZES@" "{ \"flail.wasm\": ${wasm_size}, \"flail.data\": ${data_size} }"
  page "${text_index.html}")
file(WRITE "${OUT}/index.html" "${page}")
file(WRITE "${OUT}/manifest.webmanifest" "${text_manifest.webmanifest}")

# Everything the game needs to start and play: what the service worker keeps.
set(files index.html flail.js flail.wasm flail.data manifest.webmanifest icon-192.png icon-512.png
  remote_status.txt)
set(all "")
set(list "")
foreach(f ${files})
  if(NOT EXISTS "${OUT}/${f}")
    message(FATAL_ERROR "web_pack: ${OUT}/${f} is missing")
  endif()
  file(SHA256 "${OUT}/${f}" h)
  string(APPEND all "${f} ${h}\n")
  string(APPEND list "\"${f}\", ")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 version)
string(REGEX REPLACE ", $" "" list "${list}")
string(REPLACE "@FLAIL_VERSION@" "${version}" worker "${text_sw.js}")
string(REPLACE "@FLAIL_FILES@" "[${list}]" worker "${worker}")
file(WRITE "${OUT}/sw.js" "${worker}")

# Precompressed copies (PNGs are compressed already). -n: no name or time inside, so the same
# build gives the same bytes.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
foreach(f index.html flail.js flail.wasm flail.data manifest.webmanifest sw.js remote_status.txt)
  execute_process(COMMAND ${GZIP} -9 -n -k -f "${OUT}/${f}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "web_pack: gzip ${f} failed")
  endif()
  execute_process(COMMAND ${BROTLI} -q 11 -k -f "${OUT}/${f}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "web_pack: brotli ${f} failed")
  endif()
endforeach()
message(STATUS "web_pack: version ${version}")
