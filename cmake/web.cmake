# The browser build (emscripten): the same libraries as the native build, on the
# C and C++ libraries scripts/web.sh builds for the browser into
# ZANDORI_WEB_PREFIX, and Debian's header-only libraries reached through a
# folder of links (never the whole of /usr/include, whose other headers are the
# machine's, not the browser's). No tests, benchmarks or fuzzers: they run natively.

set(ZANDORI_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "the libraries built for the browser by scripts/web.sh")
set(ZANDORI_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")
set(prefix "${ZANDORI_WEB_PREFIX}")
if(NOT EXISTS "${prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser's libraries are not built in ${prefix}: run scripts/web.sh")
endif()

# Exceptions are part of the game's error handling (scene data errors), and
# coroutine resumption hands over with tail calls.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# The old C++ library's gaps, filled by stand-ins of our own (web/include).
include_directories(BEFORE "${CMAKE_SOURCE_DIR}/web/include")

set(links "${CMAKE_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${links}")
foreach(dir glm nlohmann CLI stb fast_float)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/web.sh installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${links}/${dir}" SYMBOLIC)
endforeach()

function(zandori_web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
zandori_web_headers(glm::glm "${links}")
zandori_web_headers(nlohmann_json::nlohmann_json "${links}")
zandori_web_headers(CLI11::CLI11 "${links}")
zandori_web_headers(zandori_fast_float "${links}")

function(zandori_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${prefix}/lib/${file}")
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
zandori_web_library(SQLite::SQLite3 libsqlite3.a "${prefix}/include")
zandori_web_library(ZLIB::ZLIB libz.a "${prefix}/include")
zandori_web_library(SDL2::SDL2 libSDL2.a "${prefix}/include/SDL2")
zandori_web_library(zandori_imgui libimgui.a "${prefix}/include/imgui")
target_link_libraries(zandori_imgui INTERFACE SDL2::SDL2)
set(BULLET_INCLUDE_DIRS "${prefix}/include/bullet")
set(BULLET_LIBRARIES "${prefix}/lib/libBulletDynamics.a" "${prefix}/lib/libBulletCollision.a"
    "${prefix}/lib/libLinearMath.a")

# The window draws with WebGL 2 (OpenGL ES 3.0) on the page's canvas.
set(ZANDORI_WINDOW ON)
set(ZANDORI_WINDOW_LIBS SDL2::SDL2 zandori_imgui)

# The page: zandori.js and zandori.wasm from the app's web entry, zandori.data
# with the content and the fonts, index.html beside them.
function(zandori_web_page)
  # The app's web entry, and what the browser's C library does otherwise than the native one.
  file(GLOB_RECURSE web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp ${CMAKE_SOURCE_DIR}/web/compat/*.cpp)
  add_executable(zandori ${web_srcs})
  target_link_libraries(zandori PRIVATE zandori_app zandori_window nlohmann_json::nlohmann_json)
  set_target_properties(zandori PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZANDORI_WEB_OUT}" SUFFIX ".js")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(page "${CMAKE_SOURCE_DIR}/web")
  target_link_options(zandori PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXIT_RUNTIME=0 "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','ccall']"
    -lidbfs.js
    "--js-library=${page}/library.js"
    "--pre-js=${page}/pre.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "--preload-file=${fonts}/DejaVuSansMono.ttf@${fonts}/DejaVuSansMono.ttf")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET zandori APPEND PROPERTY LINK_DEPENDS "${page}/library.js" "${page}/pre.js" ${assets})
  add_custom_command(TARGET zandori POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}/index.html" "${ZANDORI_WEB_OUT}/index.html")
endfunction()
