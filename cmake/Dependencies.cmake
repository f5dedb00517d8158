# Every third-party library the engine layer uses; the game links only through fatebook_platform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
# SDL_ttf's and libcurl's headers only: the libraries are opened when first used (or on a thread
# once the window is open), not by the loader before main.
pkg_check_modules(SDL2_TTF REQUIRED SDL2_ttf)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SOUNDTOUCH REQUIRED IMPORTED_TARGET soundtouch)
# FFmpeg's headers only: the movie decoder loads its libraries when the first movie plays.
pkg_check_modules(FFMPEG REQUIRED libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(CURL REQUIRED libcurl)
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
find_package(pugixml REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

add_library(fatebook_deps INTERFACE)
target_link_libraries(fatebook_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::SNDFILE PkgConfig::SOUNDTOUCH PkgConfig::SOXR
  PkgConfig::LIBZIP PkgConfig::CRYPTO pugixml::pugixml nlohmann_json::nlohmann_json
  spdlog::spdlog CLI11::CLI11 Threads::Threads ZLIB::ZLIB ${CMAKE_DL_LIBS})
target_include_directories(fatebook_deps INTERFACE ${FFMPEG_INCLUDE_DIRS} ${SDL2_TTF_INCLUDE_DIRS} ${CURL_INCLUDE_DIRS})
