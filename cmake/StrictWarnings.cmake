# Strict warnings on our own source files only. JUCE compiles its module sources into our targets
# (the plug-in's shared code, the module targets), so the flags go on each of our files rather than
# on the targets, and JUCE's headers are included as system headers so their warnings don't count.

option(TARNQUILL_WARNINGS_AS_ERRORS "Treat the warnings on our own source files as errors" OFF)

set(tarnquill_gnu_warnings
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
set(tarnquill_strict_warning_flags
  "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:${tarnquill_gnu_warnings}>"
  "$<$<CXX_COMPILER_ID:MSVC>:/W4>"
  # FST's headers (system headers) mark their own gaps with #warning, which GCC reports anyway.
  "$<$<BOOL:${TARNQUILL_WARNINGS_AS_ERRORS}>:$<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror;-Wno-error=cpp>>")

# Every target defined in `directory` and the folders below it.
function(tarnquill_targets_in directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    tarnquill_targets_in(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Whether `target` reaches JUCE through what it links, directly or through other targets.
function(tarnquill_links_juce target result)
  set(pending ${target})
  set(seen)
  list(LENGTH pending remaining)
  while(remaining GREATER 0)
    list(POP_FRONT pending current)
    list(LENGTH pending remaining)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_property(links TARGET ${current} PROPERTY LINK_LIBRARIES)
    get_property(interface_links TARGET ${current} PROPERTY INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^juce::")
        set(${result} TRUE PARENT_SCOPE)
        return()
      endif()
      list(APPEND pending ${link})
    endforeach()
    list(LENGTH pending remaining)
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# Puts the strict warnings on the targets' C and C++ files from this source tree (not on JUCE's
# sources or generated ones) and includes JUCE's headers as system headers in those targets.
function(tarnquill_strict_warnings)
  get_target_property(juce_headers juce::juce_core INTERFACE_JUCE_MODULE_PATH)
  if(TARGET juce::juce_vst3_headers)
    list(APPEND juce_headers $<TARGET_PROPERTY:juce::juce_vst3_headers,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()

  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()

    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    set(ours)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE in_tree)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
      if(in_tree AND NOT generated)
        list(APPEND ours ${path})
      endif()
    endforeach()

    if(NOT ours)
      continue()
    endif()

    # JUCE's modules and the VST3 SDK headers it brings, as system headers.
    tarnquill_links_juce(${target} uses_juce)
    if(uses_juce)
      target_include_directories(${target} SYSTEM PRIVATE ${juce_headers})
    endif()
    foreach(path IN LISTS ours)
      # A file compiled into several targets of one folder gets the flags once.
      get_property(done SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY TARNQUILL_STRICT_WARNINGS SET)
      if(NOT done)
        set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${tarnquill_strict_warning_flags})
        set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY TARNQUILL_STRICT_WARNINGS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
