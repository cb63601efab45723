# The browser build's libraries: what scripts/web-deps built from Debian's source packages into
# FANGWOOD_WEB_DEPS, under the names the native build finds them by, so the layers link the same.
set(FANGWOOD_WEB_DEPS ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH "The web libraries' install prefix")
set(web ${FANGWOOD_WEB_DEPS})
if(NOT EXISTS ${web}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${web}: run scripts/web-deps first (make web does)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${web})
list(PREPEND CMAKE_PREFIX_PATH ${web})
# The host's pkg-config files describe the host's libraries, never these.
set(ENV{PKG_CONFIG_LIBDIR} ${web}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Threads everywhere: the warm-up and the sound's long loops run on workers, and every object file of a
# threaded module must be built for shared memory. Exceptions are caught, as natively.
add_compile_options(-pthread -fexceptions)
# Its libc++ has coroutines only as std::experimental (engine/Portable.h), which its clang warns is going.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-pthread -fexceptions)

function(fw_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${web}/include)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
fw_web_target(Threads::Threads)
fw_web_target(SQLite::SQLite3 ${web}/lib/libsqlite3.a)
fw_web_target(nlohmann_json::nlohmann_json)
fw_web_target(PNG::PNG ${web}/lib/libpng.a ${web}/lib/libz.a)
fw_web_target(JPEG::JPEG ${web}/lib/libjpeg.a)
fw_web_target(CURL::libcurl)
fw_web_target(PkgConfig::STB ${web}/lib/libstb.a)
target_include_directories(PkgConfig::STB INTERFACE ${web}/include/stb)
fw_web_target(PkgConfig::SDL2 ${web}/lib/libSDL2_ttf.a ${web}/lib/libfreetype.a ${web}/lib/libz.a
  ${web}/lib/libSDL2.a)
target_include_directories(PkgConfig::SDL2 INTERFACE ${web}/include/SDL2)
# WebGL 2 is GL ES 3.0; OpenAL plays on Web Audio.
fw_web_target(PkgConfig::EPOXY -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
fw_web_target(PkgConfig::OPENAL -lopenal)
set(RECAST_LIB ${web}/lib/libRecast.a)
set(DETOUR_LIB ${web}/lib/libDetour.a)
set(RECAST_INCLUDE_DIR ${web}/include/recastnavigation CACHE PATH "")

# Every program: memory that grows as the levels are made, a pool of workers started with the page (a
# thread asked for later would wait for the page's thread to return first), and the runtime's exit code
# for programs run under node.
set(FW_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=2GB -sPTHREAD_POOL_SIZE=16
  -sTOTAL_STACK=4MB -sFETCH=1 -lidbfs.js)
# Programs run under node (the tests, the baker) see the real file system.
# Compiled at once rather than streamed: node has a fetch of its own now, which cannot read a path.
set(FW_NODE_LINK ${FW_WEB_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node,worker -sWASM_ASYNC_COMPILATION=0)
unset(web)
