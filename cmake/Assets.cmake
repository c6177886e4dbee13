# The asset generator and its run. mz-assetgen writes every embedded asset into
# build/assetgen/ (which Embed.cmake compiles in) and the optional music tracks into the
# program's working-folder layout (build/data/, build/auddat/). It runs again only when the
# generator or its readable sources change.

file(GLOB MZ_ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
list(REMOVE_ITEM MZ_ASSETGEN_SOURCES ${CMAKE_SOURCE_DIR}/tools/assetgen/main.cpp)
file(GLOB MZ_ASSETGEN_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/data/*)

# Everything but main, as objects so the art registrations are never dropped by the linker;
# the asset tests link the same objects.
add_library(mz_assetgen_core OBJECT ${MZ_ASSETGEN_SOURCES})
target_include_directories(mz_assetgen_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(mz_assetgen_core PRIVATE MZ_FONT_DIR="/usr/share/fonts/truetype/liberation2")
target_link_libraries(mz_assetgen_core PUBLIC mz_platform mz_files PkgConfig::VORBIS Freetype::Freetype Threads::Threads)

add_executable(mz-assetgen ${CMAKE_SOURCE_DIR}/tools/assetgen/main.cpp)
target_compile_definitions(mz-assetgen PRIVATE MZ_ASSETGEN_DATA_DIR="${CMAKE_SOURCE_DIR}/tools/assetgen/data")
target_link_libraries(mz-assetgen PRIVATE mz_assetgen_core)

set(MZ_ASSETGEN_OUT ${CMAKE_BINARY_DIR}/assetgen)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assetgen.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MZ_ASSETGEN_OUT}
  COMMAND mz-assetgen --out ${MZ_ASSETGEN_OUT} --workdir ${CMAKE_BINARY_DIR}
          --data ${CMAKE_SOURCE_DIR}/tools/assetgen/data
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assetgen.stamp
  DEPENDS mz-assetgen ${MZ_ASSETGEN_DATA}
  COMMENT "Generating the game's pictures, sounds, music and texts"
  VERBATIM)
add_custom_target(mz_assetgen_run DEPENDS ${CMAKE_BINARY_DIR}/assetgen.stamp)

# The fonts' licence ships beside the program.
configure_file(/usr/share/doc/fonts-liberation2/copyright ${CMAKE_BINARY_DIR}/LICENSE-fonts.txt COPYONLY)

# Wiring to targets defined later in the top-level list: the catalogue command of
# magmorra-sim, the asset tests, and one generator run shared by everything that needs it.
function(mz_assets_wire)
  if(TARGET mz_embedded_game)
    add_dependencies(mz_embedded_game mz_assetgen_run)
  endif()
  if(TARGET magmorra-sim)
    target_sources(magmorra-sim PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen/catalogue.cpp)
  endif()
  if(TARGET test_assets)
    target_link_libraries(test_assets PRIVATE mz_assetgen_core)
    target_compile_definitions(test_assets PRIVATE MZ_ASSETGEN_OUT="${MZ_ASSETGEN_OUT}"
      MZ_ASSETGEN_DATA="${CMAKE_SOURCE_DIR}/tools/assetgen/data")
    add_dependencies(test_assets mz_assetgen_run)
  endif()
endfunction()
cmake_language(DEFER CALL mz_assets_wire)
