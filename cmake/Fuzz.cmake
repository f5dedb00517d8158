# The libFuzzer build: clang only, in a build folder of its own (tools/fuzz.sh makes build-fuzz).
# Everything is instrumented for coverage and runs under AddressSanitizer and UBSan; only the
# harnesses link libFuzzer's own main.
if(FATEBOOK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FATEBOOK_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
  # The warning gate is the GCC build's; clang's extra warnings are not this build's business.
  set(FATEBOOK_WERROR OFF)
endif()
