# How the project compiles fast: unity batches per folder, and precompiled headers with clang.
option(TENFOLD_PCH "Precompile the standard and library headers (clang only)" ON)

# The headers nearly every file includes, parsed once per target instead of once per file. Only
# clang's precompiled headers pay for themselves here; GCC's save little and bring false warnings.
set(TENFOLD_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <filesystem> <fstream> <functional> <limits>
  <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <gmpxx.h> <nlohmann/json.hpp>)
option(TENFOLD_UNITY "Compile the sources of each folder together, a few files at a time" ON)
set(TENFOLD_UNITY_FILES 8 CACHE STRING "Files of one folder compiled as one unit")
# Compiles a target's files of one folder in batches: a batch parses the headers and compiles the
# templates' code once for all its files, about half the compile time. A batch never spans two
# folders, so a name at file scope (an anonymous namespace's helper) needs to be unique only among
# the files of its own folder.
function(tenfold_unity target)
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      get_filename_component(folder "${source}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(APPEND "files_${key}" "${source}")
      list(APPEND folders "${key}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(key IN LISTS folders)
    list(SORT "files_${key}")
    set(index 0)
    foreach(source IN LISTS "files_${key}")
      math(EXPR batch "${index} / ${TENFOLD_UNITY_FILES}")
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes a batch's included files for headers and warns of their own anonymous types in them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
function(tenfold_compile_fast target)
  if(TENFOLD_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_precompile_headers(${target} PRIVATE ${TENFOLD_PCH_HEADERS} ${ARGN})
  endif()
  if(TENFOLD_UNITY)
    tenfold_unity(${target})
  endif()
endfunction()
