# Sanitizer builds of everything (JUCE's code, the modules, the tools and the tests), chosen with
# TARNQUILL_SANITIZE:
#   address-undefined  AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, with clang
#                      (only clang checks calls through pointers of the wrong function type)
#   thread             ThreadSanitizer, with gcc (clang 14's shared TSan runtime crashes at start-up)
# Both use the sanitizer's shared runtime: JUCE links every module with --no-undefined, so the modules
# must find the runtime's symbols in a library of their own. Use a build type without JUCE's -O3
# (RelWithDebInfo); scripts/sanitize.sh configures, builds and runs the tests with the right options.
# Only compile and link options are added, so other options (e.g. the fuzzers) combine with these.

set(TARNQUILL_SANITIZE "" CACHE STRING "Build with sanitizers: address-undefined (clang) or thread (gcc)")
set_property(CACHE TARNQUILL_SANITIZE PROPERTY STRINGS "" address-undefined thread)

if(TARNQUILL_SANITIZE STREQUAL "")
  return()
endif()

if(CMAKE_BUILD_TYPE STREQUAL "Release")
  message(WARNING "TARNQUILL_SANITIZE: JUCE adds -O3 to Release builds; RelWithDebInfo builds faster "
                  "and reports with exact lines")
endif()

# Debug information and frame pointers for readable reports; -O1 keeps the run time down without the
# compile time of -O2 on JUCE's sources. JUCE's assertions are logged ("JUCE Assertion failure in
# file:line") instead of compiled away, so that misuse of JUCE shows.
set(tarnquill_sanitizer_common -g -O1 -fno-omit-frame-pointer)
add_compile_definitions(JUCE_LOG_ASSERTIONS=1)

if(TARNQUILL_SANITIZE STREQUAL "address-undefined")
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARNQUILL_SANITIZE=address-undefined needs clang (CC=clang CXX=clang++): "
                        "gcc does not check calls through pointers of the wrong function type")
  endif()

  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
                  OUTPUT_VARIABLE tarnquill_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${tarnquill_asan_runtime}" OR NOT EXISTS "${tarnquill_asan_runtime}")
    message(FATAL_ERROR "TARNQUILL_SANITIZE: clang's shared ASan runtime was not found "
                        "(Debian: libclang-rt-14-dev)")
  endif()
  get_filename_component(tarnquill_asan_runtime_dir "${tarnquill_asan_runtime}" DIRECTORY)

  add_compile_options(${tarnquill_sanitizer_common} -fsanitize=address,undefined)
  add_link_options(-fsanitize=address,undefined -shared-libasan "-Wl,-rpath,${tarnquill_asan_runtime_dir}")

elseif(TARNQUILL_SANITIZE STREQUAL "thread")
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "TARNQUILL_SANITIZE=thread needs gcc: clang 14's shared TSan runtime "
                        "crashes at start-up on this system")
  endif()

  # gcc links its shared libtsan by default, into executables and modules alike.
  add_compile_options(${tarnquill_sanitizer_common} -fsanitize=thread)
  add_link_options(-fsanitize=thread)

else()
  message(FATAL_ERROR "TARNQUILL_SANITIZE must be empty, address-undefined or thread, not '${TARNQUILL_SANITIZE}'")
endif()

message(STATUS "Sanitizers: ${TARNQUILL_SANITIZE}")
