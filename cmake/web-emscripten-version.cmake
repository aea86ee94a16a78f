# The page's own GLUT (web/*.js) reaches into internals of Emscripten's
# runtime (ABORT, GLUT's handlers, Browser.createContext), which
# releases rename or drop. These are the releases the whole test suite has
# passed on: Debian 12's and Debian 13's. Another stops the build here rather
# than the page in every visitor's browser. Included by the
# web build, and run alone by the tests: cmake -DEMSCRIPTEN_VERSION=X -P this.
set(TARVENIL_WEB_EMSCRIPTEN_VERSIONS 3.1.6 3.1.69)
list(FIND TARVENIL_WEB_EMSCRIPTEN_VERSIONS "${EMSCRIPTEN_VERSION}" known_version)
if(known_version EQUAL -1)
  list(JOIN TARVENIL_WEB_EMSCRIPTEN_VERSIONS ", " known)
  message(FATAL_ERROR "Emscripten ${EMSCRIPTEN_VERSION} is not one the page's own GLUT (web/*.js) is known "
    "to work with (${known}): it uses internals of Emscripten's runtime that other releases change. Build "
    "with a known release, or check web/*.js against this one and add it to "
    "TARVENIL_WEB_EMSCRIPTEN_VERSIONS in ${CMAKE_CURRENT_LIST_FILE}.")
endif()
