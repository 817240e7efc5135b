# The browser build: emscripten (make web), with the libraries scripts/web-deps.sh built.
# nlohmann's JSON parser throws, so exceptions are on throughout.
add_compile_options(-fexceptions)
# Its libc++ has coroutines only under std::experimental, which clang 14 warns is going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The generated assets folder this build packages; in the page's file system it is /assets.
set(DAMWORKS_WEB_ASSETS ${DAMWORKS_ASSETS_DIR} CACHE PATH "Assets folder packaged into the page's .data")
set(DAMWORKS_ASSETS_DIR /assets)

# Natively the compiler finds stb in /usr/include by itself; here it sits with the web libraries.
find_path(DAMWORKS_STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
include_directories(SYSTEM ${DAMWORKS_STB_INCLUDE_DIR})
