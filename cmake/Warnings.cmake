function(fatebook_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(FATEBOOK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 reports these from inside libstdc++ when it inlines at -O2: false positives on
    # std::string, std::vector and std::tuple that say nothing about our code. maybe-uninitialized
    # can be real, so it stays visible as a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict
        -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()

if(FATEBOOK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(FATEBOOK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug sections compressed in objects and programs: a whole build with its tests, benchmarks and
# sanitizer twins fits in a third of the disk, and gdb, addr2line and the sanitizers read them as is.
option(FATEBOOK_COMPRESS_DEBUG "Compress the debug sections of objects and programs (-gz)" ON)
if(FATEBOOK_COMPRESS_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
