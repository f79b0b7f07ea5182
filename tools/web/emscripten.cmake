# Settings of the browser build (tools/web-page.sh configures it with
# Emscripten's toolchain and ORBITRAID_WEB_DEPS, the folder of the browser
# builds of SDL2, libpng and zlib from tools/web/deps.sh).
#
# Emscripten catches C++ exceptions only in code compiled and linked with
# -fexceptions, and the game reports its errors with them.
add_compile_options(-fexceptions)
# Emscripten's clang also counts as shadowing the names the field lists
# (src/globe/FieldList.h) bind inside a friend of the record, which GCC,
# whose warnings the native build keeps as errors, rightly does not.
add_compile_options(-Wno-shadow)
add_link_options(
  -fexceptions
  # The game draws with OpenGL 1.1, which the browser has only as
  # Emscripten's emulation on WebGL.
  -sLEGACY_GL_EMULATION=1
  # The game's loops block (a frame waits for its time, the result screen for
  # a key); ASYNCIFY lets each wait hand the page's thread back to the
  # browser and resume where it was.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  # The canvas keeps what was drawn after it is shown: the result word is
  # drawn once over the last picture of play, which must stay under it.
  # (Emscripten's setting that asks WebGL for that is named for its tests.)
  -sGL_TESTING=1
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  # The data files come in a package of their own, loaded by the page.
  -sFORCE_FILESYSTEM=1
  # Emscripten's JavaScript functions that SDL's sound calls (a browser starts
  # a page's sound only after a click or a key; the first one resumes it),
  # from a file, as their names start with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-library-functions.json)
# Emscripten's FindOpenGL finds the headers but makes no target; the GL is
# Emscripten's own, linked by the option above.
if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
endif()
