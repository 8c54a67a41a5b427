# Sanitizer flags and the run-time options every sanitized process gets: the
# asset generator at build time and every test ctest starts (LUMENTA_SANITIZER_ENV).
set(LUMENTA_SANITIZER_ENV "")
if(LUMENTA_SANITIZE)
  add_compile_options(-fsanitize=${LUMENTA_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LUMENTA_SANITIZE})
endif()
if(LUMENTA_SANITIZE MATCHES "undefined" OR LUMENTA_FUZZ)
  # A finding of the undefined-behaviour sanitizer stops the process.
  add_compile_options(-fno-sanitize-recover=undefined)
endif()
if(LUMENTA_SANITIZE OR LUMENTA_FUZZ)
  set(LUMENTA_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
endif()
