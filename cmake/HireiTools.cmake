# The programs and files that the builds and tests of more than one folder use, each
# named here once.

# Debian's own python3, whose modules fonttools and brotli are: a python3 earlier on PATH
# (pyenv's, a virtual environment's) has neither.
find_program(HIREI_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
# The font that stands in for the design's, IPA P Gothic, as fonts-ipafont-gothic installs it.
set(HIREI_DESIGN_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
# The desktop's 48 px icon and the site's home-screen icons are drawn from its SVG
# (emscripten's platform is UNIX too).
if(UNIX AND NOT APPLE)
    find_program(HIREI_RSVG rsvg-convert REQUIRED)
endif()
# node runs the web build's own programs and its tests; it is called by itself, as the
# toolchain's emulator line has flags that newer node refuses.
if(EMSCRIPTEN)
    find_program(HIREI_NODE node REQUIRED)
endif()
