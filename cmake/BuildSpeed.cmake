# Build speed: ccache when installed, lld when installed, and precompiled headers for the
# heavy third-party headers. Included before the targets are made (the launcher and the
# link options are read when a target is created).

option(TC_CCACHE "Compile through ccache when it is installed" ON)
option(TC_LLD "Link with lld when it is installed" ON)

if(TC_CCACHE)
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(TC_CCACHE_PROGRAM ccache)
    if(TC_CCACHE_PROGRAM)
      set(CMAKE_CXX_COMPILER_LAUNCHER ${TC_CCACHE_PROGRAM})
    endif()
  endif()
  # ccache caches a compile that uses a precompiled header only with this sloppiness;
  # base_dir makes two checkouts of the tree share their entries. A launcher given as
  # plain "ccache" (from the environment) gets the same settings.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

if(TC_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TC_HAS_LLD)
  if(TC_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# JSON (through our header, which keeps its members compiled once) and the standard headers
# nearly every file includes: parsed once per target family.
set(TC_PCH_HEADERS ${CMAKE_SOURCE_DIR}/src/platform/base/Json.h <string> <vector> <memory> <functional> <map> <optional>
  <filesystem> <algorithm> <cmath>)

# tc_precompile(FIRST [OTHER...]): FIRST gets the precompiled header, the others reuse it.
# GCC refuses a precompiled header made with a definition the file lacks (-Winvalid-pch
# says so), but takes one without a definition the file adds: FIRST is the target with the
# fewest definitions.
function(tc_precompile first)
  target_precompile_headers(${first} PRIVATE ${TC_PCH_HEADERS})
  foreach(t ${ARGN})
    target_precompile_headers(${t} REUSE_FROM ${first})
  endforeach()
endfunction()
