# Resources that come from Debian packages are copied into the build's own resource root, which the
# resource store mounts in front of the source tree's resources/.
set(FATEBOOK_BUILD_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(font_files
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf:Book
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf:BookItalic
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf:BookBold
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:Interface
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf:InterfaceBold
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf:InterfaceItalic)
foreach(entry ${font_files})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 src)
  list(GET parts 1 name)
  get_filename_component(ext ${src} EXT)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "Font ${src} is missing: run tools/setup-deps.sh")
  endif()
  configure_file(${src} ${FATEBOOK_BUILD_RESOURCES}/fonts/${name}${ext} COPYONLY)
endforeach()
